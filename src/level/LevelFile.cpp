/*
 * Turns one parsed JSON level into a Level and back. Reader takes the scalars and prop groups
 * first, because the lot size sets the Occupancy grid on which obstacles and then cars are placed;
 * road pieces come last and stay off that grid. A fault in the level's own fields or in the shape
 * of its lists refuses the level, a bad prop entry empties its group, and a faulty placement or
 * road record is logged and left out. Write finds catalogue indices by definition address, so it
 * needs the catalogues whose definitions the level holds.
 */
#include "level/LevelFile.h"

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "level/JsonFields.h"
#include "level/LevelLoader.h"
#include "level/Placement.h"

namespace LevelFile {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;
using namespace JsonFields;

// Builds the record label used in log lines, for example "obstacles" and 2 give "obstacles[2]".
std::string Indexed(std::string_view key, size_t index) {
    return std::string(key) + "[" + std::to_string(index) + "]";
}

// Which record holds each cell of the lot, to find overlapping placements.
class Occupancy {
public:
    // Starts with -1, meaning free, in each cell. Both sides must be at least 1, which ReadSize
    // has checked by the time Read builds the grid.
    Occupancy(int width, int height) : width_(width), owner_(static_cast<size_t>(width * height), -1) {}

    // The label of a record already on one of the cells, or nothing.
    const std::string* FirstOwner(const CellRect& cells) const {
        // Scans row by row and stops at the first taken cell, so a body overlapping several
        // records names just one of them. There is no bounds check here: the caller must have
        // confirmed that the rectangle lies inside the lot.
        for (int r = cells.row; r < cells.row + cells.rows; ++r) {
            for (int c = cells.col; c < cells.col + cells.cols; ++c) {
                const int owner = owner_[Index(c, r)];
                if (owner >= 0) return &labels_[static_cast<size_t>(owner)];
            }
        }
        return nullptr;
    }

    // Stores the label once and writes its position in labels_ into the covered cells. Marking a
    // taken cell would replace its owner, so FirstOwner has to be asked first, as Fits does.
    void Mark(const CellRect& cells, std::string label) {
        labels_.push_back(std::move(label));
        for (int r = cells.row; r < cells.row + cells.rows; ++r) {
            for (int c = cells.col; c < cells.col + cells.cols; ++c) {
                owner_[Index(c, r)] = static_cast<int>(labels_.size() - 1);
            }
        }
    }

private:
    // Row-major order: on a lot 15 wide, column 2 of row 1 is cell 1 * 15 + 2 = 17.
    size_t Index(int c, int r) const { return static_cast<size_t>(r * width_ + c); }

    int width_;
    std::vector<int> owner_;
    std::vector<std::string> labels_;
};

// Inclusive range for messages: first 3 and count 2 give "3..4".
std::string Range(int first, int count) {
    return std::to_string(first) + ".." + std::to_string(first + count - 1);
}

// Reads one level. It keeps references to the file name and the catalogues, so both must outlive
// it; the free Read below uses it as a temporary within one expression.
class Reader {
public:
    Reader(const std::string& file, const LevelDatabase& catalogues) : file_(file), catalogues_(catalogues) {}

    // Gives a level when its own fields are valid and at least one car was accepted. Skipped
    // records do not refuse it by themselves.
    std::optional<Level> Read(const json& root) {
        if (!root.is_object()) return Refuse("not a JSON object, got " + Describe(root));
        Level level;
        // This must come before the placements, which need the final lot size and not the default.
        // The two helpers log their own faults, so nothing is logged again here.
        if (!ReadScalars(root, level) || !ReadPropGroups(root, level)) return std::nullopt;
        const json* obstacles = nullptr;
        const json* cars = nullptr;
        const json* movements = nullptr;
        std::string fault;
        // The three lists are fetched before any record is read, so a list of the wrong type
        // refuses the level before skip warnings appear.
        if (!ReadArray(root, "obstacles", obstacles, Need::Optional, fault) ||
            !ReadArray(root, "movableObjects", cars, Need::Optional, fault) ||
            !ReadArray(root, "movements", movements, Need::Optional, fault)) {
            return Refuse(fault);
        }
        // One grid serves obstacles and cars together. Whichever record is read first keeps its
        // cells: obstacles go before cars, so a car that overlaps an obstacle is the one skipped,
        // and within a list the earlier record wins.
        Occupancy occupancy(static_cast<int>(level.size.x), static_cast<int>(level.size.y));
        ReadPlacements(obstacles, "obstacles", "obstacle", catalogues_.obstacles, level, occupancy,
                       level.obstacles);
        ReadPlacements(cars, "movableObjects", "car", catalogues_.movableObjects, level, occupancy,
                       level.movableObjects);
        // Road pieces are not checked against the grid, so they may lie under cars and obstacles.
        ReadMovements(movements, level);
        // Tested after the placements, so it also catches a file whose cars were skipped one by
        // one.
        if (level.movableObjects.empty()) {
            return Refuse("movableObjects: no cars (the list is empty, missing or every record was skipped)");
        }
        return level;
    }

private:
    // Logs through Fail and returns nullopt, which lets a function with an optional result log and
    // return in one statement.
    std::nullopt_t Refuse(const std::string& fault) const {
        Fail(fault);
        return std::nullopt;
    }

