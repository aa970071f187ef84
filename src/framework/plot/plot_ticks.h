// Tick positions, automatic tick spacing and tick labels of the plot axes.
#pragma once
#include <cstdint>
#include <string>

namespace framework {

/// r = truncate(value / step) * step; below the reference r if r >= value else r + step, otherwise r if
/// r <= value else r - step: the first multiple of the step inside the axis for value = minimum,
/// reference = maximum.
double first_tick(double value, double reference, double step);

/// Most decimals an automatic tick label gets.
constexpr int max_tick_decimals = 15;

/// The automatic tick spacing of a linear axis; writes the decimals of its labels. `axis` (0 x, 1 y) does
/// not change the result. A reversed axis (maximum below minimum) is spaced as its ascending range.
double tick_spacing(std::uint8_t axis, std::int16_t& decimals, double minimum, double maximum, double factor,
                    double offset, double length, double height);

/// Enough decimals that neighbouring labels of spacing q differ and show a digit; at most 15.
int tick_decimals(double q, double minimum, double maximum, double factor);

/// The label of a linear tick: value / factor with `decimals` decimals, leading blanks removed, and no
/// minus sign before a label without any digit 1 to 9.
std::string tick_label(double value, double factor, int decimals);

/// The "10^e^ " prefix of an axis title for a unit factor (empty when e is 0).
std::string factor_prefix(double factor);

} // namespace framework
