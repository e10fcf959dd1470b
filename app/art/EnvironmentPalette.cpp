/*
 * Holds the colour and lighting values of the two environment skins and hands them out by
 * reference. Day writes each field of the palette, while Dusk starts from a copy of Day and
 * overwrites what changes, so Dusk depends on Day being complete. For builds both sets on its
 * first call and afterwards picks between them; the sets are constant and live until the program
 * ends, so callers may keep the reference.
 */
#include "art/EnvironmentPalette.h"

#include "art/ColorTools.h"

namespace {

using ColorTools::Rgb;

EnvironmentPalette Day() {
    // The empty braces value-initialise the struct, so a plain float such as sunIntensity would
    // start at zero rather than garbage if its assignment were dropped.
    EnvironmentPalette p{};
    p.sky = Rgb(0x9ED9F5);
    p.sun = Rgb(0xFFF4E0);
    p.sunIntensity = 0.62f;
    // Normalised because the cosine in the lighting balance needs a unit vector. Its y becomes
    // about -0.87, so a flat roof gets 0.62 × 0.87 = 0.54 of sun; with 0.52 of red from ambientSky
    // that makes about 1.06.
    p.sunDirection = glm::normalize(Vector3(-0.35f, -1.0f, 0.45f));
    p.ambientSky = Color(0.52f, 0.56f, 0.64f, 1.0f);
    p.ambientGround = Color(0.34f, 0.33f, 0.33f, 1.0f);
    p.grass = Rgb(0x86D16E);
    p.grassDark = Rgb(0x6DBA5A);
    p.soil = Rgb(0xB08A5E);
    p.asphalt = Rgb(0x5D6675);
    p.lotAsphalt = Rgb(0x6E7887);
    p.lotLine = Rgb(0xF2F5F8);
    p.roadLine = Rgb(0xFFFFFF);
    p.roadArrow = Rgb(0xF7F3E8);
    p.kerb = Rgb(0xC9CED6);
    p.kerbTop = Rgb(0xF1C84B);
    p.sidewalk = Rgb(0xD9D4CB);
    p.trunk = Rgb(0x8B5E3C);
    p.leaves[0] = Rgb(0x4CB85C);
    p.leaves[1] = Rgb(0x3FA34D);
    p.leaves[2] = Rgb(0x7CCB4F);
    p.walls[0] = Rgb(0xF6E7C8);
    p.walls[1] = Rgb(0xA9D6E5);
    p.walls[2] = Rgb(0xF4B6A6);
    p.walls[3] = Rgb(0xE9ECEF);
    p.roofs[0] = Rgb(0xE07A5F);
    p.roofs[1] = Rgb(0x6C7A89);
    p.windowDay = Rgb(0x7FB8D8);
    p.windowLit = Rgb(0xCFE8F5);
    p.door = Rgb(0x8D6346);
    p.lampPost = Rgb(0x515A66);
    p.lampGlow = Rgb(0xF5F1DC);
    p.bollard = Rgb(0xFFC93C);
    p.bollardBand = Rgb(0x2F3338);
    p.concrete = Rgb(0xD3D0CA);
    p.concreteDark = Rgb(0xA9A59E);
    p.hazardA = Rgb(0xE63946);
    p.hazardB = Rgb(0xFFFFFF);
    p.hydrant = Rgb(0xE63946);
    p.hydrantCap = Rgb(0xE4E7EB);
    p.mailbox = Rgb(0x2E9E5B);
    p.mailboxTrim = Rgb(0x1F6E40);
    p.mailboxEmblem = Rgb(0xFFD23F);
    p.cone = Rgb(0xFF7A1A);
    p.coneBand = Rgb(0xFFFFFF);
    p.binBody = Rgb(0x3FA34D);
    p.binLid = Rgb(0x2B7A3A);
    p.metal = Rgb(0x8E98A5);
    p.rubber = Rgb(0x2A2B30);
    p.gold = Rgb(0xFFC928);
    p.goldRim = Rgb(0xF5A623);
    p.goldDark = Rgb(0xD98A0F);
    return p;
}

// Golden hour turning to evening: warm low sun, violet shadows, lit windows and lamps.
EnvironmentPalette Dusk() {
    // The three coin golds are not overwritten below, so coins keep their day colours. A field
    // added only to Day shows up here unchanged as well.
    EnvironmentPalette p = Day();
    p.sky = Rgb(0xF3A47B);
    p.sun = Rgb(0xFFC08A);
    p.sunIntensity = 0.75f;
    // The light now travels towards +x, against -x by day, and lower: y is about -0.55, so a flat
    // roof gets 0.75 × 0.55 = 0.41 of sun.
    p.sunDirection = glm::normalize(Vector3(0.75f, -0.55f, 0.35f));
    p.ambientSky = Color(0.44f, 0.40f, 0.56f, 1.0f);
    p.ambientGround = Color(0.30f, 0.25f, 0.30f, 1.0f);
    p.grass = Rgb(0x5E9E68);
    p.grassDark = Rgb(0x4C855A);
    p.soil = Rgb(0x8A6A55);
    p.asphalt = Rgb(0x464B5E);
    p.lotAsphalt = Rgb(0x565C70);
    p.lotLine = Rgb(0xF5E6C8);
    p.roadLine = Rgb(0xF5E6C8);
    p.roadArrow = Rgb(0xF1DDB5);
    p.kerb = Rgb(0x9E9AAE);
    p.kerbTop = Rgb(0xE8A94A);
    p.sidewalk = Rgb(0xA9A0A8);
    p.trunk = Rgb(0x6E4A3A);
    p.leaves[0] = Rgb(0x3F8F5E);
    p.leaves[1] = Rgb(0x2F7553);
    p.leaves[2] = Rgb(0x6F9E4A);
    p.walls[0] = Rgb(0xC9A9A6);
    p.walls[1] = Rgb(0x7F8FB5);
    p.walls[2] = Rgb(0xB77F8A);
    p.walls[3] = Rgb(0xA7A3C2);
    p.roofs[0] = Rgb(0x8E4E5E);
    p.roofs[1] = Rgb(0x4A4E6A);
    p.windowDay = Rgb(0x4F5D85);
    p.windowLit = Rgb(0xFFD479);
    p.door = Rgb(0x5E4050);
    p.lampPost = Rgb(0x3B3F52);
    p.lampGlow = Rgb(0xFFE08A);
    p.bollard = Rgb(0xB9C1CC);
    p.bollardBand = Rgb(0xE63946);
    p.concrete = Rgb(0xA8A3AE);
    p.concreteDark = Rgb(0x817C8A);
    p.hazardA = Rgb(0xFF9F1C);
    p.hazardB = Rgb(0x2F3338);
    p.hydrant = Rgb(0xF2C14E);
    p.hydrantCap = Rgb(0x3F7CAC);
    p.mailbox = Rgb(0x2F5DA8);
    p.mailboxTrim = Rgb(0x1E3F75);
    p.mailboxEmblem = Rgb(0xF5F5F5);
    p.cone = Rgb(0xFF5E3A);
    p.coneBand = Rgb(0xF8F4E8);
    p.binBody = Rgb(0x5C6B8A);
    p.binLid = Rgb(0xE9A23B);
    p.metal = Rgb(0x737C8C);
    p.rubber = Rgb(0x22232A);
    return p;
}

}  // namespace

namespace EnvironmentPalettes {

const EnvironmentPalette& For(EnvironmentSkin skin) {
    // Function-local statics are built once, and C++ makes that first construction thread-safe.
    // Both are built whichever skin is asked for first.
    static const EnvironmentPalette day = Day();
    static const EnvironmentPalette dusk = Dusk();
    // A value other than Dusk falls back to day, as it does in Name.
    return skin == EnvironmentSkin::Dusk ? dusk : day;
}

const char* Name(EnvironmentSkin skin) { return skin == EnvironmentSkin::Dusk ? "dusk" : "day"; }

}  // namespace EnvironmentPalettes
