// Data-point markers and the legend of several curves.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "framework/plot/plot_parameters.h"

namespace framework {

/// One marker of type 11 to 17 at the page point (x, y) with size s (mm); `base` is the page y to
/// which bars and sticks reach. Other types draw nothing.
void draw_marker(std::int16_t type, std::int16_t pen, float x, float y, float size, float base);

/// A legend: row j shows names[j], values[j] and a sample in pens[j] and modes[j], for as many rows as
/// the first 50 flags have set entries (always the first rows).
void draw_legend(const legend_parameters& legend, std::span<const std::string> names,
                 std::span<const std::string> values, std::span<const std::int16_t> pens,
                 std::span<const std::int16_t> modes);

} // namespace framework
