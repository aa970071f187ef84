// Small helpers of the spectrum tests: file texts as bytes and grids built from values.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/spectrum/equidistant_grid.h"

namespace zento_test {

/// Keeps the bytes of a text alive for a reader.
struct text_bytes
{
    std::vector<std::uint8_t> data;
    explicit text_bytes(const std::string& text) : data(text.begin(), text.end()) {}
    std::optional<std::span<const std::uint8_t>> span() const { return std::span<const std::uint8_t>(data); }
};

inline framework::equidistant_grid make_grid(float xmin, float xmax, std::vector<float> values)
{
    framework::equidistant_grid grid;
    grid.xmin = xmin;
    grid.xmax = xmax;
    grid.y_values = std::move(values);
    return grid;
}

} // namespace zento_test
