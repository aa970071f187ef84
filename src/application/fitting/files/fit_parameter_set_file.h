// Fit-parameter-set files: the fit parameters of a configuration with the ranges and plot records of
// its materials and spectra, in three formats told apart by the extension (*.fps, *.fp2, *.fp).
#pragma once
#include <string>

namespace application {

class Tfit_parameter_list;

enum class set_file_format { fps, fp2, fp, unknown };

inline constexpr const char* set_file_extension_text = "Fit parameter set files end in .fps, .fp2 or .fp!";
inline constexpr const char* set_load_during_fit_text = "Error: You tried to load a new fit parameter set during a fit!";
inline constexpr const char* set_materials_mismatch_text =
    "Error: Number of dielectric function does in file does not match current configuration!";
inline constexpr const char* set_spectra_mismatch_text =
    "Error: Number of spectra does in file does not match current configuration!";
inline constexpr const char* set_file_filter =
    "Fit parameter set|*.fps|Fit parameter set (ZENTO 2)|*.fp2|Fit parameter set (ZENTO_98)|*.fp";

/// The format by the file's extension, whatever its case.
set_file_format set_file_format_of(const std::string& file_name);

/// Reads a set file into the configuration the list is linked to. The whole file is read and checked
/// before anything changes: another extension, a damaged or truncated file or a running fit give their
/// message and change nothing. Materials and spectra take their blocks only when their counts match;
/// the fit parameters are replaced; an entry whose reference names no object of this configuration is
/// skipped (one message after the load). Recalculates and redraws afterwards. True when read.
bool load_fit_parameter_set(const std::string& file_name, Tfit_parameter_list& list);

/// Writes the configuration's set through a temporary file; another extension writes nothing.
bool store_fit_parameter_set(const std::string& file_name, Tfit_parameter_list& list);

} // namespace application
