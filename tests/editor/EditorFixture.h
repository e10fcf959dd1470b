/*
 * Gives each editor test its own temporary folder, a LevelStore writing below it, and a
 * LevelEditor wired to that store, to the two parents and to the first three car and six obstacle
 * definitions. Tests put children under the parents, let the editor build or save a level from
 * them, and read the file back as text. The catalogue is loaded once and shared, so definitions
 * can be compared by pointer.
 */
#pragma once
// The shipped catalogues, a temporary level folder, and an editor with its two parents in a headless scene.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "editor/LevelEditor.h"
#include "editor/LevelStore.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/core/GameObject.h"
#include "level/LevelLoader.h"

namespace editortest {

inline const LevelDatabase& Catalogues() {
    // Loaded on the first call and kept for the whole process; the shipped database has to load,
    // as the optional is dereferenced unchecked.
    static const std::optional<LevelDatabase> database =
        LevelLoader::LoadDatabase(std::string(LOTESCAPE_SOURCE_DIR) + "/content/levels/database.json");
    return *database;
}

inline std::string ReadText(const std::filesystem::path& path) {
    // Binary mode keeps line endings as they are, so two saves can be compared byte for byte.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class EditorTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "lotescape-editor-XXXXXX").string();
        // mkdtemp replaces the six X in place, so it needs a writable buffer, and the folder name
        // is known only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        store.emplace(folder / "levels", Catalogues());
        GameObject* object = GameObject::Create("LevelEditor");
        editor = object->AddComponent<LevelEditor>();
        editor->movableParent = GameObject::Create("Movables");
        editor->obstacleParent = GameObject::Create("Obstacles");
        // Filled in catalogue order, so an index means the same definition in the editor's list
        // and in the catalogue.
        for (int i = 0; i < 3; ++i) editor->movableObjects.push_back(Catalogues().GetMovableObject(i));
        for (int i = 0; i < 6; ++i) editor->obstacles.push_back(Catalogues().GetObstacle(i));
        editor->assetStore = &*store;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    GameObject* AddChild(bool car, const std::string& name, Vector3 at, float yaw = 0.0f) {
        GameObject* parent = car ? editor->movableParent.get() : editor->obstacleParent.get();
        GameObject* child = GameObject::Create(name, &parent->transform());
        child->transform().position(at);
        child->transform().eulerAngles({0.0f, yaw, 0.0f});
        return child;
    }

    HeadlessRunner runner;
    std::filesystem::path folder;
    std::optional<LevelStore> store;
    LevelEditor* editor = nullptr;
};

}  // namespace editortest
