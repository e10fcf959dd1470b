/*
 * Checks a mesh in two stages and collects readable messages. The first stage looks at array
 * lengths and index ranges and returns early on a fault, because the second reads positions and
 * normals through those indices. The second walks the triangles once, testing normals, tallying
 * directed edges and joining triangles that share an edge, then sums a signed volume for each
 * joined group.
 */
#include "MeshChecks.h"

#include <cmath>
#include <map>
#include <numeric>
#include <sstream>
#include <tuple>

namespace {

using Key = std::tuple<long long, long long, long long>;

// Vertices are matched by position, not index, since flat-shaded faces repeat their corners.
// Rounding to steps of 0.0001 absorbs float noise: 0.50001 and 0.5 both become 5000.
Key Quantise(Vector3 p) {
    const float q = 1e4f;
    return {std::llround(p.x * q), std::llround(p.y * q), std::llround(p.z * q)};
}

std::string Where(std::size_t triangle) { return "triangle " + std::to_string(triangle); }

// Returns the root of a triangle's group. Each step points the entry at its grandparent, which
// shortens the chain for later lookups.
int Find(std::vector<int>& parent, int i) {
    while (parent[static_cast<std::size_t>(i)] != i)
        i = parent[static_cast<std::size_t>(i)] =
            parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(i)])];
    return i;
}

}  // namespace

std::vector<std::string> MeshProblems(const MeshData& mesh) {
    std::vector<std::string> problems;
    auto report = [&](std::string text) {
        // Keeps the first 12 messages, so one systematic fault does not flood the test output.
        if (problems.size() < 12) problems.push_back(std::move(text));
    };
    const std::size_t n = mesh.positions.size();
    if (mesh.normals.size() != n || mesh.colors.size() != n || mesh.uvs.size() != n)
        report("attribute arrays differ in length");
    if (mesh.indices.size() % 3 != 0) report("index count is not a multiple of 3");
    if (mesh.indices.empty()) report("no triangles");
    for (std::uint32_t i : mesh.indices)
        if (i >= n) {
            report("index out of range: " + std::to_string(i));
            return problems;
        }
    if (!problems.empty()) return problems;

    const std::size_t triangles = mesh.triangleCount();
    std::map<std::pair<Key, Key>, int> directed;  // edge → (count a→b) − (count b→a), keyed with a < b
    std::vector<int> parent(triangles);
    std::iota(parent.begin(), parent.end(), 0);
    std::map<std::pair<Key, Key>, int> firstTriangleOfEdge;
    for (std::size_t t = 0; t < triangles; ++t) {
        const std::uint32_t* tri = &mesh.indices[t * 3];
        const Vector3 a = mesh.positions[tri[0]], b = mesh.positions[tri[1]], c = mesh.positions[tri[2]];
        const Vector3 cross = glm::cross(b - a, c - a);
        const float area2 = glm::length(cross);
        // The cross product's length is twice the area. Such a triangle is skipped before the
        // division below, so its edges are not tallied and it stays a group of its own.
        if (area2 < 1e-9f) {
            report(Where(t) + " is degenerate");
            continue;
        }
        const Vector3 face = cross / area2;
        for (int k = 0; k < 3; ++k) {
            const Vector3 normal = mesh.normals[tri[k]];
            if (std::fabs(glm::length(normal) - 1.0f) > 1e-3f)
                report(Where(t) + " has a normal that is not unit length");
            else if (glm::dot(normal, face) < 0.9f)
                report(Where(t) + " has a normal against its winding");
        }
        for (int k = 0; k < 3; ++k) {
            Key from = Quantise(mesh.positions[tri[k]]), to = Quantise(mesh.positions[tri[(k + 1) % 3]]);
            const bool forward = from < to;
            const auto key = forward ? std::make_pair(from, to) : std::make_pair(to, from);
            // One triangle running a→b adds 1 and its neighbour running b→a takes 1 away, so a
            // closed edge ends at 0. An open edge ends at ±1, and two triangles running the same
            // way at ±2.
            directed[key] += forward ? 1 : -1;
            // The first triangle on an edge is remembered, and later ones are merged into its
            // group.
            auto [it, added] = firstTriangleOfEdge.emplace(key, static_cast<int>(t));
            if (!added)
                parent[static_cast<std::size_t>(Find(parent, static_cast<int>(t)))] = Find(parent, it->second);
        }
    }
    int open = 0;
    for (const auto& [edge, balance] : directed) open += balance != 0 ? 1 : 0;
    if (open > 0) report(std::to_string(open) + " edges are open or wound against their neighbours");

    std::map<int, double> volume;  // per connected shell, relative to the mesh's first vertex
    const Vector3 origin = mesh.positions.front();
    for (std::size_t t = 0; t < triangles; ++t) {
        const std::uint32_t* tri = &mesh.indices[t * 3];
        const Vector3 a = mesh.positions[tri[0]] - origin, b = mesh.positions[tri[1]] - origin,
                      c = mesh.positions[tri[2]] - origin;
        // Signed volume of the tetrahedron from the origin to this triangle. Over a closed shell
        // the sum does not depend on the origin; one taken near the mesh keeps the float products
        // small.
        volume[Find(parent, static_cast<int>(t))] += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    int inward = 0;
    for (const auto& [shell, v] : volume) inward += v <= 0.0 ? 1 : 0;
    if (inward > 0) {
        std::ostringstream text;
        text << inward << " of " << volume.size() << " shells enclose no positive volume (wound inward)";
        report(text.str());
    }
    return problems;
}
