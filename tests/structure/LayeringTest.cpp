// Every #include "..." under src/, app/ and tools/ must point down the layer table of the design (or stay in
// its own folder). A folder's layer is its rank below; folders of one rank may include each other only when
// they form one library (the game core), so src/platform and src/level, side by side, never meet.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Layer {
    int rank;
    std::string library;  // folders of one library may include each other both ways
};

const std::map<std::string, Layer>& Layers() {
    static const std::map<std::string, Layer> layers = {
        {"src/engine", {0, "engine"}},
        {"src/common", {1, "common"}},
        {"src/ui", {2, "ui"}},
        {"src/platform", {3, "platform"}},
        {"src/level", {3, "level"}},
        {"src/levelkit", {4, "levelkit"}},
        {"src/puzzle", {5, "core"}},
        {"src/props", {5, "core"}},
        {"src/progression", {5, "core"}},
        {"src/flow", {5, "core"}},
        {"src/editor", {6, "editor"}},
        {"src/screens", {7, "screens"}},
        {"app", {8, "app"}},
        {"tools", {8, "tools"}},
    };
    return layers;
}

// The folder (a key of Layers) that holds a file given by its path from the project root.
std::optional<std::string> FolderOfFile(const std::string& path) {
    for (const auto& [folder, layer] : Layers())
        if (path.rfind(folder + "/", 0) == 0 && folder != "src/engine") return folder;
    if (path.rfind("src/engine/", 0) == 0) return "src/engine";
    return std::nullopt;
}

// The folder an include names: paths are written from src/ ("flow/GameController.h") or app/ ("art/Model.h");
// anything else is a file beside the includer.
std::optional<std::string> FolderOfInclude(const std::string& include) {
    const std::string first = include.substr(0, include.find('/'));
    if (first == include) return std::nullopt;
    if (first == "art") return "app";
    if (Layers().count("src/" + first)) return "src/" + first;
    return std::nullopt;
}

// The path of a line `#include "path"` (spaces allowed around the #), or nothing.
std::optional<std::string> QuotedInclude(const std::string& line) {
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return std::nullopt;
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return std::nullopt;
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || line[i] != '"') return std::nullopt;
    const std::size_t end = line.find('"', i + 1);
    if (end == std::string::npos) return std::nullopt;
    return line.substr(i + 1, end - i - 1);
}

struct Violation {
    std::string file;
    int line;
    std::string include;
};

std::vector<Violation> UpwardIncludes(const std::string& path, const std::string& text) {
    std::vector<Violation> found;
    const auto from = FolderOfFile(path);
    if (!from) return found;
    const Layer& own = Layers().at(*from);
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const auto include = QuotedInclude(line);
        if (!include) continue;
        const auto to = FolderOfInclude(*include);
        if (!to) continue;
        const Layer& target = Layers().at(*to);
        if (target.library == own.library || target.rank < own.rank) continue;
        found.push_back({path, number, *include});
    }
    return found;
}

std::string Describe(const std::vector<Violation>& violations) {
    std::string text;
    for (const auto& v : violations)
        text += v.file + ":" + std::to_string(v.line) + ": includes \"" + v.include + "\", a higher layer\n";
    return text;
}

}  // namespace

TEST(Layering, PlantedUpwardIncludesAreFoundWithFileAndLine) {
    struct Case {
        std::string path, text;
        bool upward;
    };
    const std::vector<Case> cases = {
        {"src/engine/core/X.cpp", "#include \"flow/GameController.h\"", true},
        {"src/common/X.cpp", "#include \"ui/UIBase.h\"", true},
        {"src/platform/X.cpp", "#include \"level/Level.h\"", true},
        {"src/level/X.cpp", "#include \"platform/MiniManage.h\"", true},
        {"src/levelkit/X.cpp", "#include \"puzzle/UITouchHandler.h\"", true},
        {"src/puzzle/X.cpp", "#include \"screens/UIController.h\"", true},
        {"src/flow/X.cpp", "#include \"art/CarModels.h\"", true},
        {"src/screens/X.cpp", "  #  include \"editor/LevelEditor.h\"", false},
        {"src/puzzle/X.cpp", "#include \"flow/GameController.h\"", false},
        {"src/flow/X.cpp", "#include \"puzzle/LevelController.h\"", false},
        {"app/X.cpp", "#include \"screens/UIController.h\"", false},
        {"tools/levelgen/main.cpp", "#include \"ShipPlan.h\"", false},
        {"src/ui/X.cpp", "#include <flow/GameController.h>", false},
    };
    for (const auto& c : cases) {
        const auto found = UpwardIncludes(c.path, "// first line\n" + c.text + "\n");
        EXPECT_EQ(!found.empty(), c.upward) << c.path << ": " << c.text;
        if (!found.empty()) {
            EXPECT_EQ(found[0].line, 2);
            EXPECT_EQ(found[0].file, c.path);
        }
    }
}

TEST(Layering, NoIncludeUnderSrcAppOrToolsPointsUp) {
    namespace fs = std::filesystem;
    const fs::path root = LOTESCAPE_SOURCE_DIR;
    std::vector<Violation> all;
    int files = 0;
    for (const char* top : {"src", "app", "tools"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const auto extension = entry.path().extension();
            if (extension != ".h" && extension != ".cpp") continue;
            std::ifstream in(entry.path());
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            const auto found = UpwardIncludes(fs::relative(entry.path(), root).generic_string(), text);
            all.insert(all.end(), found.begin(), found.end());
            ++files;
        }
    }
    EXPECT_GT(files, 100);
    EXPECT_TRUE(all.empty()) << Describe(all);
}
