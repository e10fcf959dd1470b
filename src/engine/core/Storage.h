#pragma once
// Where the preference store keeps its bytes. A backend stores one blob as a whole: the store is small, and
// replacing it in one step is what makes a write all-or-nothing. Native builds use FileStorage; the web build
// keeps the blob in the browser's localStorage behind the same interface.

#include <cstddef>
#include <string>
#include <string_view>

struct StorageRead {
    enum class Status { Ok, Missing, Failed };
    Status status = Status::Missing;
    std::string bytes;
    // Why a Failed read failed, in words fit for the log.
    std::string error;
};

class Storage {
public:
    // Larger blobs are neither written nor read: a hostile or runaway file must not exhaust memory.
    static constexpr std::size_t kMaxBytes = 16u << 20;

    virtual ~Storage() = default;

    // Where the bytes live, for log lines (a path, a localStorage key).
    virtual std::string Describe() const = 0;
    virtual StorageRead Load() = 0;
    // Replaces the stored blob: afterwards the old or the new blob is there in full, whatever happens midway.
    virtual bool Save(std::string_view bytes, std::string& error) = 0;
    // Moves the stored blob out of the way (without reading it), so a later Save cannot overwrite bytes that
    // could not be understood. Sets `where` to the new place.
    virtual bool SetAside(std::string& where, std::string& error) = 0;
};
