/*
 * Turns the list of spectra into numbered sheet rows and joins folder, cell and extension into a
 * file name, so that loading and saving agree on both.
 */
#include "application/batch/batch_layout.h"

#include "layers/ellipsometry/ellipsometry_spectrum.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_simulation.h"
#include "platform/files.h"

namespace application {

// Rows are numbered without gaps: an ordinary, an ellipsometry and an ordinary spectrum take rows
// 6, 7-8 and 9. Skipped spectra use no number, so changing an import option shifts the rows below.
// The pointers are borrowed from the list.
std::vector<batch_spectrum_row> batch_spectrum_rows(const layers::Tspectra_list& spectra)
{
    std::vector<batch_spectrum_row> rows;
    for (std::int32_t i = 0; i < spectra.item_count(); ++i) {
        layers::TSpectrum_simulation* s = spectra.spectrum(i);
        if (!s || !s->import_option) continue;
        const auto add = [&](std::string caption, batch_spectrum_row::part kind) {
            const int row = batch_layout::spectrum_row(static_cast<int>(rows.size()) + 1);
            rows.push_back({s, std::move(caption), kind, row});
        };
        if (dynamic_cast<const layers::TEllipsometry*>(s)) {
            add(s->caption() + ": Psi", batch_spectrum_row::part::psi);
            add(s->caption() + ": Delta", batch_spectrum_row::part::delta);
        } else {
            add(s->caption(), batch_spectrum_row::part::ordinary);
        }
    }
    return rows;
}

// No separator is inserted, so the folder must end with one. The explicit length 5 keeps the
// leading NUL in the search set.
std::string batch_file_name(std::string_view folder, std::string_view cell, std::string_view extension)
{
    if (cell.empty() || cell.find_first_of(std::string_view("\0\r\n\\/", 5)) != std::string_view::npos) return {};
    std::string name = platform::normalize_separators(folder);
    name += cell;
    if (!extension.empty()) {
        name += '.';
        name += extension;
    }
    return name;
}

} // namespace application
