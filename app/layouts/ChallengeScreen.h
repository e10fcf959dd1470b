#pragma once
// The challenge map's layout: a frame with the title, the close button, a window of two pages of level cells
// over the drag area, and the page dots; each cell's picture is drawn from its level record when the panel
// first builds its cells. Also hooks the home screen's challenge button to the panel.

class Transform;

namespace ChallengeScreen {

// After the home screen: the challenge button is looked up under the same canvas.
void Build(Transform* canvas);
// Opens the map on a page, for a picture.
void ShowPage(int page);

}  // namespace ChallengeScreen
