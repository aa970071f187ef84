// The text a workbook cell shows for a number in the room it has, as spreadsheets show numbers in their
// general format: all digits when they fit, fewer significant digits (rounded) when not, and "#" marks
// when not even one digit fits. The cell keeps its value; only what the grid draws is shortened.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace framework::detail {

/// `fits` says whether a text fits the cell.
std::string fitted_number_text(double value, const std::function<bool(std::string_view)>& fits);

} // namespace framework::detail
