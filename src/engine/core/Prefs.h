#pragma once
// The player's preference store: string keys holding an int, a float or a string, plus the typed store whose
// keys are integers (the game's enumerations), kept apart so a typed key never meets a string key.
//
// Values live in memory; a change marks the store dirty and the frame writes it out once at its end
// (FlushIfDirty), so a burst of changes costs one durable write, not one per call. A key holds one value of
// one type: setting another type replaces it, and reading it as another type gives the default.
//
// Reading is tolerant: a missing store means defaults; a store that cannot be understood (truncated, garbage,
// wrong shape, values of the wrong type) means defaults for what was lost, one log line, and the original
// bytes set aside before anything can overwrite them. Until a storage is opened the values live in memory
// only.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

class Storage;

class Prefs {
public:
    // Saves what is pending in the store that was open, then loads from the new place.
    static void Open(const std::filesystem::path& directory);
    static void Open(std::unique_ptr<Storage> storage);
    // FileStorage::DefaultDirectory(); with no such place, memory only (logged).
    static void OpenDefault();
    // Saves what is pending, then starts empty with no storage (tests, tools).
    static void OpenMemory();

    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    // Text is UTF-8; invalid bytes are stored as U+FFFD (logged).
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Clears the plain and the typed keys.
    static void DeleteAll();

    // Writes the store now if anything changed; false when the write failed (the values stay in memory). The
    // first failure is logged; the ones after it only once a write has succeeded again.
    static bool Save();
    // End of frame: writes when something changed since the last write. After a failed write it waits for the
    // next change (or an explicit Save) before trying again, so a full disk does not cost a write every
    // frame.
    static void FlushIfDirty();
    static bool dirty();
};

// The store with integer keys, on the same storage as Prefs. Enumerations may be passed as keys directly.
class TypedPrefs {
public:
    static void SetInt(int key, int value);
    static int GetInt(int key, int defaultValue = 0);
    static void SetFloat(int key, float value);
    static float GetFloat(int key, float defaultValue = 0.0f);
    static void SetString(int key, std::string_view value);
    static std::string GetString(int key, std::string_view defaultValue = "");
    static bool HasKey(int key);
    static void DeleteKey(int key);

    template <typename E>
    requires std::is_enum_v<E>
    static void SetInt(E key, int value) { SetInt(Code(key), value); }
    template <typename E>
    requires std::is_enum_v<E>
    static int GetInt(E key, int defaultValue = 0) { return GetInt(Code(key), defaultValue); }
    template <typename E>
    requires std::is_enum_v<E>
    static void SetFloat(E key, float value) { SetFloat(Code(key), value); }
    template <typename E>
    requires std::is_enum_v<E>
    static float GetFloat(E key, float defaultValue = 0.0f) { return GetFloat(Code(key), defaultValue); }
    template <typename E>
    requires std::is_enum_v<E>
    static void SetString(E key, std::string_view value) { SetString(Code(key), value); }
    template <typename E>
    requires std::is_enum_v<E>
    static std::string GetString(E key, std::string_view defaultValue = "") {
        return GetString(Code(key), defaultValue);
    }
    template <typename E>
    requires std::is_enum_v<E>
    static bool HasKey(E key) { return HasKey(Code(key)); }
    template <typename E>
    requires std::is_enum_v<E>
    static void DeleteKey(E key) { DeleteKey(Code(key)); }

private:
    template <typename E>
    static int Code(E key) {
        return static_cast<int>(key);
    }
};
