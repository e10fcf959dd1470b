#pragma once
// The scenery around the play field: the lot with its pattern, four kerbs, three roads with their end points,
// three parking strips and the scenery blocks. Lays them out for the size of the level, animates the change
// from one size to the next, blends the lot's pattern in and out, answers where a road ends, and runs the win
// panel of a skipped level with its coin rain.
//
// The object comes from an environment template. Fields the template's factory leaves unset are found by
// name among the object's descendants when the component is created (an object named "topEnvironment" for
// topEnvironment, and so on); the two panels are found on the same object. The pattern values go to the
// parking strips' renderers through property blocks, so environments sharing one lot material never touch
// each other's pattern.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class BoxCollider;
class EnvironmentStartPanel;
class EnvironmentWinPanel;
class Level;
class MeshRenderer;
class Transform;

class EnvironmentController : public Behaviour {
public:
    static constexpr float kTransitionDuration = 0.5f;
    static constexpr float kBorderShortening = 1.5f;

    Transform* topEnvironment = nullptr;
    Transform* rightEnvironment = nullptr;
    Transform* bottomEnvironment = nullptr;
    Transform* leftEnvironment = nullptr;
    Transform* leftBorder = nullptr;
    Transform* topBorder = nullptr;
    Transform* rightBorder = nullptr;
    Transform* bottomBorder = nullptr;
    Transform* topRoad = nullptr;
    Transform* rightRoad = nullptr;
    Transform* bottomRoad = nullptr;
    Transform* leftOutRoadEndPoint = nullptr;
    Transform* bottomRoadEndPoint = nullptr;
    Transform* rightRoadEndPoint = nullptr;
    Transform* topRoadEndPoint = nullptr;
    Transform* bottomParking = nullptr;
    Transform* middleParking = nullptr;
    Transform* topParking = nullptr;
    Transform* topFreeParking = nullptr;
    Transform* bottomFreeParking = nullptr;
    // The renderers that wear the lot pattern (found as the renderers of the three parking strips).
    std::vector<MeshRenderer*> parkingPatternRenderers;
    float blendDuration = 0.5f;
    BoxCollider* coinsGatherTrigger = nullptr;

    int winAmountOfCoins = 0;
    bool additionalCoinsAnimation = false;
    int collectedAmount = 0;
    // Coins of this win panel already credited to the balance.
    int paidCoins = 0;
    // From the panel's showing until the player left it for home.
    bool winPanelOpen = false;

    int WinAmountOfCoins() const { return winAmountOfCoins; }
    EnvironmentWinPanel* GetEnvironmentWinPanel() const { return environmentWinPanel; }
    EnvironmentStartPanel* GetEnvironmentStartPanel() const { return environmentStartPanel; }

    // "_Tiling" and "_BlendCoef" as last set (1 = clear lot, 0 = pattern shown).
    Vector4 Tiling() const { return tiling; }
    float BlendCoef() const { return blendCoef; }

    void Init(const Level& level, bool clear);
    void Init(const EnvironmentController& reference);
    void NewLevelTransition(const Level& level);
    void BlendToClear();
    Routine BlendRoutine(float initial, float final);
    // The start panel comes up at the end of the opening zoom: shown, its tap text pulsing.
    void ShowStartPanel();

    void ShowWinPanel(const Level& level, int amountOfCoins);
    void CollectCoin();
    // Pays the win panel's coins unless they were paid already; true when this call paid them.
    bool CollectCoins();
    // The player leaves the win panel for home: its coins are paid (once) and coins still on their way change
    // nothing more, so no buttons or lucky box come up at home.
    void CloseWinPanel();
    void GetX3Click();
    void GetMulReward(bool flag);
    // End point of a road; anything but the three roads gets the left exit.
    Vector3 GetFinishPosition(const Transform* road) const;

    // Where the pieces go for a lot of W x H (the transition's middle strip is 0.01 deeper than Init's).
    // Borders keep their other local coordinate: only the one named here changes.
    struct Layout {
        Vector3 topEnvironment, rightEnvironment, bottomEnvironment;
        float sideBordersLocalZ, topBorderLocalX, bottomBorderLocalZ;
        Vector3 sideBordersScale, endBordersScale;
        Vector3 topRoad, rightRoad, bottomRoad;
        Vector3 bottomParking, bottomParkingScale, middleParking, middleParkingScale, topParking, topParkingScale;
        Vector4 tiling;
    };
    static Layout LayoutFor(Vector2 size, bool transition);

protected:
    void Awake() override;

private:
    // Puts every part where the layout says, at once (duration 0) or eased over that many seconds.
    void Lay(const Layout& layout, float duration);
    // Pays what the win panel owes beyond what it already paid: every way of taking the coins pays once.
    bool PayWinCoins();
    void SetTiling(Vector4 value);
    void SetBlendCoef(float value);
    void ApplyPattern();
    void FindParts();

    EnvironmentWinPanel* environmentWinPanel = nullptr;
    EnvironmentStartPanel* environmentStartPanel = nullptr;
    Vector4 tiling{1.0f, 1.0f, 0.0f, 0.0f};
    float blendCoef = 1.0f;
    RoutineHandle blendRoutine;
};
