#pragma once
// The drag area of the challenge strip: hands the engine's drag events to the challenge panel. It sits on an
// ancestor of the cells, so a drag that starts on a cell swipes the strip (and cancels that cell's tap).

#include "engine/canvas/EventHandlers.h"
#include "engine/core/Behaviour.h"

class ChallengeUI;

class ChallengeDragPanel : public Behaviour, public IDragHandler, public IEndDragHandler {
public:
    ChallengeUI* challengeUI = nullptr;

    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;
};
