// The parameter fluctuation: every fit parameter set to random values within its limits, repeatedly;
// each repetition is a column of a workbook sheet per spectrum beside the running minimum, maximum and
// spread of every point, which a view page per sheet shows at the end.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace application {

class TZENTO_98_main;

/// The running minimum and maximum of every point of every fluctuation sheet, kept while the study runs.
struct fluctuation_statistics
{
    std::vector<std::vector<float>> minimum, maximum;
};

// The main window's operations of these names run the two below by default.

/// Every spectrum's fluctuation sheets made current (inserted in front when missing), emptied, the x
/// grid in column 1 and the headings "Minimum", "Maximum", "Difference".
void prepare_writing_fluctuation_results(TZENTO_98_main& main);
/// Column repetition + 5 of every sheet, and columns 2 to 4 from the running statistics.
void write_fluctuation_results(TZENTO_98_main& main, std::int32_t repetition, fluctuation_statistics& statistics);
/// A view page per sheet (named after it, reused when it exists) with a graph of columns 1 to 4.
void display_fluctuation_results(TZENTO_98_main& main);

/// Actions / "Parameter fluctuation": asks the repetitions (1 to 250), then runs.
void parameter_fluctuation(TZENTO_98_main& main);
/// "Repeat parameter fluctuation" and the picture's "Fluctuation" button; refused during a fit, and with
/// the message of the dialog when the stored repetitions lie outside 1 to 250.
void repeat_parameter_fluctuation(TZENTO_98_main& main);

inline constexpr std::int32_t max_fluctuation_repetitions = 250;

} // namespace application
