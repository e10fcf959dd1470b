#pragma once
// The screen-space UI of the game scene, laid out for the 750 x 1670 reference screen: the widget registry,
// the board's touch surface (a full-screen target on the lowest canvas, under every button), and the panels
// the game flow drives, each a panel object whose first child is its content and whose widgets carry the
// names the panel looks them up by:
//   GameStatesUI  the HUD: steps and countdown, the prop row and the prop offers (laid out by HudScreen)
//   StrengthUI    the stamina pill and its video button, the coin count
//   LoadingUI     the loading screen with its filling bar
//   UIController  the home screen: play, challenge, shop, rank and settings buttons, level and coin labels
//   SettingUI, WinGameUI, LoseGameUI, LackOfStrengthUI, TipUI, TutorialUI
// and, on a world-space canvas over the lot, the lucky box (LuckyBoxScreen).
// Every panel's content is built active; each panel's Init decides what it shows.

#include <functional>
#include <vector>

class UITouchHandler;

namespace GameScreens {

inline constexpr int kBoardSortingOrder = -10;
inline constexpr int kPanelSortingOrder = 10;

// Everything above, in the active scene; the touch handler is returned.
UITouchHandler* Build();

// Each draws one of the skin shop's pictures, which are drawn once in a run and kept: a start can draw them
// ahead of Build, one at a time.
std::vector<std::function<void()>> SkinPictureMakers();

}  // namespace GameScreens
