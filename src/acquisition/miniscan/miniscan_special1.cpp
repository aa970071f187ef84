/*
 * Derives a sample's transmittance from three guided reflectance readings and a stored mirror
 * spectrum, and plots and exports the results. acquire_data checks the mirror first, so that no
 * reading is taken in vain, then collects the readings in local variables and replaces the stored
 * results once all have succeeded. From then on do_plot draws the result arrays instead of the
 * window's values. save_spectra puts each result into the window's values because the export
 * methods work on the window itself.
 */
#include "acquisition/miniscan/miniscan_special1.h"

#include <cmath>
#include <utility>

#include "framework/text/user_messages.h"
#include "platform/dialogs.h"

namespace acquisition {

float miniscan_transmittance(float rf, float m, float rg, float rm)
{
    // With Rf 0.1, M 0.5, Rg 0.1 and Rm 0.9 the radicand is 0.4 * 0.91 / 0.9 = 0.404, so T is
    // about 0.636. Rm must not be 0; acquire_data refuses such a mirror before any reading.
    const double radicand = (double(m) - rf) * (1 - double(rm) * rg) / rm;
    // The comparison is also false for a NaN radicand, which therefore gives 0 as well.
    return radicand > 0 ? float(std::sqrt(radicand)) : 0.0f;
}

Tminiscan_special1::Tminiscan_special1(platform::form* owner) : Tminiscan_data(owner)
{
    set_caption("MiniScan (customer 1)");
    mirror_window = std::make_unique<framework::Tgeneric_y_field>(this);
    mirror_window->set_caption("MiniScan reference mirror");
    // The mirror starts on the instrument's grid, but acquire_data interpolates it, so a spectrum
    // on another grid can serve too.
    set_miniscan_grid(*mirror_window, "MiniScan mirror spectrum", "Reflectance");
    Mirrorreflectance1 = &menu().add("Mirror reflectance", [this] { mirror_window->show(); });
}

std::optional<miniscan_values> Tminiscan_special1::guided_step(const char* prompt)
{
    // Prompts and warnings are longer than the framework's box shows: the platform's shows them whole.
    platform::message_box(caption() + "\n\r\n\r" + prompt + "\n\r" + "Weiter mit OK.");
    const auto percent = measure_once();
    // An empty result passes the failure on; the caller decides whether to add a message of its
    // own.
    if (!percent) return std::nullopt;
    return percent_to_fractions(*percent);
}

void Tminiscan_special1::acquire_data()
{
    if (refused_while_measuring()) return;
    miniscan_values mirror;
    for (std::size_t k = 0; k < miniscan_points; ++k) {
        // The position is handed over as a wavenumber: 1e7 / 400 nm = 25000 per cm, and 1e7 / 700
        // nm is about 14286 per cm.
        mirror[k] = mirror_window->interpol(1e7f / miniscan_wavelength(k));
        // Written as a negation so that NaN is refused along with 0 and negative values; Rm is a
        // divisor later on.
        if (!(mirror[k] > 0)) {
            platform::message_box(std::string("Warnung! Spektrum des hinterlegten Spiegels ist nicht korrekt.") +
                                   "\n\r" + "Es erfolgte keine Messung!");
            return;
        }
    }
    const auto film = guided_step("MiniScan vorbereiten für Reflexionsmessung von der Filmseite ohne hinterlegten Spiegel!");
    if (!film) {
        framework::message_box("Warnung! Messung von der Filmseite nicht erfolgreich.");
        return;
    }
    const auto with_mirror =
        guided_step("MiniScan vorbereiten für Reflexionsmessung von der Filmseite mit hinterlegtem Spiegel!");
    if (!with_mirror) {
        platform::message_box("Warnung! Messung von der Filmseite mit hinterlegtem Spiegel nicht erfolgreich.");
        return;
    }
    const auto glass = guided_step("MiniScan vorbereiten für Reflexionsmessung von der Glasseite ohne hinterlegten Spiegel!");
    // Leaving here keeps the earlier results and their diagram, although two new readings were
    // already taken.
    if (!glass) return;
    // All three readings succeeded: the set changes as a whole.
    rf = *film;
    rf_mirror = *with_mirror;
    rg = *glass;
    for (std::size_t k = 0; k < miniscan_points; ++k)
        t[k] = miniscan_transmittance(rf[k], rf_mirror[k], rg[k], mirror[k]);
    // do_plot chooses between the plain spectrum and the three curves by this flag, so it is set
    // before the redraw.
    results_shown = true;
    update_plot();
}

void Tminiscan_special1::do_plot()
{
    if (!results_shown) {
        framework::Tgeneric_y_field::do_plot();
        return;
    }
    // The loop changes the pen and the frame mode in the window's own parameters; the copy brings
    // the user's settings back afterwards.
    const framework::plot_parameters saved = plotpara;
    const std::pair<const miniscan_values*, std::int16_t> curves[] = {{&rf, 2}, {&t, 3}, {&rg, 4}};
    bool first = true;
    for (const auto& [values, pen] : curves) {
        // The first curve keeps the window's frame mode; the later ones are drawn with mode 0 into
        // the same diagram.
        if (!first) plotpara.frame_mode = 0;
        plotpara.pen_data = pen;
        const framework::field_view v(*values);
        framework::plot_2d(v, v, true, miniscan_wavelength(0), miniscan_wavelength(miniscan_points - 1),
                           std::int32_t(miniscan_points), plotpara);
        first = false;
    }
    plotpara = saved;
}

void Tminiscan_special1::save_spectra()
{
    const std::string title = caption();
    const std::pair<const miniscan_values*, const char*> results[] = {
        {&rf, ": Save Rf"}, {&t, ": Save T"}, {&rg, ": Save Rg"}};
    for (const auto& [values, suffix] : results) {
        // This overwrites the window's values, so after the loop they hold Rg. The result arrays
        // stay unchanged, and so does the three-curve diagram.
        show_values(*values);
        // The spectrum window's Export, under a title that names the result.
        Exportdialog.title = title + suffix;
        // Cancel skips this result alone; the dialog for the next one still appears.
        if (!Exportdialog.execute()) continue;
        using writer = void (framework::Tgeneric_y_field::*)(const std::string&);
        static constexpr writer writers[] = {&Tgeneric_y_field::export_standard, &Tgeneric_y_field::export_xy,
                                             &Tgeneric_y_field::export_spc, &Tgeneric_y_field::export_sp};
        const std::string& file = Exportdialog.file_name;
        const int filter = Exportdialog.filter_index;
        // The filter index counts from 1: filter 3 picks writers[2], the spc export. An index
        // outside 1 to 4 writes nothing.
        if (filter >= 1 && filter <= 4) (this->*writers[filter - 1])(file);
        Importdialog.file_name = file;
    }
}

void Tminiscan_special1::store_config(platform::config_stream& stream)
{
    Tminiscan_data::store_config(stream);
    // The mirror's data follow the instrument's, and load_config reads them in that order. The
    // measured results are not part of the stream.
    mirror_window->store_config(stream);
}

void Tminiscan_special1::load_config(platform::config_stream& stream)
{
    Tminiscan_data::load_config(stream);
    mirror_window->load_config(stream);
}

} // namespace acquisition
