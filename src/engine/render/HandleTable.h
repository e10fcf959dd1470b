#pragma once
// The table behind a device's handles of one kind: slots that hold what the device keeps for each object (a GL
// name, a framebuffer pair). A slot is reused after its object is destroyed, under the next version, so a handle
// kept past its object's destruction finds nothing instead of a later object.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

template <typename Handle, typename Payload>
class HandleTable {
public:
    Handle Add(Payload payload) {
        std::uint32_t slot = 0;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            slot = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& s = slots_[slot];
        s.payload = payload;
        s.used = true;
        return Handle{slot, s.version};
    }

    // What the device keeps for a live handle; null for no handle, a destroyed object or a foreign handle.
    const Payload* Find(Handle handle) const {
        if (!handle || handle.slot >= slots_.size()) return nullptr;
        const Slot& s = slots_[handle.slot];
        return s.used && s.version == handle.version ? &s.payload : nullptr;
    }

    // Empties the handle's slot and gives back what it held; nothing for a handle that is not live.
    std::optional<Payload> Remove(Handle handle) {
        if (!Find(handle)) return std::nullopt;
        Slot& s = slots_[handle.slot];
        s.used = false;
        ++s.version;
        free_.push_back(handle.slot);
        return s.payload;
    }

    // Live objects.
    std::size_t Count() const { return slots_.size() - 1 - free_.size(); }

    template <typename Visit>
    void ForEach(Visit visit) const {
        for (const Slot& s : slots_)
            if (s.used) visit(s.payload);
    }

private:
    struct Slot {
        Payload payload{};
        std::uint32_t version = 1;
        bool used = false;
    };
    // Slot 0 is never handed out: a zero handle means "no object".
    std::vector<Slot> slots_ = std::vector<Slot>(1);
    std::vector<std::uint32_t> free_;
};

// The bytes each live object of one kind holds, by the slot of its handle, and their sum: what a device reports
// of its memory (RenderDevice::objectCounts), whatever the driver keeps besides.
class SlotBytes {
public:
    template <typename Handle>
    void Set(Handle handle, std::size_t bytes) {
        if (!handle) return;
        if (handle.slot >= bytes_.size()) bytes_.resize(handle.slot + 1, 0);
        total_ += bytes;
        total_ -= bytes_[handle.slot];
        bytes_[handle.slot] = bytes;
    }
    template <typename Handle>
    void Clear(Handle handle) {
        Set(handle, 0);
    }
    std::size_t total() const { return total_; }

private:
    std::vector<std::size_t> bytes_;
    std::size_t total_ = 0;
};
