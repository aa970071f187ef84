/*
 * Copies the spectral range confirmed in the first spectrum's dialog to the material list and the
 * spectra list, then has the window recalculate and redraw.
 */
#include "application/commands/model_commands.h"

#include "framework/objects/main_window_services.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_simulation.h"
#include "materials/list/df_list.h"
#include "platform/dialogs.h"

namespace application {

void range_command(framework::main_window_services& window, materials::Tdf_list& materials,
                   layers::Tspectra_list& spectra)
{
    if (framework::refused_while_fitting()) return;
    // Spectrum 0 supplies the dialog and the values; with an empty list the command ends before
    // any update.
    layers::TSpectrum_simulation* first = spectra.spectrum(0);
    if (!first) {
        platform::message_box("No spectrum defined!");
        return;
    }
    if (first->do_range_dialog(0)) {
        // Locals hold the range so that both lists get identical values, whatever set_all_ranges
        // does to the spectra.
        const auto n = first->no_points;
        const auto unit = first->spectral_unit;
        const float xmin = first->xmin;
        const float xmax = first->xmax;
        materials.set_all_ranges(n, unit, xmin, xmax);
        spectra.set_all_ranges(n, unit, xmin, xmax);
    }
    window.update_data();
    window.update_plot();
}

} // namespace application