    // The bool counterpart of Refuse: it returns false so that a caller can end with return
    // Fail(fault).
    bool Fail(const std::string& fault) const {
        Log::Error(file_ + ": level refused: " + fault);
        return false;
    }

    // A warning and not an error, because reading goes on with the next record.
    void Skip(const std::string& where, const std::string& fault) const {
        Log::Warning(file_ + ": " + where + ": record skipped: " + fault);
    }

    // Fills the level in place. After a failure some fields are already changed, so the caller
    // must discard the level, as Read does.
    bool ReadScalars(const json& root, Level& level) const {
        std::string fault;
        using L = LevelLoader;
        // The chain stops at the first failing field, so fault describes that one. Each optional
        // field starts from the default set in Level, and the range checks run on whatever value
        // results, read or default.
        const bool ok = ReadSize(root, level.size, fault) &&
                        ReadScale(root, "movableScale", level.movableScale, fault) &&
                        ReadScale(root, "obstacleScale", level.obstacleScale, fault) &&
                        ReadScale(root, "movementScale", level.movementScale, fault) &&
                        ReadFloat(root, "maxTimeCountDown", level.maxTimeCountDown, Need::Optional, fault) &&
                        CheckPositive("maxTimeCountDown", level.maxTimeCountDown, fault) &&
                        CheckRange("maxTimeCountDown", level.maxTimeCountDown, 0.0f, L::kMaxCountDown, fault) &&
                        ReadInt(root, "maxStepRemain", level.maxStepRemain, Need::Optional, fault) &&
                        CheckRange("maxStepRemain", static_cast<float>(level.maxStepRemain), 1.0f,
                                   static_cast<float>(L::kMaxStepLimit), fault) &&
                        ReadVector3(root, "camarePos", level.camarePos, Need::Optional, fault) &&
                        CheckRange("camarePos", level.camarePos, -L::kMaxDistance, L::kMaxDistance, fault) &&
                        ReadVector3(root, "camareAngle", level.camareAngle, Need::Optional, fault) &&
                        CheckRange("camareAngle", level.camareAngle, -L::kMaxAngle, L::kMaxAngle, fault) &&
                        ReadString(root, "sprite", level.sprite, Need::Optional, fault);
        return ok || Fail(fault);
    }

    static bool ReadScale(const json& root, const char* key, float& scale, std::string& fault) {
        return ReadFloat(root, key, scale, Need::Optional, fault) &&
               CheckRange(key, scale, LevelLoader::kMinScale, LevelLoader::kMaxScale, fault);
    }

    // Accepts whole sides only, because the lot becomes a grid of cells and the sides are later
    // cast to int: 4.5 by 10 is refused here, where the cast would quietly give 4 by 10.
    static bool ReadSize(const json& root, Vector2& size, std::string& fault) {
        if (!ReadVector2(root, "size", size, Need::Optional, fault)) return false;
        for (float side : {size.x, size.y}) {
            if (side != std::floor(side) || side < 1.0f || side > static_cast<float>(LevelLoader::kMaxLotSide)) {
                fault = "size: each side must be a whole number of cells from 1 to " +
                        std::to_string(LevelLoader::kMaxLotSide) + ", got (" + Format(size.x) + ", " +
                        Format(size.y) + ")";
                return false;
            }
        }
        return true;
    }

