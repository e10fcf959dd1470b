#pragma once
// The colours of an environment skin: lot, roads, scenery, obstacles and coin, plus the lighting the skin is
// meant to be seen under (the scene assembly sets the camera's clear colour and the sun from it). Obstacles
// and scenery are coloured per vertex from these swatches; only cars go through palette textures
// (CarPalette.h).

#include "engine/core/Math.h"

enum class EnvironmentSkin { Day = 0, Dusk = 1 };
inline constexpr int kEnvironmentSkinCount = 2;

struct EnvironmentPalette {
    // Lighting, balanced for a lit face = ambient + sun × intensity × cos: about 1 on a roof in the sun,
    // about half in shadow.
    Color sky;  // the camera's clear colour
    Color sun;
    float sunIntensity;
    Vector3 sunDirection;  // the way the light travels (pointing down into the scene)
    Color ambientSky, ambientGround;
    // Ground and roads.
    Color grass, grassDark, soil, asphalt, lotAsphalt, lotLine, roadLine, roadArrow, kerb, kerbTop, sidewalk;
    // Scenery.
    Color trunk, leaves[3], walls[4], roofs[2], windowDay, windowLit, door, lampPost, lampGlow;
    // Obstacles.
    Color bollard, bollardBand, concrete, concreteDark, hazardA, hazardB, hydrant, hydrantCap, mailbox,
        mailboxTrim, mailboxEmblem, cone, coneBand, binBody, binLid, metal, rubber;
    // Coins.
    Color gold, goldRim, goldDark;
};

namespace EnvironmentPalettes {

const EnvironmentPalette& For(EnvironmentSkin skin);
const char* Name(EnvironmentSkin skin);

}  // namespace EnvironmentPalettes
