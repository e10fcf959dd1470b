/*
 * Gates the game scene behind a stored consent flag. Enabling the panel wires its buttons and, if
 * consent is already stored, goes straight to loading; otherwise the tick image's active state is
 * the only record of whether the text was marked as read, and both the agree button and the agree
 * handler follow it.
 */
#include "screens/AgreementPnl.h"

#include <string>

#include "engine/app/Application.h"
#include "engine/canvas/Button.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"

bool AgreementPnl::HasAgreed() { return Prefs::GetInt(kAgreeKey, 0) == 1; }

void AgreementPnl::OnEnable() {
    Log::Info("---" + std::to_string(Prefs::GetInt(kAgreeKey, 0)));
    if (readBox) readBoxId = readBox->onClick().Add([this] { clickReadBox(); });
    if (agree) agreeId = agree->onClick().Add([this] { clickAgree(); });
    if (disagree) disagreeId = disagree->onClick().Add([this] { clickDisagree(); });
    if (readAgain)
        readAgainId = readAgain->onClick().Add([this] {
            Log::Info("AgreePnl--ReadAgain");
            if (quitNotice) quitNotice->SetActive(false);
            if (selfPnl) selfPnl->SetActive(true);
        });
    if (HasAgreed()) {
        if (selfPnl) selfPnl->SetActive(false);
        GotoLoading();
    }
    if (agree) agree->interactable(false);
}

// The listeners go by the ids kept at enabling; without this, each new enabling would add a second
// set and one tap would toggle the tick twice.
void AgreementPnl::OnDisable() {
    if (readBox) readBox->onClick().Remove(readBoxId);
    if (agree) agree->onClick().Remove(agreeId);
    if (disagree) disagree->onClick().Remove(disagreeId);
    if (readAgain) readAgain->onClick().Remove(readAgainId);
}

void AgreementPnl::clickReadBox() {
    if (!readImage) return;
    readImage->SetActive(!readImage->activeSelf());
    // Read after the toggle, so the button gets the new state.
    if (agree) agree->interactable(readImage->activeSelf());
}

void AgreementPnl::clickDisagree() {
    if (canQuit) {
        Application::Quit();
        return;
    }
    // A page cannot close itself: it says why the game does not start instead.
    Log::Info("AgreePnl--QuitNotice");
    if (selfPnl) selfPnl->SetActive(false);
    if (quitNotice) quitNotice->SetActive(true);
}

void AgreementPnl::clickAgree() {
    // The button may be tapped while it shows inactive; the tick is what counts.
    if (!readImage || !readImage->activeSelf()) return;
    // Consent is stored before the scene loads, so the next enabling finds it and skips the
    // question.
    Prefs::SetInt(kAgreeKey, 1);
    if (selfPnl) selfPnl->SetActive(false);
    GotoLoading();
}

void AgreementPnl::GotoLoading() {
    Log::Info("AgreePnl--GotoLoading");
    SceneManager::LoadScene(kGameScene);
}
