/*
 * Loads the level database, single levels and the tuning values from JSON text or files. The Load
 * functions read a file and hand its text to the matching Parse function, which does the checking
 * and logs the reason for a refusal. For a database the catalogues are read first, because the
 * level files named in the groups refer to them by index. A catalogue fault refuses the database,
 * while a level that cannot be read is dropped and matters to the result only when its group ends
 * up empty.
 */
#include "level/LevelLoader.h"

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "level/JsonFields.h"
#include "level/LevelFile.h"

namespace {

using nlohmann::json;
using namespace JsonFields;

// CheckEasing accepts codes 0 to 30.
constexpr int kEasingCodes = 31;

std::string Indexed(std::string_view key, size_t index) {
    return std::string(key) + "[" + std::to_string(index) + "]";
}

// Parses a whole file's text; logs and gives nothing when it is not JSON or nests too deep.
std::optional<json> ParseText(std::string_view text, const std::string& fileName, const char* what) {
    std::string error;
    std::optional<json> root = Json::Parse(text, error);
    if (!root) Log::Error(fileName + ": " + what + " refused: " + error);
    return root;
}

// Faults of inner fields are collected in inner and given the prefix "fieldElement.", so the
// message shows the full path to the value.
bool ReadFieldElement(const json& item, FieldElement& out, std::string& fault) {
    const auto element = item.find("fieldElement");
    if (element == item.end() || !element->is_object()) {
        fault = element == item.end() ? "fieldElement: missing (required)"
                                      : "fieldElement: not an object, got " + Describe(*element);
        return false;
    }
    Vector2 size{0.0f};
    std::string inner;
    if (!ReadVector2(*element, "size", size, Need::Required, inner) ||
        !ReadFloat(*element, "horizontalOffset", out.horizontalOffset, Need::Optional, inner) ||
        !CheckRange("horizontalOffset", out.horizontalOffset, 0.0f, LevelLoader::kMaxEditorOffset, inner) ||
        !ReadFloat(*element, "verticalOffset", out.verticalOffset, Need::Optional, inner) ||
        !CheckRange("verticalOffset", out.verticalOffset, 0.0f, LevelLoader::kMaxEditorOffset, inner)) {
        fault = "fieldElement." + inner;
        return false;
    }
    // Checked while the sides are still floats: after the conversion to Vector2Int below, a side
    // of 1.5 could no longer be told from a whole one.
    for (float side : {size.x, size.y}) {
        if (side != std::floor(side) || side < 1.0f || side > static_cast<float>(LevelLoader::kMaxFootprintSide)) {
            fault = "fieldElement.size: each side must be a whole number of cells from 1 to " +
                    std::to_string(LevelLoader::kMaxFootprintSide) + ", got (" + Format(size.x) + ", " +
                    Format(size.y) + ")";
            return false;
        }
    }
    out.size = Vector2Int(size);
    return true;
}

bool CheckEasing(int code, std::string& fault) {
    if (code >= 0 && code < kEasingCodes) return true;
    fault = "easeFunction: no easing has code " + std::to_string(code);
    return false;
}

// Reads what the three definition types share. The object test has to come first, since the field
// lookups that follow expect an object.
template <typename Definition>
bool ReadCommon(const json& item, Definition& out, std::string& fault) {
    if (!item.is_object()) {
        fault = "not an object, got " + Describe(item);
        return false;
    }
    return ReadString(item, "name", out.name, Need::Optional, fault) &&
           ReadInt(item, "shopIndex", out.shopIndex, Need::Required, fault) &&
           CheckAtLeast("shopIndex", static_cast<float>(out.shopIndex), 0.0f, fault) &&
           ReadFieldElement(item, out.fieldElement, fault);
}

// Fault text begins with ": " because the caller puts "movementData[i]" directly in front of it.
bool ReadMoveData(const json& item, MoveData& out, std::string& fault) {
    // Set in advance for the case where is_object() ends the chain, as that test writes no message
    // itself. When a later check fails, its own text is expected here instead.
    std::string inner = "not an object, got " + Describe(item);
    const bool ok =
        item.is_object() && ReadInt(item, "easeFunction", out.easeFunction, Need::Optional, inner) &&
        CheckEasing(out.easeFunction, inner) && ReadFloat(item, "duration", out.duration, Need::Required, inner) &&
        CheckRange("duration", out.duration, 0.0f, LevelLoader::kMaxDuration, inner) &&
        ReadVector3(item, "position", out.position, Need::Required, inner) &&
        CheckRange("position", out.position, -LevelLoader::kMaxDistance, LevelLoader::kMaxDistance, inner) &&
        ReadBool(item, "isInteractable", out.isInteractable, Need::Optional, inner);
    if (!ok) fault = ": " + inner;
    return ok;
}

// Used for cars and obstacles. An absent weight keeps the definition's default, which is range
// checked like a value from the file.
bool ReadWeight(const json& item, float& weight, std::string& fault) {
    return ReadFloat(item, "generatorPR", weight, Need::Optional, fault) &&
           CheckRange("generatorPR", weight, 0.0f, LevelLoader::kMaxWeight, fault);
}

// ReadCatalogue picks one of these three overloads by definition type. A new catalogue type needs
// its own overload.
bool ReadDefinition(const json& item, MovableObject& out, std::string& fault) {
    return ReadCommon(item, out, fault) && ReadWeight(item, out.generatorPR, fault);
}

bool ReadDefinition(const json& item, Movement& out, std::string& fault) { return ReadCommon(item, out, fault); }

bool ReadDefinition(const json& item, Obstacle& out, std::string& fault) {
    const json* steps = nullptr;
    if (!ReadCommon(item, out, fault) || !ReadWeight(item, out.generatorPR, fault) ||
        !ReadBool(item, "isMoving", out.isMoving, Need::Optional, fault) ||
        !ReadArray(item, "movementData", steps, Need::Optional, fault)) {
        return false;
    }
    // Steps are optional and independent of isMoving: neither is checked against the other.
    if (!steps) return true;
    for (size_t i = 0; i < steps->size(); ++i) {
        MoveData step;
        if (!ReadMoveData((*steps)[i], step, fault)) {
            fault = Indexed("movementData", i) + fault;
            return false;
        }
        out.movementData.push_back(step);
    }
    return true;
}

// Any bad entry fails the whole catalogue instead of being skipped. Level records name entries by
// position, so leaving out entry 2 would make index 3 point at what the file lists as entry 4.
template <typename Definition>
bool ReadCatalogue(const json& root, const char* key, Need need,
                   std::vector<std::shared_ptr<const Definition>>& out, std::string& fault) {
    const json* array = nullptr;
    if (!ReadArray(root, key, array, need, fault)) return false;
    if (!array) return true;
    for (size_t i = 0; i < array->size(); ++i) {
        // Created non-const so that ReadDefinition can fill it, then stored as a pointer to const,
        // after which holders can read it but not change it.
        auto definition = std::make_shared<Definition>();
        if (!ReadDefinition((*array)[i], *definition, fault)) {
            fault = Indexed(key, i) + "." + fault;
            return false;
        }
        out.push_back(std::move(definition));
    }
    return true;
}

// Position in the list is the level index used by GetCameraFOV, so a bad value fails the list
// instead of being dropped and shifting the later ones.
bool ReadCameraFOVs(const json& root, std::vector<int>& out, std::string& fault) {
    const json* array = nullptr;
    if (!ReadArray(root, "cameraFOVs", array, Need::Optional, fault)) return false;
    if (!array) return true;
    for (size_t i = 0; i < array->size(); ++i) {
        int fov = 0;
        // The range is tested after a successful parse, and one message replaces whatever ParseInt
        // reported: 180 and a text value are refused with the same wording.
        if (!ParseInt((*array)[i], "", fov, fault) || fov < 1 || fov > 179) {
            fault = Indexed("cameraFOVs", i) + ": not a whole number of degrees from 1 to 179, got " +
                    Describe((*array)[i]);
            return false;
        }
        out.push_back(fov);
    }
    return true;
}

// Fills database in place and stops at the first fault, leaving earlier catalogues filled; both
// callers throw the database away on false. Cars and obstacles are required, road pieces and
// camera values are not.
bool ReadCatalogues(const json& root, LevelDatabase& database, std::string& fault) {
    if (!root.is_object()) {
        fault = "not a JSON object, got " + Describe(root);
        return false;
    }
    return ReadCatalogue(root, "movableObjects", Need::Required, database.movableObjects, fault) &&
           ReadCatalogue(root, "obstacles", Need::Required, database.obstacles, fault) &&
           ReadCatalogue(root, "movements", Need::Optional, database.movements, fault) &&
           ReadCameraFOVs(root, database.cameraFOVs, fault);
}

bool ReadCollisionPhase(const json& item, CollisionData& phase, std::string& fault) {
    // Prepared for the case where the object test fails, since that test sets no message.
    fault = "not an object, got " + Describe(item);
    return item.is_object() && ReadInt(item, "easeFunction", phase.easeFunction, Need::Optional, fault) &&
           CheckEasing(phase.easeFunction, fault) &&
           ReadFloat(item, "duration", phase.duration, Need::Required, fault) &&
           CheckPositive("duration", phase.duration, fault) &&
           CheckRange("duration", phase.duration, 0.0f, LevelLoader::kMaxDuration, fault) &&
           ReadFloat(item, "offset", phase.offset, Need::Required, fault) &&
           CheckRange("offset", phase.offset, -LevelLoader::kMaxTilt, LevelLoader::kMaxTilt, fault);
}

// Reads the level files of a group list; a level that cannot be read is dropped with its reason logged.
class GroupReader {
public:
    // Keeps references, not copies. ParseDatabase builds this while the catalogues are still
    // empty, and the reader sees them once they have been filled.
    GroupReader(const std::string& file, const LevelDatabase& catalogues, const LevelFileReader& reader)
        : file_(file), catalogues_(catalogues), reader_(reader) {}

