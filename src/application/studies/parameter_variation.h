// The parameter variation: the main window's variation parameter stepped through its range; after
// every step each simulated spectrum is written as a column into a workbook sheet of its own.
#pragma once
#include <cstdint>
#include <string>

#include "platform/spreadsheet.h"

namespace application {

/// The most steps: step k is column k + 2 of the variation sheets.
inline constexpr std::int32_t max_variation_points = platform::spreadsheet_max_col - 1;

class TZENTO_98_main;

// The main window's operations of these names run the two below by default.

/// Every spectrum's variation sheets made current (inserted in front when missing), emptied, and the
/// x grid written into column 1 with its axis text and unit.
void prepare_writing_variation_results(TZENTO_98_main& main, const std::string& parameter_name);
/// Column step + 2 of every variation sheet: the value in row 1, the simulated values below.
void write_variation_results(TZENTO_98_main& main, std::int32_t step, float value);

/// "Repeat parameter variation" and the picture's "Variation" button, with the stored settings: the
/// steps from the minimum to the maximum, then the value from before. Fewer than 2 points do nothing;
/// more than max_variation_points are refused with study_parameters_error_text, as it is during a fit
/// sequence with fit_running_refusal.
void repeat_parameter_variation(TZENTO_98_main& main);

} // namespace application
