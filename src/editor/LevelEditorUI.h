#pragma once
// The editor's panel holder: a panel base with no behaviour of its own.

#include "ui/UIBase.h"

class LevelEditorUI : public UIBase<LevelEditorUI> {};
