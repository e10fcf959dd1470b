/*
 * Uploads a model's parts once in the constructor, then stamps out object trees that share those
 * meshes.
 */
#include "scenes/ModelPrefab.h"

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/DetailLevels.h"

ModelPrefab::ModelPrefab(const Model& model, const std::string& name) {
    for (const ModelPart& p : model.parts) {
        // A part without geometry keeps a null mesh and becomes a bare pivot object.
        std::shared_ptr<Mesh> mesh =
            p.mesh.positions.empty() ? nullptr : DetailLevels::CreateMesh(p.mesh, name + "/" + p.name);
        parts_.push_back({p.name, p.parent, p.localPosition, p.localEuler, std::move(mesh)});
    }
}

std::vector<GameObject*> ModelPrefab::Build(Transform& root, const MaterialFor& material) const {
    std::vector<GameObject*> objects;
    objects.reserve(parts_.size());
    for (const Part& p : parts_) {
        // A parent has to come earlier in the list; an index of -1, or one not built yet, puts the
        // part under the root.
        const bool nested = p.parent >= 0 && p.parent < static_cast<int>(objects.size());
        GameObject* part = GameObject::Create(p.name, nested ? &objects[p.parent]->transform() : &root);
        part->transform().localPosition(p.position);
        part->transform().localEulerAngles(p.euler);
        if (p.mesh) part->AddComponent<MeshRenderer>(p.mesh, material(p.name));
        objects.push_back(part);
    }
    return objects;
}
