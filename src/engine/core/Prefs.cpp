#include "engine/core/Prefs.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/FileStorage.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

// Stored form, one JSON object:
//   {"version": 1, "plain": {"curStrength": {"int": 20}, ...}, "typed": {"2": {"float":
//   0.10000000149011612}}}
// Each value names its type, so an int stays an int and a float comes back bit for bit (it is written as the
// double it converts to exactly; infinities and NaN, which JSON lacks, as the strings "inf", "-inf", "nan").

namespace {

using json = nlohmann::json;
using Value = std::variant<int, float, std::string>;
using PlainMap = std::map<std::string, Value, std::less<>>;
using TypedMap = std::map<int, Value>;

constexpr int kFormatVersion = 1;

struct Store {
    PlainMap plain;
    TypedMap typed;
    std::unique_ptr<Storage> storage;
    bool dirty = false;
    // The last write failed; FlushIfDirty waits for the next change before trying again.
    bool retryPending = false;
    // False when bytes that could not be read were not set aside either: writing would destroy them.
    bool writable = true;
    bool memoryOnlyNoted = false;
    // A failed write was logged; the ones after it stay quiet until a write succeeds, so a read-only folder
    // costs one line, not one per change.
    bool writeFailureLogged = false;
};

Store& TheStore() {
    static Store store;
    return store;
}

// ---- UTF-8 ------------------------------------------------------------------------------------------------

// Length of the well-formed UTF-8 sequence that starts the text, 0 if it does not start with one (no overlong
// forms, no surrogates, nothing beyond U+10FFFF: the rules the JSON reader applies).
std::size_t Utf8SequenceLength(std::string_view s) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (s.size() < length || at(1) < low || at(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (at(i) < 0x80 || at(i) > 0xBF) return 0;
    return length;
}

// Replaces each byte that is not part of a well-formed sequence by U+FFFD; true when something was replaced.
bool SanitizeUtf8(std::string& text) {
    std::string out;
    bool replaced = false;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(std::string_view(text).substr(i));
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            replaced = true;
            ++i;
        } else {
            out.append(text, i, length);
            i += length;
        }
    }
    if (replaced) text = std::move(out);
    return replaced;
}

bool IsUtf8(std::string_view text) {
    std::string copy(text);
    return !SanitizeUtf8(copy);
}

// Log lines may quote hostile bytes (a broken file's parse error, a bad key); keep the log itself
// well-formed.
std::string Printable(std::string text) {
    SanitizeUtf8(text);
    return text;
}

// ---- encoding ---------------------------------------------------------------------------------------------

json EncodeFloat(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    return static_cast<double>(value);
}

json EncodeValue(const Value& value) {
    json encoded = json::object();
    if (const int* i = std::get_if<int>(&value)) encoded["int"] = *i;
    if (const float* f = std::get_if<float>(&value)) encoded["float"] = EncodeFloat(*f);
    if (const std::string* s = std::get_if<std::string>(&value)) encoded["string"] = *s;
    return encoded;
}

std::string Serialize(const Store& store) {
    json plain = json::object();
    for (const auto& [key, value] : store.plain) plain[key] = EncodeValue(value);
    json typed = json::object();
    for (const auto& [key, value] : store.typed) typed[std::to_string(key)] = EncodeValue(value);
    json root = json::object();
    root["version"] = kFormatVersion;
    root["plain"] = std::move(plain);
    root["typed"] = std::move(typed);
    // Keys and strings are well-formed UTF-8 by construction; `replace` only guarantees the dump cannot
    // throw.
    return root.dump(1, '\t', false, json::error_handler_t::replace) + "\n";
}

// ---- decoding ---------------------------------------------------------------------------------------------

std::optional<int> DecodeInt(const json& v) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(INT_MAX)) return static_cast<int>(u);
    } else if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i >= INT_MIN && i <= INT_MAX) return static_cast<int>(i);
    }
    return std::nullopt;
}

std::optional<float> DecodeFloat(const json& v) {
    if (v.is_number()) {
        const auto d = v.get<double>();
        if (std::isfinite(d) && std::fabs(d) <= static_cast<double>(FLT_MAX)) return static_cast<float>(d);
    } else if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (s == "nan") return NAN;
        if (s == "inf") return INFINITY;
        if (s == "-inf") return -INFINITY;
    }
    return std::nullopt;
}

std::optional<Value> DecodeValue(const json& encoded, std::string& why) {
    if (!encoded.is_object() || encoded.size() != 1) {
        why = "not an object with one typed member";
        return std::nullopt;
    }
    const std::string& type = encoded.begin().key();
    const json& v = encoded.begin().value();
    if (type == "int") {
        if (std::optional<int> i = DecodeInt(v)) return *i;
        why = "not an int";
    } else if (type == "float") {
        if (std::optional<float> f = DecodeFloat(v)) return *f;
        why = "not a float";
    } else if (type == "string") {
        if (v.is_string()) return v.get<std::string>();
        why = "not a string";
    } else {
        why = "unknown type \"" + type + "\"";
    }
    return std::nullopt;
}

