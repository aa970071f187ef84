// The export of a fit's results into the workbook sheet "Fit results": one column per export, the row
// titles in column 1 following the configuration.
#pragma once
#include <string>

#include "framework/workbook/report_workbook.h"

namespace layers {
class Tspectra_list;
}

namespace application {

class Tfit_parameter_list;

inline constexpr const char* fit_results_sheet = "Fit results";
inline constexpr const char* erase_worksheet_question =
    "Worksheet format does not match the present configuration! Erase the worksheet?";
inline constexpr const char* no_data_written_text = "No data written to the worksheet!";

/// The user functions as the export's last rows show them.
class fit_results_functions
{
  public:
    virtual ~fit_results_functions() = default;
    virtual int function_count() = 0;
    /// The text of function i (0-based).
    virtual std::string function_text(int i) = 0;
    /// The value of function i, freshly evaluated.
    virtual double function_value(int i) = 0;
};

struct fit_results_source
{
    layers::Tspectra_list* spectra = nullptr;
    Tfit_parameter_list* parameters = nullptr;
    fit_results_functions* functions = nullptr; ///< none: no function rows
    std::string sample_id;
    float deviation = 0;
};

/// Appends one results column; when the titles do not match the configuration, asks whether to erase
/// the sheet (No: "No data written to the worksheet!" and false).
bool export_fit_results(framework::report_workbook& book, const fit_results_source& source);

} // namespace application
