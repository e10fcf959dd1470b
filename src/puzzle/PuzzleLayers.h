#pragma once
// The physics layers of the play field and the collision rules between them:
//   8 "Clearance"  probes the size of each car, seen only by the moving obstacles' clearance test;
//   9 "Obstacle"   obstacles (cars recognise them by the number);
//  10              world-space buttons (the canvas names it);
//  11 "Movable"    cars; 12 "Hyaline" transparent cars, which cars on "Movable" drive through.
// Setup runs when the game scene is built, after any reset of the physics settings.

class PuzzleLayers {
public:
    static constexpr int kClearance = 8;
    static constexpr int kObstacle = 9;
    static constexpr int kWorldSpaceButton = 10;
    static constexpr int kMovable = 11;
    static constexpr int kHyaline = 12;

    static void Setup();
};
