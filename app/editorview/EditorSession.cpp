/*
 * Holds the operations that change what the editor works on. The document carries the pieces being
 * edited, while baseLevel keeps the level's remaining values, and NewLot, Open, Generate and
 * Resize update both so that they describe the same lot. Their outcome, where there is one to
 * tell, goes through Say to the log and the message line.
 */
#include "editorview/EditorSession.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "level/LevelLoader.h"
#include "levelkit/Generator.h"
#include "levelkit/LevelTuning.h"

namespace {

constexpr float kGeneratedCoverage = 0.4f;
constexpr float kCellsPerCar = 17.0f;

// The level number of one of the editor's own files: "Level_Hard12.json" is level 12; other names have none.
std::string SavedLevelId(const std::string& path) {
    // Only the file name without folder and extension counts. A name that lacks the prefix, such
    // as main_2_v0.json, gives an empty number.
    const std::string stem = std::filesystem::path(path).stem().string();
    const std::string prefix = std::filesystem::path(LevelEditor::kDefaultFilePath).filename().string();
    const std::string digits = stem.rfind(prefix, 0) == 0 ? stem.substr(prefix.size()) : "";
    return LevelStore::IsValidLevelId(digits) ? digits : "";
}

// The loader names the file at the start of its lines; the message line names it once already.
std::string WithoutPath(const std::string& line, const std::string& path) {
    const std::string prefix = path + ": ";
    return line.rfind(prefix, 0) == 0 ? line.substr(prefix.size()) : line;
}

}  // namespace

// The text is logged before it is moved into the message; after the move it could no longer be
// used.
void EditorSession::Say(std::string text, bool error) {
    if (error)
        Log::Error("LevelEditor: " + text);
    else
        Log::Info("LevelEditor: " + text);
    message = std::move(text);
    messageIsError = error;
}

void EditorSession::NewLot(Vector2Int size) {
    // The base level and its camera values come first because the document is derived from them.
    baseLevel = Level(Vector2(size));
    LevelTuning::SetCamera(baseLevel, kFieldOfView);
    document = EditorDocument::FromLevel(baseLevel, *content.database, kCarKinds, kObstacleKinds);
    opened.clear();
}

void EditorSession::Open(const std::string& path) {
    std::optional<Level> level;
    std::string reason;
    {
        // The capture lives only in this block, so it has ended by the time Say writes its own
        // lines. Of several warnings or errors the last one is kept as the reason.
        LogCapture log;
        level = LevelLoader::LoadLevel(path, *content.database);
        for (const LogEntry& entry : log.entries())
            if (entry.level != LogLevel::Info) reason = WithoutPath(entry.text, path);
    }
    if (!level) {
        NewLot({kNewLotSide, kNewLotSide});
        Say("无法打开 " + std::filesystem::path(path).filename().string() + "：" + reason, true);
        return;
    }
    std::vector<std::string> skipped;
    document = EditorDocument::FromLevel(*level, *content.database, kCarKinds, kObstacleKinds, &skipped);
    baseLevel = *level;
    opened = path;
    levelID = SavedLevelId(path);
    // The order sets the priority: pieces left out of the document are reported first, then a
    // loader complaint, and plain success only when there was neither.
    if (!skipped.empty())
        Say("已打开，但有 " + std::to_string(skipped.size()) + " 个摆放不能编辑，已略去：" + skipped.front(),
            true);
    else if (!reason.empty())
        Say("已打开，有记录被略去：" + reason, true);
    else
        Say("已打开 " + path);
}

bool EditorSession::Generate() {
    const Vector2Int size = document.size();
    GeneratorParams params;
    params.width = size.x;
    params.height = size.y;
    // A 15 by 15 lot gives 225 * 0.4 / 17 = 5.29, cut to 5 cars. A 6 by 6 lot gives 0.85, cut to
    // 0, which the lower bound raises to 1.
    params.cars =
        std::max(1, static_cast<int>(static_cast<float>(size.x * size.y) * kGeneratedCoverage / kCellsPerCar));
    // The seed moves on even when generation fails, so another press tries a different layout.
    params.seed = generatorSeed++;
    Generator generator(*content.database);
    std::optional<GeneratedLevel> generated = generator.Generate(params);
    if (!generated) {
        Say("生成失败", true);
        return false;
    }
    LevelTuning::Apply(generated->level, generated->report, kFieldOfView);
    const EditorDocument made =
        EditorDocument::FromLevel(generated->level, *content.database, kCarKinds, kObstacleKinds);
    // Hands the new pieces to the existing document instead of assigning another one, as NewLot
    // and Open do. A failed generation has returned before this point and changed neither pieces
    // nor base level.
    document.Replace(made.pieces());
    baseLevel = generated->level;
    Say("已生成 " + std::to_string(generated->report.cars) + " 辆车");
    return true;
}

void EditorSession::Resize(Vector2Int size) {
    document.Resize(size);
    // The size is read back from the document rather than taken from the argument, so both agree
    // on what was really applied. The camera values depend on it and follow last.
    baseLevel.size = Vector2(document.size());
    LevelTuning::SetCamera(baseLevel, kFieldOfView);
}
