/*
 * Turns JSON values into typed C++ values, checks their ranges and writes numbers back as JSON. A
 * read looks its field up through Find, checks the type, and assigns the result only after the
 * checks pass; a mismatch goes through Wrong, which builds the fault text. Vector reads call
 * ReadFloat for each component and put the vector's name in front of its fault. The range checks
 * are separate calls, made on a value that has already been read.
 */
#include "level/JsonFields.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace JsonFields {
namespace {

using nlohmann::json;

constexpr size_t kDescribeLimit = 40;

// The field, or nothing; a missing required field is a fault.
const json* Find(const json& object, std::string_view key, Need need, std::string& fault, bool& ok) {
    // Null is returned both for an absent optional field and for a missing required one; `ok`
    // tells them apart, and callers return it directly. An explicit JSON null counts as present,
    // so it reaches the type check and fails there even when the field is optional. An `object`
    // that is not a JSON object acts as if it had no fields.
    ok = true;
    const auto it = object.find(key);
    if (it != object.end()) return &*it;
    if (need == Need::Required) {
        fault = std::string(key) + ": missing (required)";
        ok = false;
    }
    return nullptr;
}

// The result is false in every case, so a caller can set the fault and fail in a single return
// statement.
bool Wrong(std::string_view key, std::string_view expected, const json& value, std::string& fault) {
    fault = std::string(key) + ": " + std::string(expected) + ", got " + Describe(value);
    return false;
}

bool FiniteNumber(std::string_view key, const json& value, double& out, std::string& fault) {
    if (!value.is_number()) return Wrong(key, "not a number", value, fault);
    out = value.get<double>();
    // The bound is the float range, not the double range: 1e39 is a finite double but would
    // overflow the later cast to float, so it is refused here.
    if (!std::isfinite(out) || std::fabs(out) > std::numeric_limits<float>::max()) {
        return Wrong(key, "not a finite number", value, fault);
    }
    return true;
}

// N sets how many components are read and how the fault is worded; other keys, such as z in a
// two-component vector, are ignored. Components collect in a local, so a bad y does not leave
// `out` with a new x.
template <int N, typename V>
bool ParseComponents(const json& value, std::string_view name, V& out, std::string& fault) {
    if (!value.is_object())
        return Wrong(name, N == 3 ? "not an object with x, y, z" : "not an object with x, y", value, fault);
    constexpr const char* kNames[3] = {"x", "y", "z"};
    V result;
    for (int i = 0; i < N; ++i) {
        std::string inner;
        if (!ReadFloat(value, kNames[i], result[i], Need::Required, inner)) {
            // The inner fault already starts with the component: "x: missing (required)" under the
            // name "position" becomes "position.x: missing (required)".
            fault = std::string(name) + "." + inner;
            return false;
        }
    }
    out = result;
    return true;
}

template <int N, typename V>
bool ReadComponents(const json& object, std::string_view key, V& out, Need need, std::string& fault) {
    bool ok;
    const json* value = Find(object, key, need, fault, ok);
    if (!value) return ok;
    return ParseComponents<N>(*value, key, out, fault);
}

}  // namespace

