// Every #include of one of our own files under src/, app/ and tools/ (quoted or in angle brackets, by its path
// from a folder root or bare) must point down the layer table of the design or stay in its own folder. A
// folder's layer is its rank below; folders of one rank may include each other only when they form one library
// (the game core), so src/platform and src/level, side by side, never meet, nor do app/bot and app/pictures. A
// bare name is a file beside the includer; one of our files named bare from elsewhere, or a file in a folder
// the table does not list, is a fault too.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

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
        {"app/art", {8, "art"}},
        {"app/layouts", {9, "layouts"}},
        {"app/scenes", {10, "scenes"}},
        {"app/editorview", {11, "editorview"}},
        {"app/bot", {12, "bot"}},
        {"app/pictures", {12, "pictures"}},
        {"app/appicons", {12, "appicons"}},
        {"app", {13, "app"}},
        {"tools", {13, "tools"}},
    };
    return layers;
}

const char* const kTops[] = {"src", "app", "tools"};

// Every .h and .cpp under src/, app/ and tools/, by its path from the project root.
const std::set<std::string>& OurFiles() {
    static const std::set<std::string> files = [] {
        std::set<std::string> found;
        const fs::path root = LOTESCAPE_SOURCE_DIR;
        for (const char* top : kTops)
            for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
                const auto extension = entry.path().extension();
                if (extension == ".h" || extension == ".cpp")
                    found.insert(fs::relative(entry.path(), root).generic_string());
            }
        return found;
    }();
    return files;
}

// The folder (a key of Layers) that holds a file given by its path from the project root: the longest key
// it lies under. app/ itself holds only its files at the top; each of its folders is a room of its own.
std::optional<std::string> FolderOfFile(const std::string& path) {
    std::optional<std::string> best;
    for (const auto& [folder, layer] : Layers())
        if (path.rfind(folder + "/", 0) == 0 && (!best || folder.size() > best->size())) best = folder;
    if (best == "app" && path.find('/', 4) != std::string::npos) return std::nullopt;
    return best;
}

// The file of ours an include names, by its path from the project root: beside the includer when bare,
// else from the root of src/, app/ or tools/; a bare name that is not beside the includer but names one of our
// files elsewhere is one only an include path would find.
struct Target {
    std::string path;
    bool bareFromElsewhere = false;
};

std::optional<Target> TargetOf(const std::string& includer, const std::string& include) {
    const auto& files = OurFiles();
    if (include.find('/') == std::string::npos) {
        const std::string beside = fs::path(includer).parent_path().generic_string() + "/" + include;
        if (files.count(beside)) return Target{beside};
        for (const auto& file : files)
            if (fs::path(file).filename() == include) return Target{file, true};
        return std::nullopt;
    }
    for (const char* top : kTops) {
        const std::string candidate = std::string(top) + "/" + include;
        if (files.count(candidate)) return Target{candidate};
    }
    return std::nullopt;
}

// The path of a line `#include "path"` or `#include <path>` (spaces allowed around the #), or nothing.
std::optional<std::string> IncludedPath(const std::string& line) {
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return std::nullopt;
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return std::nullopt;
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || (line[i] != '"' && line[i] != '<')) return std::nullopt;
    const std::size_t end = line.find(line[i] == '"' ? '"' : '>', i + 1);
    if (end == std::string::npos) return std::nullopt;
    return line.substr(i + 1, end - i - 1);
}

struct Violation {
    std::string file;
    int line;
    std::string include;
    std::string why;
};

std::vector<Violation> UpwardIncludes(const std::string& path, const std::string& text) {
    std::vector<Violation> found;
    const auto from = FolderOfFile(path);
    if (!from) {
        found.push_back({path, 0, "", "lies in a folder the layer table does not list"});
        return found;
    }
    const Layer& own = Layers().at(*from);
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const auto include = IncludedPath(line);
        if (!include) continue;
        const auto target = TargetOf(path, *include);
        if (!target) continue;  // not one of ours
        if (target->bareFromElsewhere) {
            found.push_back({path, number, *include, "names a file of another folder bare"});
            continue;
        }
        const auto to = FolderOfFile(target->path);
        if (!to) {
            found.push_back({path, number, *include, "names a folder the layer table does not list"});
            continue;
        }
        const Layer& layer = Layers().at(*to);
        if (layer.library == own.library || layer.rank < own.rank) continue;
        found.push_back({path, number, *include, "a higher layer"});
    }
    return found;
}