// Typed keys are written as canonical decimal ints; anything else was not written by this store.
std::optional<int> DecodeTypedKey(const std::string& text) {
    int key = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), key);
    if (ec != std::errc() || end != text.data() + text.size() || std::to_string(key) != text) return std::nullopt;
    return key;
}

struct Decoded {
    PlainMap plain;
    TypedMap typed;
    // One entry per stored value that could not be taken over.
    std::vector<std::string> problems;
};

void DecodePlain(const json& section, Decoded& out) {
    for (const auto& [key, encoded] : section.items()) {
        std::string why;
        if (std::optional<Value> value = DecodeValue(encoded, why))
            out.plain.emplace(key, std::move(*value));
        else
            out.problems.push_back("key \"" + key + "\": " + why);
    }
}

void DecodeTyped(const json& section, Decoded& out) {
    for (const auto& [key, encoded] : section.items()) {
        std::string why = "not an integer key";
        std::optional<int> code = DecodeTypedKey(key);
        std::optional<Value> value = code ? DecodeValue(encoded, why) : std::nullopt;
        if (value)
            out.typed.emplace(*code, std::move(*value));
        else
            out.problems.push_back("typed key \"" + key + "\": " + why);
    }
}

// False (with the reason) when the document as a whole is not a store; single bad values only become
// problems.
bool Decode(const json& root, Decoded& out, std::string& error) {
    if (!root.is_object()) {
        error = "not a JSON object";
        return false;
    }
    const auto version = root.find("version");
    if (version == root.end() || DecodeInt(*version) != kFormatVersion) {
        error = "no \"version\": " + std::to_string(kFormatVersion);
        return false;
    }
    for (const char* section : {"plain", "typed"}) {
        const auto it = root.find(section);
        if (it != root.end() && !it->is_object()) {
            error = std::string("\"") + section + "\" is not an object";
            return false;
        }
    }
    for (const auto& [member, unused] : root.items())
        if (member != "version" && member != "plain" && member != "typed")
            out.problems.push_back("unknown member \"" + member + "\"");
    if (const auto it = root.find("plain"); it != root.end()) DecodePlain(*it, out);
    if (const auto it = root.find("typed"); it != root.end()) DecodeTyped(*it, out);
    return true;
}

// ---- loading ----------------------------------------------------------------------------------------------

// Sets the unreadable bytes aside and writes the one log line about them. `what` says what went wrong.
void ReportUnreadable(Store& store, const std::string& what) {
    std::string where, error;
    if (store.storage->SetAside(where, error)) {
        Log::Warning(Printable("Prefs: " + what + "; the stored bytes were kept as " + where));
        return;
    }
    store.writable = false;
    Log::Error(Printable("Prefs: " + what + ", and they could not be set aside (" + error +
                         "); nothing will be written to " + store.storage->Describe() + " this session"));
}

void Load(Store& store) {
    const std::string where = store.storage->Describe();
    StorageRead read = store.storage->Load();
    if (read.status == StorageRead::Status::Missing) {
        Log::Info("Prefs: nothing stored at " + where + " yet; starting with defaults");
        return;
    }
    if (read.status == StorageRead::Status::Failed) {
        ReportUnreadable(store, "cannot read " + read.error + "; starting with defaults");
        return;
    }
    std::string error;
    std::optional<json> root = Json::Parse(read.bytes, error);
    Decoded decoded;
    if (root && !Decode(*root, decoded, error)) root.reset();
    if (!root) {
        ReportUnreadable(store, where + " is not a preference store (" + error + "); starting with defaults");
        return;
    }
    store.plain = std::move(decoded.plain);
    store.typed = std::move(decoded.typed);
    if (decoded.problems.empty()) return;
    ReportUnreadable(store, where + ": " + std::to_string(decoded.problems.size()) +
                                " stored value(s) cannot be read (first: " + decoded.problems.front() +
                                "), they take their defaults");
    // What could be read goes back to a well-formed file at the next end of frame.
    store.dirty = true;
}

// ---- changes ----------------------------------------------------------------------------------------------

bool SameValue(const Value& a, const Value& b) {
    const float* fa = std::get_if<float>(&a);
    const float* fb = std::get_if<float>(&b);
    // Bitwise, so -0 and NaN payloads count as changes (memcmp: the web library has no std::bit_cast).
    if (fa && fb) return std::memcmp(fa, fb, sizeof(float)) == 0;
    return a == b;
}

void MarkChanged() {
    Store& store = TheStore();
    store.dirty = true;
    store.retryPending = false;
}

template <typename Map, typename Key>
void Put(Map& map, const Key& key, Value value) {
    auto it = map.find(key);
    if (it != map.end() && SameValue(it->second, value)) return;
    if (it != map.end())
        it->second = std::move(value);
    else
        map.emplace(typename Map::key_type(key), std::move(value));
    MarkChanged();
}

// A value stored under another type reads as the default, like a missing one.
template <typename T, typename Map, typename Key, typename Default>
T Get(const Map& map, const Key& key, const Default& defaultValue) {
    const auto it = map.find(key);
    const T* value = it == map.end() ? nullptr : std::get_if<T>(&it->second);
    return value ? *value : T(defaultValue);
}

