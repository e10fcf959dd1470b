#pragma once
// The editor's one-instance holder in the scene; it has no behaviour of its own.

#include "common/Singleton.h"

class LevelEditorManager : public Singleton<LevelEditorManager> {};