    // Three outcomes per group: a key that is absent keeps the defaults from Level, a value that
    // is not a list refuses the level, and a bad entry empties that one group while the others are
    // still read.
    bool ReadPropGroups(const json& root, Level& level) const {
        static constexpr const char* kKeys[Level::kPropCount] = {"tapsPropGroup", "movePropGroup", "timePropGroup",
                                                                 "reducePropGroup", "hyalinePropGroup"};
        // Same order as kKeys; the loop pairs the two tables by position, so a change to one needs
        // the same change in the other.
        std::vector<propTap>* groups[Level::kPropCount] = {&level.tapsPropGroup, &level.movePropGroup,
                                                           &level.timePropGroup, &level.reducePropGroup,
                                                           &level.hyalinePropGroup};
        for (int g = 0; g < Level::kPropCount; ++g) {
            std::string fault;
            const json* array = nullptr;
            if (!ReadArray(root, kKeys[g], array, Need::Optional, fault)) return Fail(fault);
            if (!array) continue;
            // Drops the five default entries, so the list from the file replaces them instead of
            // adding to them. An empty list in the file leaves the group empty.
            groups[g]->clear();
            for (size_t i = 0; i < array->size(); ++i) {
                propTap entry;
                if (!ReadPropTap((*array)[i], entry, fault)) {
                    // The level still plays; only this prop is not offered in it.
                    Log::Warning(file_ + ": " + Indexed(kKeys[g], i) + fault + "; the prop is not offered");
                    // Entries already read from this group go too, so a group is either complete
                    // or empty and never half filled.
                    groups[g]->clear();
                    break;
                }
                groups[g]->push_back(entry);
            }
        }
        return true;
    }

    // The fault text starts with ":" or "." because the caller joins it straight onto a label such
    // as "timePropGroup[1]".
    static bool ReadPropTap(const json& item, propTap& entry, std::string& fault) {
        if (!item.is_object()) {
            fault = ": not an object, got " + Describe(item);
            return false;
        }
        // Paired by position with kNames below. An amount missing from the entry keeps the value
        // propTap starts with.
        int* fields[6] = {&entry.over80, &entry.over60, &entry.over50,
                          &entry.over40, &entry.over30, &entry.overOther};
        static constexpr const char* kNames[6] = {"over80", "over60", "over50", "over40", "over30", "overOther"};
        for (int f = 0; f < 6; ++f) {
            std::string inner;
            if (!ReadInt(item, kNames[f], *fields[f], Need::Optional, inner) ||
                !CheckRange(kNames[f], static_cast<float>(*fields[f]), 0.0f,
                            static_cast<float>(LevelLoader::kMaxPropAmount), inner)) {
                fault = "." + inner;
                return false;
            }
        }
        return true;
    }

    // Reads the common fields of a car or obstacle record; false with a fault when the record must be
    // skipped.
    template <typename Definition>
    bool ReadRecord(const json& item, const char* kind,
                    const std::vector<std::shared_ptr<const Definition>>& catalogue,
                    std::shared_ptr<const Definition>& element, Vector2& position, int& angle, bool& isDefault,
                    std::string& fault) const {
        if (!item.is_object()) {
            fault = "not an object, got " + Describe(item);
            return false;
        }
        int index = 0;
        // Angle and isDefault are optional and keep the values the caller passed in, which are 0
        // and false in ReadPlacements.
        if (!ReadInt(item, "element", index, Need::Required, fault) ||
            !ReadVector2(item, "position", position, Need::Required, fault) ||
            !ReadInt(item, "angle", angle, Need::Optional, fault) ||
            !ReadBool(item, "isDefault", isDefault, Need::Optional, fault)) {
            return false;
        }
        // Must come before the catalogue access at the end, since operator[] does not check its
        // index. A catalogue of 4 entries accepts 0 to 3.
        if (index < 0 || index >= static_cast<int>(catalogue.size())) {
            fault = "element: " + std::to_string(index) + " is not in the " + kind + " catalogue (" +
                    std::to_string(catalogue.size()) + " entries)";
            return false;
        }
        if (!IsPlacementAngle(angle)) {
            fault = "angle: must be 0, 90, 180 or 270 (or -90, -180, -270), got " + std::to_string(angle);
            return false;
        }
        element = catalogue[static_cast<size_t>(index)];
        return true;
    }