std::string Format(double value) {
    char buffer[32];
    // %g keeps six significant digits, so 1234567 prints as 1.23457e+06; the longest result fits
    // the buffer easily.
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

std::string Describe(const json& value) {
    // Output is on one line and ASCII only, so the cut below cannot split a multi-byte character.
    // The replace handler matters because dump would otherwise throw on invalid UTF-8 while a
    // fault is being reported.
    std::string text = value.dump(-1, ' ', true, json::error_handler_t::replace);
    if (text.size() > kDescribeLimit) text = text.substr(0, kDescribeLimit) + "...";
    return text;
}

bool ReadFloat(const json& object, std::string_view key, float& out, Need need, std::string& fault) {
    bool ok;
    const json* value = Find(object, key, need, fault, ok);
    if (!value) return ok;
    double number = 0.0;
    if (!FiniteNumber(key, *value, number, fault)) return false;
    out = static_cast<float>(number);
    return true;
}

bool ReadInt(const json& object, std::string_view key, int& out, Need need, std::string& fault) {
    bool ok;
    const json* value = Find(object, key, need, fault, ok);
    if (!value) return ok;
    return ParseInt(*value, key, out, fault);
}

bool ParseInt(const json& value, std::string_view name, int& out, std::string& fault) {
    double number = 0.0;
    if (!FiniteNumber(name, value, number, fault)) return false;
    // The test is on the value, not on how it is written: 2.0 is accepted as 2, while 2.5 is
    // refused. The range has to be checked before the cast, because converting an out-of-range
    // double to int is undefined.
    if (number != std::floor(number) || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max()) {
        return Wrong(name, "not a whole number", value, fault);
    }
    out = static_cast<int>(number);
    return true;
}

bool ReadBool(const json& object, std::string_view key, bool& out, Need need, std::string& fault) {
    bool ok;
    const json* value = Find(object, key, need, fault, ok);
    if (!value) return ok;
    if (!value->is_boolean()) return Wrong(key, "not true or false", *value, fault);
    out = value->get<bool>();
    return true;
}

bool ReadString(const json& object, std::string_view key, std::string& out, Need need, std::string& fault) {
    bool ok;
    const json* value = Find(object, key, need, fault, ok);
    if (!value) return ok;
    if (!value->is_string()) return Wrong(key, "not a string", *value, fault);
    out = value->get<std::string>();
    return true;
}

bool ReadVector2(const json& object, std::string_view key, Vector2& out, Need need, std::string& fault) {
    return ReadComponents<2>(object, key, out, need, fault);
}

bool ReadVector3(const json& object, std::string_view key, Vector3& out, Need need, std::string& fault) {
    return ReadComponents<3>(object, key, out, need, fault);
}

bool ParseVector2(const json& value, std::string_view name, Vector2& out, std::string& fault) {
    return ParseComponents<2>(value, name, out, fault);
}

bool ReadArray(const json& object, std::string_view key, const json*& out, Need need, std::string& fault) {
    bool ok;
    // Unlike the other reads, this clears `out` first, so it is null after an absent field or a
    // failure. On success it points into `object` and is valid only while that array stays in
    // place.
    out = nullptr;
    const json* value = Find(object, key, need, fault, ok);
    if (!value) return ok;
    if (!value->is_array()) return Wrong(key, "not an array", *value, fault);
    out = value;
    return true;
}

bool CheckAtLeast(std::string_view key, float value, float minimum, std::string& fault) {
    // Testing for the passing case means NaN, which fails every such comparison, ends in the
    // fault; the two checks below work the same way.
    if (value >= minimum) return true;
    fault = std::string(key) + ": must be at least " + Format(minimum) + ", got " + Format(value);
    return false;
}

bool CheckPositive(std::string_view key, float value, std::string& fault) {
    if (value > 0.0f) return true;
    fault = std::string(key) + ": must be above 0, got " + Format(value);
    return false;
}

bool CheckRange(std::string_view key, float value, float minimum, float maximum, std::string& fault) {
    if (value >= minimum && value <= maximum) return true;
    fault = std::string(key) + ": must be from " + Format(minimum) + " to " + Format(maximum) + ", got " +
            Format(value);
    return false;
}

bool CheckRange(std::string_view key, Vector2 value, float minimum, float maximum, std::string& fault) {
    // Evaluation stops at the first component out of range, so the fault names that one and later
    // components are not looked at.
    return CheckRange(std::string(key) + ".x", value.x, minimum, maximum, fault) &&
           CheckRange(std::string(key) + ".y", value.y, minimum, maximum, fault);
}

bool CheckRange(std::string_view key, Vector3 value, float minimum, float maximum, std::string& fault) {
    return CheckRange(key, Vector2(value.x, value.y), minimum, maximum, fault) &&
           CheckRange(std::string(key) + ".z", value.z, minimum, maximum, fault);
}

nlohmann::ordered_json Number(float value) {
    // Below 1e9 the cast to long long is exact, so 3.0 is written as 3. Larger whole values skip
    // this branch and are written as floating-point numbers.
    if (value == std::floor(value) && std::fabs(value) < 1e9f) return static_cast<long long>(value);
    // Short when four decimals give the same float back, otherwise every digit the float has.
    const double rounded = std::round(static_cast<double>(value) * 1e4) / 1e4;
    // 0.1f widens to about 0.10000000149, but the rounded 0.1 casts back to the same float, so 0.1
    // is written. 0.00001f rounds to 0, which does not match, so its full value is kept.
    return static_cast<float>(rounded) == value ? rounded : static_cast<double>(value);
}

// Each inner pair starts with a string, so the list becomes an object rather than an array, and
// the ordered type keeps x before y in the output.
nlohmann::ordered_json Vector(Vector2 v) { return {{"x", Number(v.x)}, {"y", Number(v.y)}}; }

nlohmann::ordered_json Vector(Vector3 v) { return {{"x", Number(v.x)}, {"y", Number(v.y)}, {"z", Number(v.z)}}; }

}  // namespace JsonFields
