// Fuzzes the preference store with hostile stored bytes (the prefs.json file, or the web build's
// localStorage blob). Beyond "never crash", what the store promises: bytes it cannot understand are set aside
// before anything is written over them, and what it writes back it reads again in full, unchanged.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Storage.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// One blob in memory; `setAside` tells whether the store refused the bytes it was given.
class MemoryStorage final : public Storage {
public:
    explicit MemoryStorage(std::string bytes) : bytes_(std::move(bytes)) {}

    std::string Describe() const override { return "memory"; }
    StorageRead Load() override { return {StorageRead::Status::Ok, bytes_, ""}; }
    bool Save(std::string_view bytes, std::string&) override {
        bytes_ = bytes;
        return true;
    }
    bool SetAside(std::string& where, std::string&) override {
        setAside = true;
        where = "memory.corrupt";
        return true;
    }

    const std::string& bytes() const { return bytes_; }
    bool setAside = false;

private:
    std::string bytes_;
};

constexpr const char* kMarker = "fuzz.marker";

// A change, so that the next Save writes.
void Touch() {
    if (Prefs::HasKey(kMarker))
        Prefs::DeleteKey(kMarker);
    else
        Prefs::SetInt(kMarker, 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto hostile = std::make_unique<MemoryStorage>(std::string(reinterpret_cast<const char*>(data), size));
    const MemoryStorage& first = *hostile;
    Prefs::Open(std::move(hostile));
    Touch();
    Require(Prefs::Save());
    const std::string written = first.bytes();

    auto rewritten = std::make_unique<MemoryStorage>(written);
    const MemoryStorage& second = *rewritten;
    Prefs::Open(std::move(rewritten));
    Require(!second.setAside);
    Touch();
    Touch();
    Require(Prefs::Save());
    Require(second.bytes() == written);
    Prefs::OpenMemory();
    return 0;
}
