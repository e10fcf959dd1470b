#pragma once
// The speed values every car template carries (content/tuning/cars.json). A car is placed by setting its
// position each physics step, so one step's travel must stay below a third of a cell: then two cars that meet
// head on both snap back onto free cells, and a car never skips through anything (the thinnest obstacle is a
// cell deep). The loader refuses values that break that bound.

#include <optional>
#include <string>
#include <string_view>

struct CarTuning {
    float acceleration = 75.0f;  // units/s²
    float maxSpeed = 15.0f;      // units/s

    // Largest travel per physics step the grid snap and the contacts are safe with, in cells.
    static constexpr float kMaxStepTravel = 1.0f / 3.0f;

    // Nothing and a logged reason naming the file when the text is not valid tuning.
    static std::optional<CarTuning> Parse(std::string_view text, const std::string& fileName);
    static std::optional<CarTuning> Load(const std::string& path);
};