template <typename Map, typename Key>
void Erase(Map& map, const Key& key) {
    const auto it = map.find(key);
    if (it == map.end()) return;
    map.erase(it);
    MarkChanged();
}

// A key that is not UTF-8 could not be written out as it is; refusing it keeps memory and disk in agreement.
bool AcceptKey(std::string_view key) {
    if (IsUtf8(key)) return true;
    Log::Warning(Printable("Prefs: key \"" + std::string(key) + "\" is not valid UTF-8; the value is not stored"));
    return false;
}

std::string AcceptText(std::string_view keyName, std::string_view value) {
    std::string text(value);
    if (SanitizeUtf8(text))
        Log::Warning(Printable("Prefs: value of " + std::string(keyName) +
                               " is not valid UTF-8; invalid bytes are stored as U+FFFD"));
    return text;
}

void PutPlain(std::string_view key, Value value) {
    if (AcceptKey(key)) Put(TheStore().plain, key, std::move(value));
}

}  // namespace

// ---- Prefs ------------------------------------------------------------------------------------------------

void Prefs::Open(const std::filesystem::path& directory) { Open(std::make_unique<FileStorage>(directory)); }

void Prefs::Open(std::unique_ptr<Storage> storage) {
    Store& store = TheStore();
    if (store.storage) Save();
    store = Store{};
    store.storage = std::move(storage);
    Load(store);
}

void Prefs::OpenDefault() {
    if (std::optional<std::filesystem::path> directory = FileStorage::DefaultDirectory()) {
        Open(*directory);
        return;
    }
    Log::Error("Prefs: neither XDG_DATA_HOME nor HOME names a data directory; preferences live in memory only");
    OpenMemory();
}

void Prefs::OpenMemory() {
    Store& store = TheStore();
    if (store.storage) Save();
    store = Store{};
    store.memoryOnlyNoted = true;
}

void Prefs::SetInt(std::string_view key, int value) { PutPlain(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { PutPlain(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) {
    PutPlain(key, AcceptText("key \"" + std::string(key) + "\"", value));
}

int Prefs::GetInt(std::string_view key, int defaultValue) { return Get<int>(TheStore().plain, key, defaultValue); }

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return Get<float>(TheStore().plain, key, defaultValue);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(TheStore().plain, key, defaultValue);
}

bool Prefs::HasKey(std::string_view key) { return TheStore().plain.find(key) != TheStore().plain.end(); }
void Prefs::DeleteKey(std::string_view key) { Erase(TheStore().plain, key); }

void Prefs::DeleteAll() {
    Store& store = TheStore();
    if (store.plain.empty() && store.typed.empty()) return;
    store.plain.clear();
    store.typed.clear();
    MarkChanged();
}

bool Prefs::Save() {
    Store& store = TheStore();
    if (!store.dirty) return true;
    if (!store.storage) {
        if (!store.memoryOnlyNoted) Log::Warning("Prefs: no storage was opened; preferences live in memory only");
        store.memoryOnlyNoted = true;
        store.dirty = false;
        return true;
    }
    store.retryPending = true;
    if (!store.writable) return false;
    const std::string bytes = Serialize(store);
    std::string error = std::to_string(bytes.size()) + " bytes, more than a store can hold";
    if (bytes.size() > Storage::kMaxBytes || !store.storage->Save(bytes, error)) {
        if (!store.writeFailureLogged)
            Log::Error(Printable("Prefs: cannot write " + store.storage->Describe() + " (" + error +
                                 "); the values stay in memory, and later writes that fail are not logged"));
        store.writeFailureLogged = true;
        return false;
    }
    if (store.writeFailureLogged) Log::Info(Printable("Prefs: " + store.storage->Describe() + " written again"));
    store.writeFailureLogged = false;
    store.dirty = false;
    store.retryPending = false;
    return true;
}

void Prefs::FlushIfDirty() {
    const Store& store = TheStore();
    if (store.dirty && !store.retryPending) Save();
}

bool Prefs::dirty() { return TheStore().dirty; }

// ---- TypedPrefs -------------------------------------------------------------------------------------------

void TypedPrefs::SetInt(int key, int value) { Put(TheStore().typed, key, value); }
void TypedPrefs::SetFloat(int key, float value) { Put(TheStore().typed, key, value); }
void TypedPrefs::SetString(int key, std::string_view value) {
    Put(TheStore().typed, key, AcceptText("typed key " + std::to_string(key), value));
}

int TypedPrefs::GetInt(int key, int defaultValue) { return Get<int>(TheStore().typed, key, defaultValue); }

float TypedPrefs::GetFloat(int key, float defaultValue) { return Get<float>(TheStore().typed, key, defaultValue); }

std::string TypedPrefs::GetString(int key, std::string_view defaultValue) {
    return Get<std::string>(TheStore().typed, key, defaultValue);
}

bool TypedPrefs::HasKey(int key) { return TheStore().typed.contains(key); }
void TypedPrefs::DeleteKey(int key) { Erase(TheStore().typed, key); }
