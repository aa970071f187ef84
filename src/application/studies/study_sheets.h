// The workbook sheets of the studies: one per simulated spectrum, two for an ellipsometry spectrum
// (its first curve "Psi", its second "Delta"), each with the spectrum's x grid in column 1.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "framework/plot/plot_parameters.h"
#include "framework/spectrum/generic_y_field.h"
#include "platform/spreadsheet.h"

namespace application {

class TZENTO_98_main;

struct study_sheet
{
    std::string name;
    const framework::Tgeneric_y_field* spectrum = nullptr;
    const std::vector<float>* values = nullptr;     ///< the curve the sheet shows
    const framework::plot_parameters* plot = nullptr; ///< the curve's plot record
};

/// The sheets of every spectrum in list order, their names ending with `suffix`.
std::vector<study_sheet> study_sheets(TZENTO_98_main& main, std::string_view suffix);

/// Makes the sheet current (inserted in front when missing) and empty, then writes column 1: row 1 the
/// x-axis text (with " [unit]" behind the spectrum's own axis text when `unit_in_heading`), rows 2 ..
/// N + 1 the grid, row N + 3 the unit name.
platform::sheet& begin_study_sheet(TZENTO_98_main& main, const study_sheet& s, bool unit_in_heading);

} // namespace application
