/*
 * Forwards drag and end-drag events to the challenge panel, dropping them while challengeUI is
 * null.
 */
#include "screens/ChallengeDragPanel.h"

#include "screens/ChallengeUI.h"

void ChallengeDragPanel::OnDrag(const PointerEventData& event) {
    if (challengeUI) challengeUI->OnDrag(event);
}

void ChallengeDragPanel::OnEndDrag(const PointerEventData& event) {
    if (challengeUI) challengeUI->OnEndDrag(event);
}