    // A fault in the structure, such as a group that is not an object or lacks its level list,
    // fails the read. Failures of single levels are handled in ReadOne and do not.
    bool Read(const json& root, const char* key, Need need, std::vector<LevelTap>& groups,
              std::string& fault) const {
        const json* array = nullptr;
        if (!ReadArray(root, key, array, need, fault)) return false;
        if (!array) return true;
        for (size_t g = 0; g < array->size(); ++g) {
            const std::string where = Indexed(key, g);
            const json* names = nullptr;
            const json& group = (*array)[g];
            if (!group.is_object()) {
                fault = where + ": not an object with levels, got " + Describe(group);
                return false;
            }
            if (!ReadArray(group, "levels", names, Need::Required, fault)) {
                fault = where + "." + fault;
                return false;
            }
            // Dropped levels close the gap: three names with the second unreadable give a group of
            // two, and the daily variant of a main group is then chosen among two.
            LevelTap tap;
            for (size_t i = 0; i < names->size(); ++i)
                ReadOne((*names)[i], where + "." + Indexed("levels", i), tap);
            // An empty group cannot simply be left out, since the groups after it would move down
            // by one level index. This also catches an empty name list.
            if (tap.levels.empty()) {
                fault = where + ": none of its " + std::to_string(names->size()) + " levels could be loaded";
                return false;
            }
            groups.push_back(std::move(tap));
        }
        return true;
    }

private:
    // Appends the level to tap or logs why not. It reports no failure to its caller, which judges
    // the group by whether tap.levels stayed empty.
    void ReadOne(const json& name, const std::string& where, LevelTap& tap) const {
        // The type test must stay first: get<std::string>() throws on a value that is not a
        // string. The name is checked before reader_ is called, so a refused name never reaches
        // the file system.
        if (!name.is_string() || !LevelLoader::IsSafeLevelName(name.get<std::string>())) {
            Log::Error(file_ + ": " + where +
                       ": level dropped: not a relative file name inside the database "
                       "folder, got " +
                       Describe(name));
            return;
        }
        const std::string levelName = name.get<std::string>();
        std::string error;
        const std::optional<std::string> text = reader_(levelName, error);
        if (!text) {
            Log::Error(file_ + ": " + where + ": level dropped: " + error);
            return;
        }
        std::optional<Level> level = LevelLoader::ParseLevel(*text, levelName, catalogues_);
        if (!level) {
            // ParseLevel has already logged the cause under the level's file name; this line adds
            // which group entry named it.
            Log::Error(file_ + ": " + where + ": level dropped: \"" + levelName + "\" could not be loaded");
            return;
        }
        tap.levels.push_back(std::move(*level));
    }

