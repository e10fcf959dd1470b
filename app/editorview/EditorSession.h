#pragma once
// What the level editor works on, kept across its scenes (the editor and its test play): the content, the
// level store, the document with its history, the opened level's other values, and the editor's settings.
// Opening a file that cannot be used leaves an empty lot and the reason in the message line.

#include <cstdint>
#include <memory>
#include <string>

#include "editor/EditorDocument.h"
#include "editor/LevelStore.h"
#include "scenes/GameContent.h"

struct EditorSession {
    // The palette: the first three car and six obstacle definitions of the catalogue.
    static constexpr int kCarKinds = 3;
    static constexpr int kObstacleKinds = 6;
    static constexpr int kNewLotSide = 15;
    static constexpr float kFieldOfView = 50.0f;

    GameContent content;
    std::string dataFolder;
    std::unique_ptr<LevelStore> store;
    EditorDocument document;
    Level baseLevel;
    std::string levelID;
    std::string opened;  // the file shown in the title; empty for a new lot

    std::string message;
    bool messageIsError = false;
    bool showOrder = false;
    bool multiSelect = false;
    int tool = -1;  // palette entry being placed: cars 0..2, obstacles 3..8; -1 none
    std::uint32_t generatorSeed = 1;
    std::string playLevel;  // the level file the test play plays

    void NewLot(Vector2Int size);
    void Open(const std::string& path);
    // The lot filled by the generator with cars for about 40 % of its cells; false (with a message) when it
    // could not.
    bool Generate();
    void Say(std::string text, bool error = false);
    // A new lot size keeps the base values but frames the lot anew.
    void Resize(Vector2Int size);
};
