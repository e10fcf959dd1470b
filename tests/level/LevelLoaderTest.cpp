/*
 * Feeds small JSON texts to LevelLoader and checks both what is returned and what is logged.
 * BaseLevel is a valid level, With changes one thing in it, and FakeFiles stands in for the folder
 * the database reads its levels from. The tests separate the outcomes of a fault: a whole file is
 * refused with an error, a single record is skipped or a prop withheld with a warning, and a
 * faulty variant is dropped while its group still has another level. Log lines are expected to
 * name the file and the field.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/core/Log.h"
#include "level/CarTuning.h"
#include "level/LevelLoader.h"

namespace {

using nlohmann::json;

// A level's element is the position in these arrays, not the shopIndex: the gate is element 1
// although its shopIndex is 6. Its second movement leaves out easeFunction and isInteractable to
// test the defaults.
const char* kCatalogues = R"({
  "movableObjects": [
    {"name": "Movable3x5", "shopIndex": 0, "generatorPR": 0.5, "fieldElement": {"size": {"x": 3, "y": 5}}},
    {"name": "Movable3x6", "shopIndex": 1, "fieldElement": {"size": {"x": 3, "y": 6}}},
    {"name": "Movable3x9", "shopIndex": 2, "fieldElement": {"size": {"x": 3, "y": 9}}}
  ],
  "obstacles": [
    {"name": "Bollard3x1", "shopIndex": 0, "fieldElement": {"size": {"x": 3, "y": 1}}},
    {"name": "Gate3x1", "shopIndex": 6, "fieldElement": {"size": {"x": 3, "y": 1}}, "isMoving": true,
     "movementData": [{"easeFunction": 1, "duration": 0.5, "position": {"x": 0, "y": -1, "z": 0},
                       "isInteractable": false}, {"duration": 2, "position": {"x": 0, "y": 0, "z": 0}}]}
  ],
  "movements": [{"shopIndex": 0, "fieldElement": {"size": {"x": 4, "y": 1}}}],
  "cameraFOVs": [50, 55]
})";

// Falls back to an empty database after a failed parse, so the test reports the failure without
// dereferencing an empty optional.
LevelDatabase Catalogues() {
    auto db = LevelLoader::ParseCatalogues(kCatalogues, "catalogue.json");
    EXPECT_TRUE(db);
    return db ? *db : LevelDatabase();
}

// A 12 x 16 lot with two cars and one obstacle.
json BaseLevel() {
    // Car 0 (3 x 5) covers columns 0..2 and rows 2..6. Car 2 (3 x 9), turned by 90 degrees,
    // reaches left from x = 11 over columns 3..11 and rows 10..12. The obstacle takes columns 0..2
    // of row 0. Nothing overlaps, and the cases below rely on this layout when they move a piece.
    return json::parse(R"({
      "size": {"x": 12, "y": 16},
      "obstacles": [{"element": 0, "position": {"x": 0, "y": 0}}],
      "movableObjects": [
        {"element": 0, "position": {"x": 0, "y": 2}, "angle": 0, "isDefault": false},
        {"element": 2, "position": {"x": 11, "y": 10}, "angle": 90}
      ],
      "movements": [{"element": 0, "positions": [{"x": -4, "y": 0}]}],
      "maxStepRemain": 12, "maxTimeCountDown": 90.5, "sprite": "challenge_03"
    })");
}

// Works on a fresh BaseLevel each time, so a change made for one case cannot reach another.
json With(std::function<void(json&)> change) {
    json level = BaseLevel();
    change(level);
    return level;
}

}  // namespace

TEST(LevelLoader, ReadsALevelAndDefaultsWhatIsLeftOut) {
    const LevelDatabase db = Catalogues();
    LogCapture log;
    const auto level = LevelLoader::ParseLevel(BaseLevel().dump(), "base.json", db);
    ASSERT_TRUE(level);
    // Fields left out, such as the camera and the prop groups, take their defaults without a
    // warning.
    EXPECT_EQ(log.entries().size(), 0u);
    EXPECT_EQ(level->size, Vector2(12, 16));
    ASSERT_EQ(level->movableObjects.size(), 2u);
    // An element refers to the database's own definition, so it is compared with the catalogue
    // entry itself.
    EXPECT_EQ(level->movableObjects[1].element, db.movableObjects[2]);
    EXPECT_EQ(level->movableObjects[1].angle, 90);
    EXPECT_EQ(level->movableObjects[1].position, Vector2(11, 10));
    EXPECT_EQ(level->obstacles[0].element, db.obstacles[0]);
    EXPECT_EQ(level->movements[0].positions[0], Vector2(-4, 0));
    EXPECT_EQ(level->maxStepRemain, 12);
    EXPECT_FLOAT_EQ(level->maxTimeCountDown, 90.5f);
    EXPECT_EQ(level->sprite, "challenge_03");
    EXPECT_EQ(level->camarePos, Vector3(9.95f, 95, -46));
    EXPECT_EQ(level->tapsPropGroup, Level().tapsPropGroup);

    // One car is enough for a level: the size falls back to 15 x 15 and the steps to 1000.
    const auto minimal = LevelLoader::ParseLevel(
        R"({"movableObjects": [{"element": 0, "position": {"x": 0, "y": 0}}]})", "minimal.json", db);
    ASSERT_TRUE(minimal);
    EXPECT_EQ(minimal->size, Vector2(15, 15));
    EXPECT_EQ(minimal->maxStepRemain, 1000);
    EXPECT_FALSE(minimal->movableObjects[0].isDefault);
}

TEST(LevelLoader, WrittenLevelReadsBackTheSame) {
    const LevelDatabase db = Catalogues();
    Level level = *LevelLoader::ParseLevel(BaseLevel().dump(), "base.json", db);
    // These coordinates are exact in binary, so writing and reading them cannot round them; 0.9
    // below is not exact and is compared as a float.
    level.camarePos = {6.25f, 40.5f, -12.125f};
    level.timePropGroup = {{1, 2, 3, 4, 5, 6}};
    level.movableScale = 0.9f;
    const std::string text = LevelLoader::LevelToJson(level, db).dump(2);
    const auto back = LevelLoader::ParseLevel(text, "written.json", db);
    ASSERT_TRUE(back);
    // Comparing the second text with the first shows a field that is written but not read back. A
    // field missing from both texts would pass, so the values changed above are also checked one
    // by one.
    EXPECT_EQ(LevelLoader::LevelToJson(*back, db).dump(2), text);
    EXPECT_EQ(back->timePropGroup, level.timePropGroup);
    EXPECT_FLOAT_EQ(back->camarePos.z, -12.125f);
    EXPECT_FLOAT_EQ(back->movableScale, 0.9f);
}

TEST(LevelLoader, BrokenLevelsAreRefusedNamingFileAndField) {
    const LevelDatabase db = Catalogues();
    // Each case pairs a whole level text with a fragment its error must contain. A fault in a
    // field of the level itself refuses the level, whereas a faulty car, obstacle or road piece is
    // only skipped.
    const std::pair<std::string, std::string> cases[] = {
        {"{\"size\": ", "invalid JSON"},
        {"[1, 2]", "not a JSON object"},
        {With([](json& l) { l["size"] = "big"; }).dump(), "size: not an object"},
        {With([](json& l) { l["size"]["x"] = 10.5; }).dump(), "size: each side must be a whole number"},
        {With([](json& l) { l["size"]["y"] = 0; }).dump(), "size: each side"},
        {With([](json& l) { l["size"]["y"] = 5000; }).dump(), "size: each side"},
        {With([](json& l) { l["maxStepRemain"] = "abc"; }).dump(), "maxStepRemain: not a number, got \"abc\""},
        {With([](json& l) { l["maxStepRemain"] = 0; }).dump(), "maxStepRemain: must be from 1 to 100000, got 0"},
        // Numbers beyond what the game can play or draw.
        {With([](json& l) { l["maxStepRemain"] = 2147483647; }).dump(), "maxStepRemain: must be from 1 to 100000"},
        {With([](json& l) { l["movableScale"] = 3e38; }).dump(),
         "movableScale: must be from 0.25 to 2, got 3e+38"},
        {With([](json& l) { l["movableScale"] = 0.01; }).dump(), "movableScale: must be from 0.25 to 2"},
        {With([](json& l) { l["obstacleScale"] = 5; }).dump(), "obstacleScale: must be from 0.25 to 2"},
        {With([](json& l) { l["movementScale"] = -1; }).dump(), "movementScale: must be from 0.25 to 2"},
        {With([](json& l) { l["maxTimeCountDown"] = 1e30; }).dump(), "maxTimeCountDown: must be from 0 to 86400"},
        {With([](json& l) {
             // The range is checked for each component, so the message names camarePos.y and not
             // just camarePos.
             l["camarePos"] = {{"x", 1}, {"y", 1e30}, {"z", 0}};
         }).dump(),
         "camarePos.y: must be from -10000 to 10000, got 1e+30"},
        {With([](json& l) {
             l["camareAngle"] = {{"x", 55}, {"y", 0}, {"z", -720}};
         }).dump(),
         "camareAngle.z: must be from -360 to 360"},
        {With([](json& l) { l["maxStepRemain"] = 7.5; }).dump(), "maxStepRemain: not a whole number"},
        {With([](json& l) { l["maxTimeCountDown"] = -5; }).dump(), "maxTimeCountDown: must be above 0"},
        {With([](json& l) {
             // A vector that is present must be complete. The default fills in only when the whole
             // field is left out.
             l["camarePos"] = {{"x", 1}, {"y", 2}};
         }).dump(),
         "camarePos.z: missing"},
        {With([](json& l) { l["sprite"] = 7; }).dump(), "sprite: not a string"},
        {With([](json& l) {
             l["movableObjects"] = {{"element", 0}};
         }).dump(),
         "movableObjects: not an array"},
        {With([](json& l) { l["movableObjects"] = json::array(); }).dump(), "movableObjects: no cars"},
        {With([](json& l) {
             // Each fault alone would only skip its car. Together they leave none, and a level
             // without cars is refused.
             l["movableObjects"][0]["element"] = 9;
             l["movableObjects"][1]["angle"] = 1;
         }).dump(),
         "movableObjects: no cars"},
    };
    for (const auto& [text, fragment] : cases) {
        LogCapture log;
        EXPECT_FALSE(LevelLoader::ParseLevel(text, "broken.json", db)) << fragment;
        ASSERT_GE(log.Count(LogLevel::Error), 1) << fragment;
        // The refusal has to be the last line, because the case with two faulty cars logs its
        // skipped records first.
        const std::string& line = log.entries().back().text;
        EXPECT_NE(line.find("broken.json: level refused: "), std::string::npos) << line;
        EXPECT_NE(line.find(fragment), std::string::npos) << line;
    }
}

TEST(LevelLoader, AFaultyPropGroupIsNotOfferedAndTheLevelLoads) {
    const LevelDatabase db = Catalogues();
    const std::pair<std::string, std::string> cases[] = {
        {With([](json& l) {
             // Only the second entry is faulty, and the message must point at index 1. One bad
             // entry is enough to withhold the whole prop.
             l["tapsPropGroup"] = json::array({{{"over80", 5}}, {{"over80", -1}}});
         }).dump(),
         "tapsPropGroup[1].over80: must be from 0 to 10000, got -1"},
        {With([](json& l) {
             l["timePropGroup"] = json::array({{{"overOther", 2000000000}}});
         }).dump(),
         "timePropGroup[0].overOther: must be from 0 to 10000"},
        {With([](json& l) { l["hyalinePropGroup"] = json::array({3}); }).dump(),
         "hyalinePropGroup[0]: not an object"},
    };
    for (const auto& [text, fragment] : cases) {
        LogCapture log;
        const auto level = LevelLoader::ParseLevel(text, "odd.json", db);
        ASSERT_TRUE(level) << fragment;
        const std::vector<PropInfor> props = level->propInfor();
        int offered = 0;
        // A withheld prop is recognised by a MaxUseTimes of 0; the four others must still be
        // offered, whichever group is at fault.
        for (const PropInfor& p : props) offered += p.MaxUseTimes > 0 ? 1 : 0;
        EXPECT_EQ(offered, 4) << fragment;
        ASSERT_EQ(log.Count(LogLevel::Warning), 1) << fragment;
        const std::string& line = log.entries().back().text;
        EXPECT_NE(line.find("odd.json: " + fragment), std::string::npos) << line;
        EXPECT_NE(line.find("the prop is not offered"), std::string::npos) << line;
    }
}

TEST(LevelLoader, FaultyRecordsAreSkippedAndTheRestLoads) {
    const LevelDatabase db = Catalogues();
    // The counts are what remains after loading. The base level has 2 cars, 1 obstacle and 1 road
    // piece, so 1, 1, 1 means that one car was skipped.
    struct Case {
        std::function<void(json&)> change;
        std::string fragment;
        size_t cars, obstacles, movements;
    };
    // The message for x = 5 follows from the turned 3 x 9 car, which covers nine columns ending at
    // its position: 5 - 8 = -3, hence columns -3..5.
    const Case cases[] = {
        {[](json& l) { l["movableObjects"][1].erase("element"); },
         "movableObjects[1]: record skipped: element: missing (required)", 1, 1, 1},
        {[](json& l) { l["movableObjects"][1]["element"] = 3; },
         "element: 3 is not in the car catalogue (3 entries)", 1, 1, 1},
        {[](json& l) { l["movableObjects"][1]["element"] = "0"; }, "element: not a number", 1, 1, 1},
        {[](json& l) { l["movableObjects"][1]["angle"] = 45; }, "angle: must be 0, 90, 180 or 270", 1, 1, 1},
        {[](json& l) { l["movableObjects"][1]["position"]["x"] = "a"; }, "position.x: not a number", 1, 1, 1},
        {[](json& l) { l["movableObjects"][1]["isDefault"] = 1; }, "isDefault: not true or false", 1, 1, 1},
        {[](json& l) { l["movableObjects"][1]["position"]["x"] = 5; },
         "outside the lot: covers columns -3..5, rows 10..12 of a 12 x 16 lot", 1, 1, 1},
        {[](json& l) { l["movableObjects"][1]["position"]["y"] = 1e30; }, "outside the lot", 1, 1, 1},
        {[](json& l) {
             // This car covers columns 2..4 and rows 4..8, so it shares column 2, rows 4..6, with
             // car 0. The later record is the one skipped. Against an obstacle it is the car that
             // goes, as the next case shows.
             l["movableObjects"][1] = {{"element", 0}, {"position", {{"x", 2}, {"y", 4}}}};
         },
         "movableObjects[1]: record skipped: overlaps movableObjects[0]", 1, 1, 1},
        {[](json& l) { l["movableObjects"][0]["position"]["y"] = 0; },
         "movableObjects[0]: record skipped: overlaps obstacles[0]", 1, 1, 1},
        {[](json& l) {
             // Lies to the right of car 0, which ends at column 2, so the fraction in 3.2 is the
             // fault reported and not an overlap.
             l["movableObjects"][1] = {{"element", 0}, {"position", {{"x", 3.2}, {"y", 4}}}, {"isDefault", true}};
         },
         "does not sit on whole cells", 1, 1, 1},
        {[](json& l) { l["movableObjects"][1] = 17; }, "movableObjects[1]: record skipped: not an object", 1, 1,
         1},
        {[](json& l) { l["obstacles"][0]["element"] = 2; },
         "obstacles[0]: record skipped: element: 2 is not in the obstacle catalogue", 2, 0, 1},
        {[](json& l) { l["movements"][0]["positions"] = json::array(); },
         "movements[0]: record skipped: positions: needs at least one", 2, 1, 0},
        {[](json& l) { l["movements"][0]["positions"][0] = 5; },
         "movements[0]: record skipped: positions[0]: not an object", 2, 1, 0},
        {[](json& l) { l["movements"][0]["element"] = 1; }, "not in the road piece catalogue", 2, 1, 0},
        {[](json& l) { l["movements"][0]["positions"][0]["x"] = -1e20; },
         "movements[0]: record skipped: positions[0].x: must be from -10000 to 10000", 2, 1, 0},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const auto level = LevelLoader::ParseLevel(With(c.change).dump(), "skips.json", db);
        ASSERT_TRUE(level) << c.fragment;
        EXPECT_EQ(level->movableObjects.size(), c.cars) << c.fragment;
        EXPECT_EQ(level->obstacles.size(), c.obstacles) << c.fragment;
        EXPECT_EQ(level->movements.size(), c.movements) << c.fragment;
        // Exactly one warning: a skipped record must not set off further complaints about the rest
        // of the level.
        ASSERT_EQ(log.Count(LogLevel::Warning), 1) << c.fragment;
        const std::string& line = log.entries().back().text;
        // A match at position 0 means the line starts with the file name.
        EXPECT_EQ(line.rfind("skips.json: ", 0), 0u) << line;
        EXPECT_NE(line.find(c.fragment), std::string::npos) << line;
    }
}

namespace {

// A database in memory: its own text and the level files it names.
struct FakeFiles {
    std::map<std::string, std::string> files;

    // The returned function holds a pointer to this object, so the FakeFiles must outlive it. A
    // missing name is reported through the error text together with an empty result, and the
    // loader repeats that text in its own log line.
    LevelFileReader Reader() const {
        return [this](const std::string& name, std::string& error) -> std::optional<std::string> {
            const auto it = files.find(name);
            if (it == files.end()) {
                error = name + ": cannot open (No such file or directory)";
                return std::nullopt;
            }
            return it->second;
        };
    }
};

// Each inner list is one group, that is, the variants of one level. An empty list gives a group
// with no levels, which one of the refusal cases uses.
json DatabaseJson(std::vector<std::vector<std::string>> mainGroups,
                  std::vector<std::vector<std::string>> challenge = {}) {
    json db = json::parse(kCatalogues);
    auto groups = [](const std::vector<std::vector<std::string>>& lists) {
        json array = json::array();
        for (const auto& names : lists) array.push_back({{"levels", names}});
        return array;
    };
    db["LevelTap"] = groups(mainGroups);
    db["ChallengeLevelTap"] = groups(challenge);
    return db;
}

// The two good files differ in their step limit, 12 against 30, so a test can tell which one was
// loaded. The third is cut off in the middle of an object.
FakeFiles Levels() {
    FakeFiles f;
    f.files["a.json"] = BaseLevel().dump();
    f.files["b.json"] = With([](json& l) { l["maxStepRemain"] = 30; }).dump();
    f.files["broken.json"] = "{\"size\": {";
    return f;
}

}  // namespace

TEST(LevelLoader, DatabaseLoadsGroupsChallengesAndCatalogues) {
    const FakeFiles files = Levels();
    LogCapture log;
    const auto db = LevelLoader::ParseDatabase(
        DatabaseJson({{"a.json", "b.json"}, {"a.json"}, {"b.json"}, {"a.json"}}, {{"b.json"}, {"a.json"}}).dump(),
        "database.json", files.Reader());
    ASSERT_TRUE(db);
    EXPECT_EQ(log.entries().size(), 0u);
    // Counts groups and not variants: five main levels are listed here, but in four groups.
    EXPECT_EQ(db->LevelsCount(), 4);
    EXPECT_EQ(db->LevelTap[0].levels.size(), 2u);
    EXPECT_EQ(db->LevelTap[0].levels[1].maxStepRemain, 30);
    EXPECT_EQ(db->ChallengeLevelsCount(), 2);
    EXPECT_EQ(db->MovableObjectsCount(), 3);
    EXPECT_EQ(db->ObstaclesCount(), 2);
    EXPECT_EQ(db->MovementsCount(), 1);
    EXPECT_EQ(db->GetCameraFOV(1), 55);
    // Looked up by position in the catalogue, although this entry's shopIndex is 6.
    const Obstacle& gate = *db->GetObstacle(1);
    EXPECT_TRUE(gate.isMoving);
    ASSERT_EQ(gate.movementData.size(), 2u);
    EXPECT_FALSE(gate.movementData[0].IsSnteractable());
    EXPECT_TRUE(gate.movementData[1].isInteractable);
    // The same definition as in the catalogue, not an equal one made for the level.
    EXPECT_EQ(gate.movementData[0].position, Vector3(0, -1, 0));
    // Levels share the database's definitions.
    EXPECT_EQ(db->LevelTap[0].levels[0].movableObjects[0].element, db->movableObjects[0]);
}

TEST(LevelLoader, BrokenDatabasesAreRefusedAndBadVariantsDropped) {
    const FakeFiles files = Levels();
    const std::vector<std::string> four[] = {{"a.json"}, {"a.json"}, {"a.json"}, {"a.json"}};
    struct Case {
        json database;
        bool loads;
        std::string fragment;
    };
    // A group that is left without a level refuses the whole database, while one that still has a
    // level only loses the bad variant. Names that leave the folder or start at the root are
    // dropped in the same way.
    const Case cases[] = {
        {DatabaseJson({{"a.json"}, {"a.json"}, {"a.json"}}), false,
         "database refused: LevelTap: needs at least 4 main level groups, has 3"},
        {DatabaseJson({{"a.json"}, {}, {"a.json"}, {"a.json"}}), false,
         "database refused: LevelTap[1]: none of its 0 levels could be loaded"},
        {DatabaseJson({{"a.json"}, {"broken.json"}, {"a.json"}, {"a.json"}}), false,
         "LevelTap[1]: none of its 1 levels"},
        {DatabaseJson({{"a.json"}, {"a.json"}, {"a.json"}, {"a.json"}}, {{"missing.json"}}), false,
         "ChallengeLevelTap[0]: none of its 1 levels"},
        {DatabaseJson({{"a.json", "broken.json"}, {"a.json"}, {"a.json"}, {"a.json"}}), true,
         "LevelTap[0].levels[1]: level dropped: \"broken.json\" could not be loaded"},
        {DatabaseJson({{"a.json", "../a.json"}, {"a.json"}, {"a.json"}, {"a.json"}}), true,
         "LevelTap[0].levels[1]: level dropped: not a relative file name"},
        {DatabaseJson({{"a.json", "/etc/passwd"}, {"a.json"}, {"a.json"}, {"a.json"}}), true,
         "not a relative file name"},
        {DatabaseJson({{"a.json", "missing.json"}, {"a.json"}, {"a.json"}, {"a.json"}}), true,
         "level dropped: missing.json: cannot open"},
        {[&] {
             // Built in a lambda that is called on the spot, so a valid database can be damaged in
             // one place inside the table.
             json d = DatabaseJson({{"a.json"}, {"a.json"}, {"a.json"}, {"a.json"}});
             d.erase("LevelTap");
             return d;
         }(),
         false, "LevelTap: missing (required)"},
        {[&] {
             json d = DatabaseJson({{"a.json"}, {"a.json"}, {"a.json"}, {"a.json"}});
             d["LevelTap"][2] = 4;
             return d;
         }(),
         false, "LevelTap[2]: not an object with levels"},
        {[&] {
             json d = DatabaseJson({{"a.json"}, {"a.json"}, {"a.json"}, {"a.json"}});
             // Faults in the catalogues refuse the database instead of skipping the entry. Levels
             // refer to entries by position, so leaving one out would shift those after it.
             d["movableObjects"][1].erase("shopIndex");
             return d;
         }(),
         false, "movableObjects[1].shopIndex: missing (required)"},
        {[&] {
             json d = DatabaseJson({{"a.json"}, {"a.json"}, {"a.json"}, {"a.json"}});
             d["obstacles"][0]["fieldElement"]["size"]["x"] = 0;
             return d;
         }(),
         false, "obstacles[0].fieldElement.size: each side"},
        {[&] {
             json d = DatabaseJson({{"a.json"}, {"a.json"}, {"a.json"}, {"a.json"}});
             // The code is a whole number but names no easing; the tuning test accepts 29.
             d["obstacles"][1]["movementData"][0]["easeFunction"] = 31;
             return d;
         }(),
         false, "obstacles[1].movementData[0]: easeFunction: no easing has code 31"},
        {[&] {
             json d = DatabaseJson({{"a.json"}, {"a.json"}, {"a.json"}, {"a.json"}});
             d["cameraFOVs"][1] = "wide";
             return d;
         }(),
         false, "cameraFOVs[1]: not a whole number of degrees"},
        {[&] {
             json d = DatabaseJson({{"a.json"}, {"a.json"}, {"a.json"}, {"a.json"}});
             d["movableObjects"][0]["generatorPR"] = 1e30;
             return d;
         }(),
         false, "movableObjects[0].generatorPR: must be from 0 to 1000"},
        {[&] {
             json d = DatabaseJson({{"a.json"}, {"a.json"}, {"a.json"}, {"a.json"}});
             d["obstacles"][0]["fieldElement"]["verticalOffset"] = -3;
             return d;
         }(),
         false, "obstacles[0].fieldElement.verticalOffset: must be from 0 to 1000"},
        {[&] {
             json d = DatabaseJson({{"a.json"}, {"a.json"}, {"a.json"}, {"a.json"}});
             d["obstacles"][1]["movementData"][0]["duration"] = 1e9;
             return d;
         }(),
         false, "obstacles[1].movementData[0]: duration: must be from 0 to 60"},
        {[&] {
             json d = DatabaseJson({{"a.json"}, {"a.json"}, {"a.json"}, {"a.json"}});
             d["obstacles"][1]["movementData"][1]["position"]["y"] = -3e38;
             return d;
         }(),
         false, "obstacles[1].movementData[1]: position.y: must be from -10000 to 10000"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const auto db = LevelLoader::ParseDatabase(c.database.dump(), "database.json", files.Reader());
        EXPECT_EQ(db.has_value(), c.loads) << c.fragment;
        bool found = false;
        // The whole log is searched, because a broken level file also logs errors of its own. A
        // match needs the error level, the database's name at the start and the fragment, all on
        // one line.
        for (const LogEntry& e : log.entries()) {
            found = found || (e.level == LogLevel::Error && e.text.rfind("database.json: ", 0) == 0 &&
                              e.text.find(c.fragment) != std::string::npos);
        }
        EXPECT_TRUE(found) << c.fragment << "\nlast: " << (log.entries().empty() ? "" : log.entries().back().text);
    }
    LogCapture log;
    // Text that is not JSON at all must give an empty result and a log line that still names the
    // file.
    EXPECT_FALSE(LevelLoader::ParseDatabase("nope", "database.json", files.Reader()));
    EXPECT_TRUE(log.ContainsFragment("database.json: database refused: invalid JSON"));
}

TEST(LevelLoader, ReadsFilesFromTheDatabaseFolder) {
    LogCapture log;
    // Neither path exists, so this covers only the failing read: no value comes back and the log
    // names the path that was asked for.
    EXPECT_FALSE(LevelLoader::LoadDatabase("/nonexistent/database.json"));
    EXPECT_TRUE(log.ContainsFragment("/nonexistent/database.json"));
    EXPECT_FALSE(LevelLoader::LoadLevel("/nonexistent/level.json", Catalogues()));
    EXPECT_TRUE(log.ContainsFragment("/nonexistent/level.json"));
}

TEST(LevelLoader, TuningFile) {
    const auto config = LevelLoader::ParseGameConfigurations(
        R"({"maxSpeed": 40, "acceleration": 80, "collisionData": [{"easeFunction": 2, "duration": 0.1, "offset": 7},
            {"easeFunction": 29, "duration": 0.3, "offset": 0}]})",
        "tuning.json");
    ASSERT_TRUE(config);
    EXPECT_FLOAT_EQ(config->MaxSpeed(), 40);
    ASSERT_EQ(config->CollisionData().size(), 2u);
    EXPECT_EQ(config->CollisionData()[1].easeFunction, 29);
    EXPECT_FLOAT_EQ(config->CollisionData()[0].offset, 7);

    // The first case is refused for its missing offset and not for its missing easeFunction, so
    // the easing may be left out. A duration of 0 lies within the range 0 to 60 but has a check of
    // its own, as it must be above zero.
    const std::pair<const char*, const char*> broken[] = {
        {R"({"collisionData": [{"duration": 0.1}]})", "collisionData[0]: offset: missing"},
        {R"({"collisionData": [{"easeFunction": 40, "duration": 0.1, "offset": 1}]})",
         "collisionData[0]: easeFunction: no easing has code 40"},
        {R"({"collisionData": [{"duration": 0, "offset": 1}]})",
         "collisionData[0]: duration: must be above 0, got 0"},
        {R"({"maxSpeed": "fast"})", "maxSpeed: not a number"},
        {R"({"collisionData": [{"duration": 1e9, "offset": 1}]})",
         "collisionData[0]: duration: must be from 0 to 60"},
        {R"({"collisionData": [{"duration": 0.1, "offset": 3e38}]})",
         "collisionData[0]: offset: must be from -90 to 90"},
        {R"({"acceleration": -5})", "acceleration: must be from 0 to 1e+06"},
        {"[]", "not a JSON object"},
    };
    for (const auto& [text, fragment] : broken) {
        LogCapture log;
        EXPECT_FALSE(LevelLoader::ParseGameConfigurations(text, "tuning.json")) << fragment;
        EXPECT_TRUE(log.ContainsFragment(std::string("tuning.json: tuning refused: ") + fragment))
            << (log.entries().empty() ? "" : log.entries().back().text);
    }
}

TEST(LevelLoader, LevelNamesStayInsideTheDatabaseFolder) {
    // Subfolders are allowed, and two dots inside a name are harmless because they do not form a
    // path step of their own.
    for (const char* good : {"a.json", "main/m0_v0.json", "x..y.json"})
        EXPECT_TRUE(LevelLoader::IsSafeLevelName(good)) << good;
    // An empty name, absolute paths, steps up to a parent (also in the middle of a path), drive
    // letters and backslashes are refused.
    for (const char* bad : {"", "/abs.json", "../up.json", "main/../../up.json", "c:\\x.json", "a\\b.json"}) {
        EXPECT_FALSE(LevelLoader::IsSafeLevelName(bad)) << bad;
    }
}

// Each of these crashed the reader that described the refused value, one stack frame per bracket.
TEST(LevelLoader, DeeplyNestedFilesAreRefusedNamingTheFile) {
    // The brackets balance, so the text is valid JSON and its depth is the only thing to refuse.
    // At 50000 levels it is far beyond the limit of 64.
    const std::string deep = std::string(50000, '[') + std::string(50000, ']');
    const LevelDatabase db = Catalogues();
    FakeFiles files = Levels();
    files.files["deep.json"] = deep;
    // The deep file is the only level of its group, so the database fails as well. The line
    // checked is the level's own, which names deep.json and not db.json.
    const std::string database = DatabaseJson({{"a.json"}, {"deep.json"}, {"a.json"}, {"a.json"}}).dump();
    struct Case {
        // Wraps the different parsers behind one signature. The lambdas refer to the local texts
        // and run inside the loop below, while those are still alive.
        std::function<bool()> loads;
        std::string line;  // the start of the error line
    };
    const Case cases[] = {
        {[&] { return LevelLoader::ParseLevel(deep, "level.json", db).has_value(); },
         "level.json: level refused: "},
        {[&] { return LevelLoader::ParseLevel("{\"size\": " + deep + "}", "level.json", db).has_value(); },
         "level.json: level refused: "},
        {[&] {
             // The depth sits inside a single car record, yet the level as a whole is refused
             // where an ordinary fault would only skip the record.
             const std::string car = "{\"element\": " + deep + ", \"position\": {\"x\": 0, \"y\": 0}}";
             return LevelLoader::ParseLevel("{\"movableObjects\": [" + car + "]}", "level.json", db).has_value();
         },
         "level.json: level refused: "},
        {[&] { return LevelLoader::ParseCatalogues("{\"movableObjects\": " + deep + "}", "db.json").has_value(); },
         "db.json: database refused: "},
        {[&] { return LevelLoader::ParseDatabase(database, "db.json", files.Reader()).has_value(); },
         "deep.json: level refused: "},
        {[&] {
             // The limit covers the tuning parsers too, here with the nesting inside an array that
             // is itself expected.
             return LevelLoader::ParseGameConfigurations("{\"collisionData\": [" + deep + "]}", "tuning.json")
                 .has_value();
         },
         "tuning.json: tuning refused: "},
        {[&] { return CarTuning::Parse("{\"maxSpeed\": " + deep + "}", "cars.json").has_value(); },
         "cars.json: car tuning refused: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        LogCapture log;
        EXPECT_FALSE(c.loads());
        // The expected text is joined from the case's opening and the shared message, so the
        // reason must follow directly after the file name and the kind of refusal.
        EXPECT_TRUE(log.ContainsFragment(c.line + "arrays and objects nested more than 64 deep"))
            << (log.entries().empty() ? "" : log.entries().front().text);
    }
}