    // Where the record's body lands; false with a fault when it is off the grid, outside the lot or on
    // another.
    bool Fits(const ElementPlacement& placement, Vector2 footprint, const Level& level, const Occupancy& occupancy,
              CellRect& cells, std::string& fault) const {
        const int width = static_cast<int>(level.size.x);
        const int height = static_cast<int>(level.size.y);
        const Vector3 at = placement.position;
        // Written as a negated "inside" test so that NaN, which fails each comparison, is refused
        // as well. The far edge itself passes here; whether the body fits is settled by the cell
        // test further down. This also bounds the position before it is turned into cells.
        if (!(at.x >= 0.0f && at.x <= level.size.x && at.z >= 0.0f && at.z <= level.size.y)) {
            fault = "outside the lot: world position (" + Format(at.x) + ", " + Format(at.z) + ") is not on the " +
                    std::to_string(width) + " x " + std::to_string(height) + " lot";
            return false;
        }
        const auto body = BodyCells(at, placement.yaw, footprint, level.size);
        if (!body) {
            fault = "does not sit on whole cells (world position " + Format(placement.position.x) + ", " +
                    Format(placement.position.z) + ")";
            return false;
        }
        cells = *body;
        // The position can be on the lot while the body reaches past its edge. This test has to
        // precede FirstOwner, which would otherwise index outside the grid.
        if (!cells.Inside(width, height)) {
            fault = "outside the lot: covers columns " + Range(cells.col, cells.cols) + ", rows " +
                    Range(cells.row, cells.rows) + " of a " + std::to_string(width) + " x " +
                    std::to_string(height) + " lot";
            return false;
        }
        if (const std::string* other = occupancy.FirstOwner(cells)) {
            fault = "overlaps " + *other;
            return false;
        }
        return true;
    }

    // Shared by obstacles and cars. A record is kept after it passes ReadRecord and then Fits; a
    // skipped record marks no cells, so a later one may still take that place.
    template <typename Data, typename Definition>
    void ReadPlacements(const json* array, const char* key, const char* kind,
                        const std::vector<std::shared_ptr<const Definition>>& catalogue, const Level& level,
                        Occupancy& occupancy, std::vector<Data>& out) const {
        if (!array) return;
        for (size_t i = 0; i < array->size(); ++i) {
            // The label uses the record's index in the file. After a skip it differs from the
            // index in out: if obstacles[0] is skipped, obstacles[1] is stored at 0.
            const std::string where = Indexed(key, i);
            std::shared_ptr<const Definition> element;
            // Declared inside the loop, so an angle or flag from one record cannot carry over to
            // the next one that omits it.
            Vector2 position{0.0f};
            int angle = 0;
            bool isDefault = false;
            std::string fault;
            CellRect cells;
            if (!ReadRecord((*array)[i], kind, catalogue, element, position, angle, isDefault, fault)) {
                Skip(where, fault);
                continue;
            }
            Data data(element, position, angle, isDefault);
            if (!Fits(PlaceElement(data, level.size), element->Size(), level, occupancy, cells, fault)) {
                Skip(where, fault);
                continue;
            }
            // Marked right after acceptance, so the following records, of this list or the next,
            // are tested against it. The label is what their overlap message names.
            occupancy.Mark(cells, where);
            out.push_back(std::move(data));
        }
    }

    // As with placements, a bad record is skipped and the rest are kept, but no lot or overlap
    // test is made.
    void ReadMovements(const json* array, Level& level) const {
        if (!array) return;
        for (size_t i = 0; i < array->size(); ++i) {
            MovementData data;
            std::string fault;
            if (!ReadMovement((*array)[i], data, fault)) {
                Skip(Indexed("movements", i), fault);
                continue;
            }
            level.movements.push_back(std::move(data));
        }
    }

    // Fills data as it goes and may leave it partly filled on failure; ReadMovements then drops
    // it.
    bool ReadMovement(const json& item, MovementData& data, std::string& fault) const {
        if (!item.is_object()) {
            fault = "not an object, got " + Describe(item);
            return false;
        }
        int index = 0;
        const json* positions = nullptr;
        if (!ReadInt(item, "element", index, Need::Required, fault) ||
            !ReadArray(item, "positions", positions, Need::Required, fault) ||
            !ReadBool(item, "isDefault", data.isDefault, Need::Optional, fault)) {
            return false;
        }
        // GetMovement gives null outside the catalogue, so the null test below doubles as the
        // range check on index.
        data.element = catalogues_.GetMovement(index);
        if (!data.element) {
            fault = "element: " + std::to_string(index) + " is not in the road piece catalogue (" +
                    std::to_string(catalogues_.MovementsCount()) + " entries)";
            return false;
        }
        if (positions->empty()) {
            fault = "positions: needs at least one position";
            return false;
        }
        // One bad position skips the whole record, so a road piece is not kept with a gap in its
        // positions. The bound is a fixed distance, not the lot size.
        for (size_t p = 0; p < positions->size(); ++p) {
            Vector2 v;
            const std::string where = Indexed("positions", p);
            if (!ParseVector2((*positions)[p], where, v, fault) ||
                !CheckRange(where, v, -LevelLoader::kMaxDistance, LevelLoader::kMaxDistance, fault)) {
                return false;
            }
            data.positions.push_back(v);
        }
        return true;
    }

