/*
 * Turns the objects placed in the scene into a level record, and switches the game's canvases off
 * while the editor is shown. BuildLevel walks the children of the two parents, picks each
 * definition from the child's name and writes the placements into a copy of baseLevel; SaveLevel
 * hands the result to the asset store. The mark tables drive both directions of the naming, from
 * name to definition and from index to name.
 */
#include "editor/LevelEditor.h"

#include <array>
#include <cmath>

#include "engine/canvas/Canvas.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "flow/EnvironmentController.h"
#include "flow/EnvironmentStartPanel.h"

namespace {

// The position of a mark is the index into movableObjects, so reordering this table changes what
// existing object names mean.
constexpr std::array<char, 3> kMovableMarks = {'5', '6', '9'};
constexpr std::array<char, 6> kObstacleMarks = {'B', 'C', 'F', 'M', 'R', 'T'};
// Each name must begin with the mark at the same position in kObstacleMarks, or ObstacleName would
// produce names that read back as another obstacle.
constexpr std::array<const char*, 6> kObstacleNames = {"Bollard", "ConcreteFence", "FireHydrant",
                                                       "MailBox", "RoadCone",      "TrashBin"};

// The result is never null: an unknown mark, a list that is too short or an empty slot gives a
// fresh default definition.
template <typename T, std::size_t N>
std::shared_ptr<const T> ByMark(const std::vector<std::shared_ptr<const T>>& definitions,
                                const std::array<char, N>& marks, char mark) {
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (marks[i] == mark && i < definitions.size() && definitions[i]) return definitions[i];
    return std::make_shared<const T>();
}

// Whole degrees in 0..359, as the transform's yaw reads back.
int WholeYaw(const Transform& t) {
    const int yaw = static_cast<int>(std::nearbyint(t.eulerAngles().y));
    // Rounding can reach 360, for instance from 359.6, and the remainder turns that into 0.
    return ((yaw % 360) + 360) % 360;
}

template <typename Record, typename Definition>
Record MakeRecord(std::shared_ptr<const Definition> definition, const Transform& t) {
    const Vector3 at = t.position();
    return Record(std::move(definition), Vector2(at.x, at.z), WholeYaw(t), true);
}

}  // namespace

void LevelEditor::Start() { StartCoroutine(InitAfterDelay()); }

Routine LevelEditor::InitAfterDelay() {
    co_await WaitForSeconds{kInitDelay};
    Init();
}

void LevelEditor::Init() {
    if (GameObject* canvas = gameCanvas.get()) canvas->SetActive(false);
}

void LevelEditor::IsShowLevelEditor(bool value) {
    isShowLevelEditor = value;
    if (GameObject* canvas = gameCanvas.get()) canvas->SetActive(!value);
    // Without an environment only the game canvas is switched.
    if (!environmentController) return;
    EnvironmentStartPanel* panel = environmentController->GetEnvironmentStartPanel();
    if (panel && panel->startCanvas) panel->startCanvas->gameObject().SetActive(!value);
}

void LevelEditor::ChangeLevelSizeButtonEvent() {
    if (!environmentController) {
        Log::Warning("LevelEditor: no environment to resize");
        return;
    }
    environmentController->NewLevelTransition(Level(size));
}

std::shared_ptr<const MovableObject> LevelEditor::MovableDefinition(const std::string& name) const {
    // In "3x5 car" the mark is '5' at index 2. Shorter names pass a null character, which matches
    // no mark.
    return ByMark(movableObjects, kMovableMarks, name.size() > 2 ? name[2] : '\0');
}

std::shared_ptr<const Obstacle> LevelEditor::ObstacleDefinition(const std::string& name) const {
    return ByMark(obstacles, kObstacleMarks, name.empty() ? '\0' : name[0]);
}

std::string LevelEditor::MovableName(int index) {
    // at() throws for an index outside the table, a negative one included, since it converts to a
    // huge unsigned value.
    return std::string("3x") + kMovableMarks.at(static_cast<std::size_t>(index)) + " car";
}

std::string LevelEditor::ObstacleName(int index) { return kObstacleNames.at(static_cast<std::size_t>(index)); }

Level LevelEditor::BuildLevel() const {
    Level level = baseLevel;
    level.size = size;
    const GameObject* cars = movableParent.get();
    const GameObject* blocks = obstacleParent.get();
    // Both lists are set up from the child counts before the loops fill them by index. A missing
    // parent counts as no children and its loop does not run.
    level.InitMovableSize(cars ? cars->transform().childCount() : 0);
    level.InitObstacles(blocks ? blocks->transform().childCount() : 0);
    for (int i = 0; cars && i < cars->transform().childCount(); ++i) {
        const Transform& child = *cars->transform().GetChild(i);
        level.AddMovable(i, MakeRecord<MovableObjectData>(MovableDefinition(child.gameObject().name()), child));
    }
    for (int i = 0; blocks && i < blocks->transform().childCount(); ++i) {
        const Transform& child = *blocks->transform().GetChild(i);
        level.AddObstacle(i, MakeRecord<ObstacleData>(ObstacleDefinition(child.gameObject().name()), child));
    }
    return level;
}

bool LevelEditor::SaveLevel() {
    const Level level = BuildLevel();
    // This text is what gets logged when there is no store at all, because the condition below
    // then stops before Store can write its own reason.
    std::string error = "no asset store";
    if (!assetStore || !assetStore->Store(filePath, levelID, level, error)) {
        Log::Error("LevelEditor: " + AssetPath() + " not saved: " + error);
        return false;
    }
    Log::Info("保存成功");
    return true;
}
