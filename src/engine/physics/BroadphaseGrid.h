#pragma once
// The broadphase: a uniform grid over the ground plane (x and z), hashed into at least two buckets per item
// and kept up to date item by item, so a step costs in proportion to the colliders that moved, not to all of
// them. The cell size follows the median footprint, chosen again whenever the bucket table grows. A box that
// would cover many cells (a floor, a long road trigger) is kept on a short side list that every query visits,
// so it does not flood the buckets. Cells that share a bucket only cost extra bounds checks.

#include <cstdint>
#include <vector>

#include "engine/physics/OrientedBox.h"

class BroadphaseGrid {
public:
    // Puts the item (any non-negative index) at these bounds; empty or non-finite bounds take it out.
    void Update(int item, const Aabb& bounds);
    void Remove(int item) { Update(item, Aabb::Empty()); }
    void Clear() { *this = BroadphaseGrid(); }

    // Calls visit(item) once for each item whose bounds overlap the box (touching counts).
    template <typename Visit>
    void Query(const Aabb& box, Visit&& visit);

    // The item's bounds as last put; empty for an item not in the grid.
    const Aabb& bounds(int item) const {
        return item >= 0 && item < static_cast<int>(items_.size()) ? items_[item].bounds : kNoBounds;
    }
    int count() const { return count_; }
    float cellSize() const { return cellSize_; }
    // Items on the side list of large boxes.
    int largeCount() const { return static_cast<int>(large_.size()); }

    // A box covering more cells than this goes to the side list.
    static constexpr int kMaxCellsPerItem = 32;

private:
    struct CellRange {
        std::int64_t x0 = 0, z0 = 0, x1 = -1, z1 = -1;
        // Saturates rather than overflowing for boxes as wide as the float range.
        std::int64_t count() const {
            const std::int64_t width = x1 - x0 + 1, depth = z1 - z0 + 1;
            constexpr std::int64_t kSide = std::int64_t{1} << 31;
            return width > kSide || depth > kSide ? kSide * kSide : width * depth;
        }
        bool operator==(const CellRange&) const = default;
    };
    enum class Placement : std::uint8_t { Absent, Cells, Large };
    struct Item {
        Aabb bounds = Aabb::Empty();
        CellRange range;
        Placement placement = Placement::Absent;
        int largeIndex = -1;
        // The query that last visited this item, so an item spanning several cells is visited once.
        std::uint32_t visitedBy = 0;
    };

    CellRange RangeOf(const Aabb& box) const;
    std::uint32_t BucketOf(std::int64_t x, std::int64_t z) const;
    template <typename Each>
    void ForEachBucket(const CellRange& range, Each&& each) const;
    void Place(int item);
    void Unplace(int item);
    void Rehash();
    void NextStamp();

    static inline const Aabb kNoBounds = Aabb::Empty();

    std::vector<Item> items_;
    std::vector<std::vector<int>> buckets_;
    std::vector<int> large_;
    int count_ = 0;
    float cellSize_ = 1.0f;
    float inverseCellSize_ = 1.0f;
    std::uint32_t stamp_ = 0;
};

template <typename Each>
void BroadphaseGrid::ForEachBucket(const CellRange& range, Each&& each) const {
    for (std::int64_t z = range.z0; z <= range.z1; ++z)
        for (std::int64_t x = range.x0; x <= range.x1; ++x) each(BucketOf(x, z));
}

template <typename Visit>
void BroadphaseGrid::Query(const Aabb& box, Visit&& visit) {
    if (count_ == 0 || box.IsEmpty() || !box.IsFinite()) return;
    NextStamp();
    auto consider = [&](int item) {
        Item& it = items_[item];
        if (it.visitedBy == stamp_) return;
        it.visitedBy = stamp_;
        if (it.bounds.Overlaps(box)) visit(item);
    };
    for (int item : large_) consider(item);
    const CellRange range = RangeOf(box);
    if (range.count() > static_cast<std::int64_t>(buckets_.size())) {
        for (const std::vector<int>& bucket : buckets_)
            for (int item : bucket) consider(item);
        return;
    }
    ForEachBucket(range, [&](std::uint32_t bucket) {
        for (int item : buckets_[bucket]) consider(item);
    });
}