    const std::string& file_;
    const LevelDatabase& catalogues_;
};

// Writes the six amounts under the names ReadPropTap expects. An empty group becomes an empty
// list, not a missing key, so reading it back gives an empty group and not the defaults.
ordered_json PropGroupJson(const std::vector<propTap>& group) {
    ordered_json array = ordered_json::array();
    for (const propTap& t : group) {
        array.push_back({{"over80", t.over80},
                         {"over60", t.over60},
                         {"over50", t.over50},
                         {"over40", t.over40},
                         {"over30", t.over30},
                         {"overOther", t.overOther}});
    }
    return array;
}

// Works for obstacles and cars; the element type in Data selects the matching IndexOf overload.
// Records are linked to the catalogue by address, so a definition from another database is not
// found even when its contents are equal.
template <typename Data>
ordered_json PlacementsJson(const std::vector<Data>& records, const LevelDatabase& catalogues, const char* key) {
    ordered_json array = ordered_json::array();
    for (size_t i = 0; i < records.size(); ++i) {
        const Data& d = records[i];
        const int index = d.element ? catalogues.IndexOf(d.element.get()) : -1;
        // Covers both a record without a definition and one unknown to the catalogue. It is logged
        // and left out, so the written list can be shorter than records.
        if (index < 0) {
            Log::Error(Indexed(key, i) + ": not written: its definition is not in the catalogue");
            continue;
        }
        array.push_back({{"element", index},
                         {"position", Vector(d.position)},
                         {"angle", d.angle},
                         {"isDefault", d.isDefault}});
    }
    return array;
}

ordered_json MovementsJson(const std::vector<MovementData>& records, const LevelDatabase& catalogues) {
    ordered_json array = ordered_json::array();
    for (size_t i = 0; i < records.size(); ++i) {
        const MovementData& d = records[i];
        const int index = d.element ? catalogues.IndexOf(d.element.get()) : -1;
        // ReadMovement refuses a record without positions, so one is not written either.
        if (index < 0 || d.positions.empty()) {
            Log::Error(Indexed("movements", i) + ": not written: no catalogue definition or no position");
            continue;
        }
        ordered_json positions = ordered_json::array();
        for (Vector2 p : d.positions) positions.push_back(Vector(p));
        array.push_back({{"element", index}, {"positions", positions}, {"isDefault", d.isDefault}});
    }
    return array;
}

}  // namespace

std::optional<Level> Read(const json& root, const std::string& fileName, const LevelDatabase& catalogues) {
    return Reader(fileName, catalogues).Read(root);
}

// Uses ordered_json, so the keys appear in the order assigned here. The key names must match those
// Reader asks for, or a value would fall back to its default when read back.
ordered_json Write(const Level& level, const LevelDatabase& catalogues) {
    ordered_json out;
    out["size"] = Vector(level.size);
    out["obstacles"] = PlacementsJson(level.obstacles, catalogues, "obstacles");
    out["movements"] = MovementsJson(level.movements, catalogues);
    out["movableObjects"] = PlacementsJson(level.movableObjects, catalogues, "movableObjects");
    out["movableScale"] = Number(level.movableScale);
    out["obstacleScale"] = Number(level.obstacleScale);
    out["movementScale"] = Number(level.movementScale);
    out["maxTimeCountDown"] = Number(level.maxTimeCountDown);
    out["maxStepRemain"] = level.maxStepRemain;
    out["camarePos"] = Vector(level.camarePos);
    out["camareAngle"] = Vector(level.camareAngle);
    // Left out when empty; the reader then keeps the empty default, so the round trip gives the
    // same level.
    if (!level.sprite.empty()) out["sprite"] = level.sprite;
    out["tapsPropGroup"] = PropGroupJson(level.tapsPropGroup);
    out["movePropGroup"] = PropGroupJson(level.movePropGroup);
    out["timePropGroup"] = PropGroupJson(level.timePropGroup);
    out["reducePropGroup"] = PropGroupJson(level.reducePropGroup);
    out["hyalinePropGroup"] = PropGroupJson(level.hyalinePropGroup);
    return out;
}

}  // namespace LevelFile
