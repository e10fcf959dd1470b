#pragma once
// The scene tool that authors a level by hand: the placed cars and obstacles are the children of two parent
// objects, each named so that its name tells its definition; a save turns them into a level record with
// world positions (isDefault records) and hands it to the asset store under the level's asset path.
//
// Naming convention: under movableParent the third character of a name picks the car definition ('5', '6',
// '9' for movableObjects[0..2]); under obstacleParent the first character picks the obstacle ('B', 'C', 'F',
// 'M', 'R', 'T' for obstacles[0..5]). Any other name gives a new, empty definition of the right kind.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "level/ElementDefinitions.h"
#include "level/Level.h"

class Button;
class EnvironmentController;

// Where saved level records go: the editing environment's store of level assets.
class LevelAssetStore {
public:
    virtual ~LevelAssetStore() = default;
    // False, with the reason, when the record could not be stored.
    virtual bool Store(const std::string& filePath, const std::string& levelID, const Level& level,
                       std::string& error) = 0;
};

class LevelEditor : public Behaviour {
public:
    static constexpr const char* kDefaultFilePath = "Assets/Datas/LevelDatas/Level_Hard";
    static constexpr float kInitDelay = 0.5f;

    std::string levelID;
    Vector2 size{15.0f, 15.0f};
    WeakRef<GameObject> movableParent;
    WeakRef<GameObject> obstacleParent;
    std::vector<std::shared_ptr<const MovableObject>> movableObjects;  // at least 3
    std::vector<std::shared_ptr<const Obstacle>> obstacles;            // at least 6
    WeakRef<Button> enterLevelEditorButton;
    WeakRef<GameObject> gameCanvas;
    bool isShowLevelEditor = false;
    EnvironmentController* environmentController = nullptr;
    std::string filePath = kDefaultFilePath;

    // The level's other values (limits, camera, prop groups) that a save keeps: an opened level's, or a new
    // level's defaults. Its size and placements are replaced by the editor's.
    Level baseLevel;
    LevelAssetStore* assetStore = nullptr;

    bool IsShowLevelEditor() const { return isShowLevelEditor; }
    // The game canvas and the start panel's canvas are active exactly while the editor is hidden.
    void IsShowLevelEditor(bool value);

    // A new level of `size` with the defaults, through the environment's level transition.
    void ChangeLevelSizeButtonEvent();
    // Builds the record from the placed children, stores it at filePath + levelID + ".asset" and logs
    // "保存成功"; a store that refuses logs its reason instead. True when stored.
    bool SaveLevel();

    // The record the placed children make (steps 1 to 3 of a save), without storing it.
    Level BuildLevel() const;
    std::string AssetPath() const { return filePath + levelID + ".asset"; }

    // The naming convention.
    std::shared_ptr<const MovableObject> MovableDefinition(const std::string& name) const;
    std::shared_ptr<const Obstacle> ObstacleDefinition(const std::string& name) const;
    // A name that the convention reads back as movableObjects[index] / obstacles[index].
    static std::string MovableName(int index);
    static std::string ObstacleName(int index);

protected:
    void Start() override;

private:
    void Init();
    Routine InitAfterDelay();
};