std::string Describe(const std::vector<Violation>& violations) {
    std::string text;
    for (const auto& v : violations)
        text += v.file + ":" + std::to_string(v.line) + ": includes \"" + v.include + "\", " + v.why + "\n";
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
        {"src/engine/core/Clock.cpp", "#include \"Bot.h\"", true},
        {"src/engine/core/Clock.cpp", "#include \"levelgen/ShipPlan.h\"", true},
        {"src/ui/X.cpp", "#include <flow/GameController.h>", true},
        {"src/common/X.cpp", "#include \"ui/UIBase.h\"", true},
        {"src/platform/X.cpp", "#include \"level/Level.h\"", true},
        {"src/level/X.cpp", "#include \"platform/MiniManage.h\"", true},
        {"src/levelkit/X.cpp", "#include \"puzzle/UITouchHandler.h\"", true},
        {"src/puzzle/X.cpp", "#include \"screens/UIController.h\"", true},
        {"src/flow/X.cpp", "#include \"art/CarModels.h\"", true},
        {"src/screens/X.cpp", "#include \"scenes/GameScene.h\"", true},
        {"app/art/X.cpp", "#include \"layouts/UiBuilder.h\"", true},
        {"app/layouts/X.cpp", "#include \"scenes/GameLooks.h\"", true},
        {"app/scenes/X.cpp", "#include \"editorview/EditorScene.h\"", true},
        {"app/scenes/X.cpp", "#include \"bot/Bot.h\"", true},
        {"app/editorview/X.cpp", "#include \"pictures/ScreenPictures.h\"", true},
        {"app/bot/X.cpp", "#include \"pictures/ScreenPictures.h\"", true},
        {"app/pictures/X.cpp", "#include \"bot/Bot.h\"", true},
        {"app/bot/X.cpp", "#include \"KeptStore.h\"", true},
        {"app/newroom/X.cpp", "#include <vector>", true},
        {"src/screens/X.cpp", "  #  include \"editor/LevelEditor.h\"", false},
        {"src/puzzle/X.cpp", "#include \"flow/GameController.h\"", false},
        {"src/flow/X.cpp", "#include \"puzzle/LevelController.h\"", false},
        {"app/layouts/X.cpp", "#include \"screens/UIController.h\"", false},
        {"app/bot/X.cpp", "#include \"scenes/GameScene.h\"", false},
        {"app/X.cpp", "#include \"bot/Bot.h\"", false},
        {"app/X.cpp", "#include \"KeptStore.h\"", false},
        {"tools/levelgen/main.cpp", "#include \"ShipPlan.h\"", false},
        {"src/flow/X.cpp", "#include <vector>", false},
    };
    for (const auto& c : cases) {
        const auto found = UpwardIncludes(c.path, "// first line\n" + c.text + "\n");
        EXPECT_EQ(!found.empty(), c.upward) << c.path << ": " << c.text;
        if (!found.empty() && !found[0].include.empty()) {
            EXPECT_EQ(found[0].line, 2);
            EXPECT_EQ(found[0].file, c.path);
        }
    }
}

TEST(Layering, NoIncludeUnderSrcAppOrToolsPointsUp) {
    const fs::path root = LOTESCAPE_SOURCE_DIR;
    std::vector<Violation> all;
    for (const auto& path : OurFiles()) {
        std::ifstream in(root / path);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const auto found = UpwardIncludes(path, text);
        all.insert(all.end(), found.begin(), found.end());
    }
    EXPECT_GT(OurFiles().size(), 100u);
    EXPECT_TRUE(all.empty()) << Describe(all);
}
