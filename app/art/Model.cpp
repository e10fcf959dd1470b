/*
 * Finds parts by name and composes their poses up the parent chain, which Flatten uses to merge
 * all parts into one mesh.
 */
#include "art/Model.h"

#include "art/MeshOps.h"

int Model::Find(std::string_view name) const {
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (parts[i].name == name) return static_cast<int>(i);
    return -1;
}

const ModelPart* Model::Part(std::string_view name) const {
    const int index = Find(name);
    return index < 0 ? nullptr : &parts[static_cast<std::size_t>(index)];
}

// Each parent's pose is multiplied on the left, so the part's own pose acts on a point first. An
// index outside the list gives the identity.
Matrix4 Model::PartToModel(int index) const {
    Matrix4 m(1.0f);
    // Parents come before their children, so the walk up ends; a bad parent index ends it too.
    for (int guard = 0;
         index >= 0 && index < static_cast<int>(parts.size()) && guard <= static_cast<int>(parts.size());
         ++guard) {
        const ModelPart& part = parts[static_cast<std::size_t>(index)];
        m = MeshOps::Trs(part.localPosition, part.localEuler) * m;
        index = part.parent;
    }
    return m;
}

MeshData Model::Flatten() const {
    MeshData out;
    for (std::size_t i = 0; i < parts.size(); ++i)
        MeshOps::Append(out, MeshOps::Transformed(parts[i].mesh, PartToModel(static_cast<int>(i))));
    return out;
}
