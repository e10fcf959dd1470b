/*
 * Reads the car speeds from JSON text and accepts them only as a whole. Load fetches the file and
 * passes its text to Parse, which checks syntax, fields and the travel bound in that order; the
 * first fault found is the one logged, and the caller then gets nothing instead of half-read
 * values.
 */
#include "level/CarTuning.h"

#include <cmath>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {

bool ReadPositive(const nlohmann::json& root, const char* field, float& value, std::string& fault) {
    const auto it = root.find(field);
    if (it == root.end() || !it->is_number()) {
        fault = std::string("\"") + field + "\" must be a number";
        return false;
    }
    const double v = it->get<double>();
    // Tested as a double, before narrowing to float could turn a tiny positive value into 0 or a
    // huge one into infinity.
    if (!std::isfinite(v) || v <= 0.0 || v > 1e6) {
        fault = std::string("\"") + field + "\" must be a positive number";
        return false;
    }
    value = static_cast<float>(v);
    return true;
}

}  // namespace

std::optional<CarTuning> CarTuning::Parse(std::string_view text, const std::string& fileName) {
    std::string fault;
    const std::optional<nlohmann::json> root = Json::Parse(text, fault);
    CarTuning tuning;
    bool ok = root.has_value();
    if (ok && !root->is_object()) {
        fault = "not a JSON object";
        ok = false;
    }
    // The chain stops at the first failure, so root is only dereferenced when it holds an object
    // and fault names the first bad field.
    ok = ok && ReadPositive(*root, "acceleration", tuning.acceleration, fault) &&
         ReadPositive(*root, "maxSpeed", tuning.maxSpeed, fault);
    // With a fixed step of 0.02 s, a speed of 15 travels 0.3 per step and passes, while 17 travels
    // 0.34 and is refused.
    if (ok && tuning.maxSpeed * Time::fixedDeltaTime() >= kMaxStepTravel) {
        fault = "\"maxSpeed\" " + std::to_string(tuning.maxSpeed) + " moves a car a third of a cell or more per " +
                "physics step; it must stay below " + std::to_string(kMaxStepTravel / Time::fixedDeltaTime());
        ok = false;
    }
    if (!ok) {
        Log::Error(fileName + ": car tuning refused: " + fault);
        return std::nullopt;
    }
    return tuning;
}

std::optional<CarTuning> CarTuning::Load(const std::string& path) {
    std::string error;
    const std::optional<std::string> text = TextFile::Read(path, error);
    if (!text) {
        Log::Error(error);
        return std::nullopt;
    }
    return Parse(*text, path);
}
