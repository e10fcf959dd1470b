#pragma once
// A model made in code, uploaded once and stamped out as GameObject trees: every copy of a car or obstacle
// template shares its meshes (and so its instanced batch). A part becomes a child object named after it,
// posed as the model says, with a MeshRenderer when it has geometry.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "art/Model.h"

class GameObject;
class Material;
class Mesh;
class Transform;

class ModelPrefab {
public:
    using MaterialFor = std::function<std::shared_ptr<Material>(const std::string& part)>;

    ModelPrefab() = default;
    ModelPrefab(const Model& model, const std::string& name);

    // The parts under `root`, in model order; returns the part objects by index.
    std::vector<GameObject*> Build(Transform& root, const MaterialFor& material) const;

private:
    struct Part {
        std::string name;
        int parent;
        Vector3 position, euler;
        std::shared_ptr<Mesh> mesh;
    };
    std::vector<Part> parts_;
};
