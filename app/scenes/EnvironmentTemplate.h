#pragma once
// The environment template of an environment skin: the scenery around the lot as the environment controller
// lays it out, with what play needs beyond the looks.
//
// - Roads: top, right and bottom (the controller moves them) and the fixed left road. Each carries a trigger
//   over its lane along the lot's side, beginning 0.25 outside the lot's edge, so a car that drives off the
//   lot enters it while its centre is still inside the lot; the trigger's object is the car's `Road`. Each
//   road's end point lies on its lane kEndPointDistance along it, past what the camera shows of any shipped
//   lot: a leaving car drops out of view before it gets there (the e2e tests check the shipped levels).
//   Roads are four road pieces long: the widest views (the largest challenge lots) see a long way up the
//   left road, and the right road reaches the bottom corner of any lot the loader takes.
// - Kerbs under pivots that move them with the lot's sides (the controller sets their local positions).
// - "Floor": a wide solid box just under the ground that the win panel's coins land on (layer kFloorLayer,
//   which cars never meet), and "coinsGatherTrigger", the trigger tagged "CoinsGatherPoint" that collects
//   flying coins (layer kCoinLayer), parked far below the ground until the win panel moves it.
// - The world-space start panel (title and pulsing tap text) and win panel (perfect, coin counter, the x5
//   video button and the normal button, both clickable world-space buttons), lying over the lot.
// - The skin's lighting: the camera's clear colour, the sun and the ambient light follow the environment
//   that is alive, so a skin change relights the scene.

#include <functional>
#include <vector>

#include "art/EnvironmentPalette.h"
#include "engine/core/Template.h"

namespace EnvironmentTemplate {

inline constexpr int kRoadPieces = 4;
inline constexpr float kEndPointDistance = 340.0f;
// Physics layers of the coins and of the floor they land on (the puzzle's layers are 8..12).
inline constexpr int kCoinLayer = 13;
inline constexpr int kFloorLayer = 14;

Template Make(EnvironmentSkin skin);

// What every instance of a skin's template shares (the scenery's meshes, the lot's pattern, the world-space
// buttons' sprites), each made on first use and kept. A start can make them ahead, one piece at a time, so
// the first instance finds them made.
struct SharedPiece {
    const char* name;
    std::function<void(EnvironmentSkin skin)> make;
};
std::vector<SharedPiece> SharedPieces();

// Names the coin and floor layers and keeps them apart from cars, obstacles, clearance probes and the
// world-space buttons, and keeps the buttons apart from cars. Runs after PuzzleLayers::Setup.
void SetupLayers();

}  // namespace EnvironmentTemplate
