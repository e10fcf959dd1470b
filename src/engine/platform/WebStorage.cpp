/*
 * Keeps one blob of bytes as a text value in the browser's localStorage, under the key given at
 * construction. Load, Save and SetAside each make one synchronous trip through Call, which runs
 * the script function, asks the size of the text it left and then takes that text. The text waits
 * in a single slot on Module, so each call's result has to be taken before the next call
 * overwrites it. Outcomes come back as small integers, and on failure the text is the reason,
 * which ends up in the caller's error.
 */
#ifdef __EMSCRIPTEN__

#include "engine/platform/WebStorage.h"

#include <emscripten/emscripten.h>

#include <utility>

namespace {

enum Operation { kLoad = 0, kSave = 1, kSetAside = 2 };
// The script compares and returns these as bare numbers, so the values here and the literals there
// must change together.
enum Outcome { kOk = 0, kMissing = 1, kFailed = 2 };

// With 100, the names tried run from key.corrupt and key.corrupt.1 up to key.corrupt.99.
constexpr int kMaxAsideCopies = 100;

// One call into localStorage. Its text result (the loaded blob, the set-aside key, or why it failed) waits on
// the JavaScript side as UTF-8 until le_storage_take copies it out (or, given null, drops it); the size comes
// first so a blob too large to hold is refused before any copy.
// clang-format off
EM_JS(int, le_storage_call, (int operation, const char* keyPtr, const char* dataPtr, int dataLength,
                             int maxAsideCopies), {
    const key = UTF8ToString(keyPtr);
    const finish = (outcome, text) => {
        Module["leStorageResult"] = new TextEncoder().encode(text);
        return outcome;
    };
    try {
        // Merely reading this property can throw when the browser blocks storage, so it sits
        // inside the try.
        const storage = window.localStorage;
        if (!storage) return finish(2, "this browser keeps no localStorage");
        if (operation == 0) {
            const value = storage.getItem(key);
            return value === null ? finish(1, "") : finish(0, value);
        }
        if (operation == 1) {
            const bytes = HEAPU8.subarray(dataPtr, dataPtr + dataLength);
            let text;
            try {
                // Without fatal, malformed bytes would silently become replacement characters and
                // the save would count as good.
                text = new TextDecoder("utf-8", {fatal: true}).decode(bytes);
            } catch (e) {
                return finish(2, "the bytes are not UTF-8 text, which localStorage cannot hold as they are");
            }
            storage.setItem(key, text);
            return finish(0, "");
        }
        const value = storage.getItem(key);
        if (value === null) return finish(2, "nothing is stored to set aside");
        for (let i = 0; i < maxAsideCopies; ++i) {
            const aside = key + ".corrupt" + (i ? "." + i : "");
            if (storage.getItem(aside) !== null) continue;
            // The copy is written before the original is removed: if the quota makes setItem
            // throw, the original is still under its key.
            storage.setItem(aside, value);
            storage.removeItem(key);
            return finish(0, aside);
        }
        return finish(2, maxAsideCopies + " set-aside copies exist already");
    } catch (e) {
        return finish(2, "the browser refused (" + e.name + ": " + e.message + ")");
    }
});

// The page tells the player, once a visit, that progress cannot be kept (a private window, a full quota); the
// game plays on with what it holds in memory.
EM_JS(void, le_storage_refused, (), {
    if (Module["onStorageRefused"] && !Module["storageRefusalTold"]) {
        // Set only when the page has a handler, so a refusal before one exists does not use up the
        // single notice.
        Module["storageRefusalTold"] = true;
        Module["onStorageRefused"]();
    }
});

EM_JS(double, le_storage_result_size, (), {
    return Module["leStorageResult"].length;
});

EM_JS(void, le_storage_take, (char* out), {
    if (out) HEAPU8.set(Module["leStorageResult"], out);
    Module["leStorageResult"] = null;
});
// clang-format on

int Call(Operation operation, const std::string& key, std::string_view data, std::string& result) {
    const int outcome =
        le_storage_call(operation, key.c_str(), data.data(), static_cast<int>(data.size()), kMaxAsideCopies);
    const double size = le_storage_result_size();
    if (size > static_cast<double>(Storage::kMaxBytes)) {
        le_storage_take(nullptr);
        result = std::to_string(static_cast<long long>(size)) + " bytes, more than a store can hold";
        return kFailed;
    }
    // The string gets its full length first, because the script writes straight into its buffer.
    result.assign(static_cast<std::size_t>(size), '\0');
    le_storage_take(result.data());
    return outcome;
}

}  // namespace

WebStorage::WebStorage(std::string key) : key_(std::move(key)) {}

StorageRead WebStorage::Load() {
    StorageRead read;
    std::string result;
    switch (Call(kLoad, key_, {}, result)) {
        case kOk:
            read.status = StorageRead::Status::Ok;
            read.bytes = std::move(result);
            break;
        case kMissing:
            read.status = StorageRead::Status::Missing;
            break;
        default:
            read.status = StorageRead::Status::Failed;
            read.error = Describe() + ": " + result;
    }
    return read;
}

bool WebStorage::Save(std::string_view bytes, std::string& error) {
    // Checked before Call, which narrows the size to int.
    if (bytes.size() > kMaxBytes) {
        error = Describe() + ": " + std::to_string(bytes.size()) + " bytes, more than a store can hold";
        return false;
    }
    std::string result;
    if (Call(kSave, key_, bytes, result) == kOk) return true;
    le_storage_refused();
    error = Describe() + ": " + result;
    return false;
}

bool WebStorage::SetAside(std::string& where, std::string& error) {
    std::string result;
    if (Call(kSetAside, key_, {}, result) == kOk) {
        where = "localStorage[\"" + result + "\"]";
        return true;
    }
    error = Describe() + ": " + result;
    return false;
}

#endif
