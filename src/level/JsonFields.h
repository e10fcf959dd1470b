#pragma once
// Typed reads of JSON object fields for the content loaders. Each read leaves `out` untouched when the field
// is absent and optional, and otherwise either fills it or returns false with a fault text that names the
// field
// ("position.x: not a number, got \"a\""), so callers can say which file and record it came from.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace JsonFields {

enum class Need { Optional, Required };

// A number as %g.
std::string Format(double value);
// A short, escaped rendering of a value for fault texts.
std::string Describe(const nlohmann::json& value);

bool ReadFloat(const nlohmann::json& object, std::string_view key, float& out, Need need, std::string& fault);
// Whole numbers only, within int range.
bool ReadInt(const nlohmann::json& object, std::string_view key, int& out, Need need, std::string& fault);
bool ReadBool(const nlohmann::json& object, std::string_view key, bool& out, Need need, std::string& fault);
bool ReadString(const nlohmann::json& object, std::string_view key, std::string& out, Need need,
                std::string& fault);
// {"x": .., "y": ..} with both components required.
bool ReadVector2(const nlohmann::json& object, std::string_view key, Vector2& out, Need need, std::string& fault);
bool ReadVector3(const nlohmann::json& object, std::string_view key, Vector3& out, Need need, std::string& fault);
// The value itself as a whole number; `name` heads the fault text.
bool ParseInt(const nlohmann::json& value, std::string_view name, int& out, std::string& fault);
// The value itself as {"x": .., "y": ..}; `name` heads the fault text.
bool ParseVector2(const nlohmann::json& value, std::string_view name, Vector2& out, std::string& fault);
// An array field; `out` points at it, or at nothing when it is absent and optional.
bool ReadArray(const nlohmann::json& object, std::string_view key, const nlohmann::json*& out, Need need,
               std::string& fault);

// Checks used after a read; each returns false with a fault text naming the key.
bool CheckAtLeast(std::string_view key, float value, float minimum, std::string& fault);
bool CheckPositive(std::string_view key, float value, std::string& fault);
// From minimum to maximum, both included; for a vector, each component ("camarePos.y: ...").
bool CheckRange(std::string_view key, float value, float minimum, float maximum, std::string& fault);
bool CheckRange(std::string_view key, Vector2 value, float minimum, float maximum, std::string& fault);
bool CheckRange(std::string_view key, Vector3 value, float minimum, float maximum, std::string& fault);

// A number as written into content files: whole numbers as integers, others with up to 4 decimals when that
// reads back as the same float, else in full.
nlohmann::ordered_json Number(float value);
nlohmann::ordered_json Vector(Vector2 v);
nlohmann::ordered_json Vector(Vector3 v);

}  // namespace JsonFields
