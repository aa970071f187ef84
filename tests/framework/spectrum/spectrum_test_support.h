// Small helpers of the spectrum tests: file texts as bytes and grids built from values.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/spectrum/equidistant_grid.h"
#include "framework/spectrum/spectrum_record.h"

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

/// A record as a window holds it before an import: 4 values on 10 .. 40 and the comment "old".
inline framework::spectrum_record existing_record()
{
    framework::spectrum_record record;
    record.grid = make_grid(10, 40, {9, 8, 7, 6});
    record.comment = "old";
    return record;
}

} // namespace zento_test
