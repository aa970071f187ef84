// The layout of the batch workbook: which rows of "Results" and "Input options" hold the spectra, the
// fit-parameter sets, the fit parameters and the functions, for S spectrum rows, F sets and P parameters.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace layers {
class Tspectra_list;
class TSpectrum_simulation;
} // namespace layers

namespace application {

/// Rows of "Results" (1-based) for S spectrum rows, F fit-parameter sets and P fit parameters.
struct batch_layout
{
    int S = 0, F = 0, P = 0;

    static constexpr int sample_row = 1, name_row = 2, parameter_row = 3, spectra_row = 5;
    /// Spectrum row i (1-based) of "Results"; its "Input options" row is that less 4.
    static constexpr int spectrum_row(int i) { return spectra_row + i; }
    static constexpr int input_row(int results_row) { return results_row - 4; }
    int fit_row() const { return S + 7; }
    int prefit_set_row() const { return S + 8; }
    int deviation_row() const { return S + 9; }
    int sets_row() const { return S + 11; }
    int set_row(int k) const { return S + 11 + k; }
    int parameters_row() const { return S + F + 13; }
    int fit_parameter_row(int k) const { return S + F + 13 + k; }
    int functions_row() const { return S + F + 15 + P; }
    /// A row of "Results" that names a spectrum file.
    bool is_spectrum_row(int row) const { return row >= spectrum_row(1) && row <= spectrum_row(S); }
};

/// One spectrum row of the batch sheets.
struct batch_spectrum_row
{
    enum class part : std::uint8_t { ordinary, psi, delta };
    layers::TSpectrum_simulation* spectrum = nullptr;
    std::string caption;
    part kind = part::ordinary;
    int results_row = 0; ///< its row in "Results"
};

/// The spectrum rows of the spectra with the import option set, in list order; an ellipsometry
/// spectrum gives two (caption + ": Psi", caption + ": Delta").
std::vector<batch_spectrum_row> batch_spectrum_rows(const layers::Tspectra_list& spectra);

/// The name of a batch file: folder + cell + "." + extension (no point for an empty extension). The
/// cell must be a plain file name: empty, or one holding a NUL, a line break or a folder separator
/// ("\" or "/") names no file and gives an empty result. The folder may separate with "\" or "/".
std::string batch_file_name(std::string_view folder, std::string_view cell, std::string_view extension);

} // namespace application
