#pragma once
// A model made in code: a small tree of named parts, each a mesh in its own frame with a pose in its parent's
// frame. The tree maps one-to-one onto GameObjects (a part becomes a child object with a MeshRenderer), so
// the parts that the game animates on their own — a car's tilting body, an obstacle's lid — are parts here.
//
// Frames follow the engine: y up, +z forward, one unit = one grid cell, euler degrees applied z, x, y.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/MeshData.h"

struct ModelPart {
    std::string name;
    int parent = -1;  // index of the parent part; −1 hangs the part on the model's root
    Vector3 localPosition = Vector3(0.0f);
    Vector3 localEuler = Vector3(0.0f);
    MeshData mesh;  // in the part's own frame
};

struct Model {
    std::vector<ModelPart> parts;

    // Index of the first part with that name, or −1.
    int Find(std::string_view name) const;
    const ModelPart* Part(std::string_view name) const;
    // The part's frame expressed in the model root's frame (its pose composed with its parents').
    Matrix4 PartToModel(int index) const;
    // Every part's mesh placed in the model root's frame and merged: previews, bounds, tests.
    MeshData Flatten() const;
};