    const std::string& file_;
    const LevelDatabase& catalogues_;
    const LevelFileReader& reader_;
};

}  // namespace

// Level names are resolved against the folder of the database file, not the working directory:
// "data/db.json" naming "a.json" reads "data/a.json".
std::optional<LevelDatabase> LevelLoader::LoadDatabase(const std::string& databasePath) {
    std::string error;
    const std::optional<std::string> text = TextFile::Read(databasePath, error);
    if (!text) {
        Log::Error(error);
        return std::nullopt;
    }
    const std::filesystem::path folder = std::filesystem::path(databasePath).parent_path();
    // Captures folder by reference, which holds because the reader is used only during the
    // ParseDatabase call below, while folder is still alive.
    const LevelFileReader reader = [&folder](const std::string& name, std::string& readError) {
        return TextFile::Read((folder / name).string(), readError);
    };
    return ParseDatabase(*text, databasePath, reader);
}

// The level files come through readLevelFile, so a caller can supply their text from somewhere
// other than the disk.
std::optional<LevelDatabase> LevelLoader::ParseDatabase(std::string_view text, const std::string& fileName,
                                                        const LevelFileReader& readLevelFile) {
    const std::optional<json> root = ParseText(text, fileName, "database");
    if (!root) return std::nullopt;
    LevelDatabase database;
    std::string fault;
    // Refers to the same database that is being filled. The && chain below keeps the needed order:
    // catalogues, then main groups, then challenge groups. Reading groups earlier would find empty
    // catalogues, and each level would lose its cars and be refused.
    const GroupReader groups(fileName, database, readLevelFile);
    bool ok = ReadCatalogues(*root, database, fault) &&
              groups.Read(*root, "LevelTap", Need::Required, database.LevelTap, fault) &&
              groups.Read(*root, "ChallengeLevelTap", Need::Optional, database.ChallengeLevelTap, fault);
    // Tested only when reading succeeded, so an earlier fault text is not overwritten. Challenge
    // groups do not count towards this minimum.
    if (ok && database.LevelsCount() < kMainGroupsRequired) {
        fault = "LevelTap: needs at least " + std::to_string(kMainGroupsRequired) + " main level groups, has " +
                std::to_string(database.LevelsCount());
        ok = false;
    }
    if (!ok) {
        Log::Error(fileName + ": database refused: " + fault);
        return std::nullopt;
    }
    return database;
}

