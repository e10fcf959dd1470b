/*
 * Writes the refusal text to the log, then shows the same text as a toast.
 */
#include "props/PropFeedback.h"

#include "engine/core/Log.h"
#include "ui/LTToastManager.h"

void PropFeedback::Refuse(const std::string& text) {
    Log::Info("道具提示  " + text);
    LTToastManager::Show(text);
}
