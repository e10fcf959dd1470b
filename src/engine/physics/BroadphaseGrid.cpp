/*
 * Keeps item bounds findable through hashed x/z cells, with a side list for very wide boxes. An
 * update stores the bounds, then leaves the item where it is, moves it, or rebuilds the whole
 * table. Removal walks the cell range saved at placement, so cell size and bucket count may change
 * only in a rebuild, which places everything again.
 */
#include "engine/physics/BroadphaseGrid.h"

#include <algorithm>
#include <bit>

namespace {

// Far enough for any world, small enough that cell ranges cannot overflow.
constexpr float kCellLimit = 1e15f;

std::int64_t CellOf(float coordinate, float inverseCellSize) {
    const float cell = std::clamp(coordinate * inverseCellSize, -kCellLimit, kCellLimit);
    const auto truncated = static_cast<std::int64_t>(cell);
    // The cast drops the fraction toward zero, so negative fractions need one step down: -0.5
    // truncates to 0 and becomes -1, while 2.7 stays 2.
    return cell < static_cast<float>(truncated) ? truncated - 1 : truncated;
}

bool Included(const Aabb& box) { return !box.IsEmpty() && box.IsFinite(); }

void EraseOne(std::vector<int>& list, int value) {
    const auto it = std::find(list.begin(), list.end(), value);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

}  // namespace

BroadphaseGrid::CellRange BroadphaseGrid::RangeOf(const Aabb& box) const {
    return {CellOf(box.min.x, inverseCellSize_), CellOf(box.min.z, inverseCellSize_),
            CellOf(box.max.x, inverseCellSize_), CellOf(box.max.z, inverseCellSize_)};
}

std::uint32_t BroadphaseGrid::BucketOf(std::int64_t x, std::int64_t z) const {
    const std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^
                            static_cast<std::uint64_t>(z) * 0xC2B2AE3D27D4EB4Full;
    // The mask picks a valid bucket only because the table size is a power of two.
    return static_cast<std::uint32_t>(h >> 32) & static_cast<std::uint32_t>(buckets_.size() - 1);
}

void BroadphaseGrid::NextStamp() {
    // Fresh items carry stamp 0. When the counter wraps to 0, all marks are cleared and counting
    // resumes at 1, so no old mark can match a new query.
    if (++stamp_ != 0) return;
    for (Item& it : items_) it.visitedBy = 0;
    stamp_ = 1;
}

void BroadphaseGrid::Update(int item, const Aabb& bounds) {
    if (item < 0) return;
    if (item >= static_cast<int>(items_.size())) items_.resize(item + 1);
    Item& it = items_[item];
    const bool was = it.placement != Placement::Absent;
    const bool is = Included(bounds);
    // Stored before the early return, so queries test the new box even when its cells stay the
    // same.
    it.bounds = is ? bounds : Aabb::Empty();
    if (was && is && RangeOf(bounds) == it.range) return;  // moved within its cells
    if (was) Unplace(item);
    count_ += static_cast<int>(is) - static_cast<int>(was);
    if (!is) return;
    // The first item finds no buckets and gets bit_ceil(20) = 32; the 17th makes 34 > 32 and grows
    // the table to 128.
    if (static_cast<std::size_t>(count_) * 2 > buckets_.size())
        Rehash();  // places every item, this one included
    else
        Place(item);
}

void BroadphaseGrid::Place(int item) {
    Item& it = items_[item];
    it.range = RangeOf(it.bounds);
    if (it.range.count() > kMaxCellsPerItem) {
        it.placement = Placement::Large;
        it.largeIndex = static_cast<int>(large_.size());
        large_.push_back(item);
        return;
    }
    it.placement = Placement::Cells;
    // Cells sharing a bucket add the item more than once; Unplace erases one entry per cell, which
    // balances this.
    ForEachBucket(it.range, [&](std::uint32_t bucket) { buckets_[bucket].push_back(item); });
}

void BroadphaseGrid::Unplace(int item) {
    Item& it = items_[item];
    if (it.placement == Placement::Large) {
        // The last large item takes over the vacated slot, so its index must be updated before the
        // list shrinks.
        items_[large_.back()].largeIndex = it.largeIndex;
        large_[it.largeIndex] = large_.back();
        large_.pop_back();
    } else if (it.placement == Placement::Cells) {
        ForEachBucket(it.range, [&](std::uint32_t bucket) { EraseOne(buckets_[bucket], item); });
    }
    it.placement = Placement::Absent;
    it.largeIndex = -1;
}

void BroadphaseGrid::Rehash() {
    std::vector<float> footprints;
    for (const Item& it : items_)
        if (Included(it.bounds))
            footprints.push_back(std::max(it.bounds.max.x - it.bounds.min.x, it.bounds.max.z - it.bounds.min.z));
    // Cells about one median footprint wide hold a handful of items each.
    const auto middle = footprints.begin() + footprints.size() / 2;
    // Update calls this only with at least one included item, so the middle element exists.
    std::nth_element(footprints.begin(), middle, footprints.end());
    cellSize_ = std::max(*middle, 1e-3f);
    inverseCellSize_ = 1.0f / cellSize_;
    buckets_.assign(std::bit_ceil(4 * footprints.size() + 16), {});
    large_.clear();
    for (int item = 0; item < static_cast<int>(items_.size()); ++item)
        if (Included(items_[item].bounds)) Place(item);
}