// Reads the catalogues and camera values and ignores the group lists, so no level file is opened
// and the result holds no levels. That is enough to pass to ParseLevel or LevelToJson.
std::optional<LevelDatabase> LevelLoader::ParseCatalogues(std::string_view text, const std::string& fileName) {
    const std::optional<json> root = ParseText(text, fileName, "database");
    if (!root) return std::nullopt;
    LevelDatabase database;
    std::string fault;
    if (!ReadCatalogues(*root, database, fault)) {
        Log::Error(fileName + ": database refused: " + fault);
        return std::nullopt;
    }
    return database;
}

// The fileName serves as a label in log lines; nothing is opened under it here.
std::optional<Level> LevelLoader::ParseLevel(std::string_view text, const std::string& fileName,
                                             const LevelDatabase& catalogues) {
    const std::optional<json> root = ParseText(text, fileName, "level");
    if (!root) return std::nullopt;
    return LevelFile::Read(*root, fileName, catalogues);
}

std::optional<Level> LevelLoader::LoadLevel(const std::string& path, const LevelDatabase& catalogues) {
    std::string error;
    const std::optional<std::string> text = TextFile::Read(path, error);
    if (!text) {
        Log::Error(error);
        return std::nullopt;
    }
    return ParseLevel(*text, path, catalogues);
}

nlohmann::ordered_json LevelLoader::LevelToJson(const Level& level, const LevelDatabase& catalogues) {
    return LevelFile::Write(level, catalogues);
}

// Starts from the defaults in GameConfigurations, so absent optional keys keep them. Unlike a
// level's records, a single bad phase refuses the whole tuning.
std::optional<GameConfigurations> LevelLoader::ParseGameConfigurations(std::string_view text,
                                                                       const std::string& fileName) {
    const std::optional<json> root = ParseText(text, fileName, "tuning");
    if (!root) return std::nullopt;
    GameConfigurations config;
    std::string fault = "not a JSON object, got " + Describe(*root);
    const json* phases = nullptr;
    bool ok = root->is_object() && ReadFloat(*root, "maxSpeed", config.maxSpeed, Need::Optional, fault) &&
              CheckRange("maxSpeed", config.maxSpeed, 0.0f, kMaxTuningValue, fault) &&
              ReadFloat(*root, "acceleration", config.acceleration, Need::Optional, fault) &&
              CheckRange("acceleration", config.acceleration, 0.0f, kMaxTuningValue, fault) &&
              ReadArray(*root, "collisionData", phases, Need::Optional, fault);
    // Testing ok in the condition skips the loop after an earlier fault and ends it after the
    // first bad phase. That phase is still appended, but config is then discarded.
    for (size_t i = 0; ok && phases && i < phases->size(); ++i) {
        CollisionData phase;
        if (!ReadCollisionPhase((*phases)[i], phase, fault)) {
            fault = Indexed("collisionData", i) + ": " + fault;
            ok = false;
        }
        config.collisionData.push_back(phase);
    }
    if (!ok) {
        Log::Error(fileName + ": tuning refused: " + fault);
        return std::nullopt;
    }
    return config;
}

std::optional<GameConfigurations> LevelLoader::LoadGameConfigurations(const std::string& path) {
    std::string error;
    const std::optional<std::string> text = TextFile::Read(path, error);
    if (!text) {
        Log::Error(error);
        return std::nullopt;
    }
    return ParseGameConfigurations(*text, path);
}

// Judges the text alone, without looking at the disk. It refuses an empty name, a leading slash,
// and any backslash, colon or null character, which rules out drive letters and Windows
// separators.
bool LevelLoader::IsSafeLevelName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos || name.find(':') != std::string::npos) {
        return false;
    }
    // Compares whole path components: "a/../b.json" is refused, while "a..b.json" passes because
    // its dots are part of a longer name.
    for (const auto& part : std::filesystem::path(name)) {
        if (part == "..") return false;
    }
    return true;
}
