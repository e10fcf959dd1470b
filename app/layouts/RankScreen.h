#pragma once
// The rank panel's layout, and the home screen's rank button that opens it.

class Transform;

namespace RankScreen {

// After the home screen: the rank button is looked up under the same canvas.
void Build(Transform* canvas);

}  // namespace RankScreen
