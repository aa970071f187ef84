// The simulated spectrum's window: its menus and commands, the drawing of measured, difference and weight
// curves, autoscaling and the analysis tools with their input boxes.
#include <algorithm>

#include "framework/fitting/gradient_parameter_dialog.h"
#include "framework/formula/formula_evaluate.h"
#include "framework/objects/print_page.h"
#include "framework/spectrum/range_dialog.h"
#include "framework/spectrum/spectrum_plot.h"
#include "framework/text/number_text.h"
#include "framework/text/spectral_units.h"
#include "framework/text/user_messages.h"
#include "framework/workbook/report_window.h"
#include "layers/spectra/spectrum_simulation.h"
#include "layers/spectra/spectrum_tools.h"
#include "layers/stack/layer_controller.h"
#include "platform/float32.h"
#include "platform/input_dialogs.h"
#include "platform/locale_info.h"
#include "platform/strict_number.h"

namespace layers {

namespace {

// Counted in characters by cut_characters, not in bytes.
constexpr std::size_t parameter_name_length = 30;

// Asks until the answer is a number for which `ok` holds; a Cancel (the shown text coming back) of a
// value that is not valid keeps the value, so that the box cannot hold the user forever.
template <class T, class Ok>
T ask_number(const char* title, const std::string& prompt, const std::string& shown, T current, Ok ok)
{
    for (;;) {
        const std::string answer = platform::input_box(title, prompt, shown);
        const auto v = platform::parse_double(platform::trim_blanks(answer));
        // The float range is required for integer settings as well, before the conversion to T.
        if (v && platform::fits_float32(*v)) {
            const T value = static_cast<T>(*v);
            // An integer setting refuses fractions: 2.5 becomes 2, which differs from the answer,
            // and the box opens again. A float setting accepts the rounding, since a number such
            // as 0.1 has no exact float.
            if (static_cast<double>(value) == *v || !std::is_integral_v<T>) {
                // The result is parsed from the answer even when the user leaves the text
                // unchanged, so it has the precision of the shown text and not that of `current`.
                if (ok(value)) return value;
            }
        }
        if (answer == shown && !ok(current)) return current;
    }
}

std::string cut_characters(const std::string& text, std::size_t n)
{
    std::size_t chars = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so the cut falls
    // in front of a whole character. With n = 2, the four bytes of "aéb" are cut at index 3,
    // leaving "aé".
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && chars++ == n) return text.substr(0, i);
    return text;
}

} // namespace

void TSpectrum_simulation::build_menus()
{
    if (Import1) Import1->on_click = [this] { Import1Click(); };
    auto& options = Options1 ? *Options1 : menu().add("Options");
    auto& diff = options.add("Difference");
    // The handler reaches its own entry through the member, which this assignment has filled by
    // the time a click can arrive. The flag and the check mark change together.
    difference_show = &diff.add("Show", [this] {
        difference_visible = difference_visible ? 0 : 1;
        difference_show->checked = difference_visible == 1;
    });
    diff.add("Pen", [this] {
        difference_pen = ask_number(
            "Pen for drawing the difference", "Select the pen for drawing the difference",
            framework::int_to_string(difference_pen, 2), difference_pen, [](std::int32_t) { return true; });
    });
    diff.add("Line mode", [this] {
        difference_line_mode = ask_number("Line mode for drawing the difference",
                                          "Select the line mode for drawing the difference",
                                          framework::int_to_string(difference_line_mode, 2),
                                          difference_line_mode, [](std::int32_t) { return true; });
    });
    auto& weight = options.add("Weight");
    weight_show = &weight.add("Show", [this] {
        weight_visible = weight_visible ? 0 : 1;
        weight_show->checked = weight_visible == 1;
    });
    weight.add("Pen", [this] {
        weight_pen = ask_number("Pen for drawing the weight", "Select the pen for drawing the weight",
                                framework::int_to_string(weight_pen, 2), weight_pen,
                                [](std::int32_t) { return true; });
    });
    weight.add("Line mode", [this] {
        weight_line_mode =
            ask_number("Line mode for drawing the weight", "Select the line mode for drawing the weight",
                       framework::int_to_string(weight_line_mode, 2), weight_line_mode,
                       [](std::int32_t) { return true; });
    });
    import_measured = &options.add("Import measured data", [this] {
        // The mark is flipped first, so that controls_to_parameters runs with the new state.
        import_measured->checked = !import_measured->checked;
        controls_to_parameters();
    });
    import_measured->checked = true;
    options.add("Resolution", [this] { Resolution1Click(); });

    auto& objects = menu().add("Objects");
    objects.add("Experiment", [this] { experiment->show(); });
    objects.add("Polarization", [this] { s_fraction->show(); });
    objects.add("Reference", [this] { reference->show(); });
    objects.add("Angle of incidence distribution", [this] { angle_list->show(); });
    menu().add("Recalc", [this] { Recalc1Click(); });
    auto& acquire = menu().add("Acquire");
    // These entries get no handler and are invisible, so the user finds only the two assignment
    // commands added after them.
    for (const char* hidden : {"&Initialize", "&Dark spectrum", "&Background spectrum", "&Sample spectrum",
                               "Show spectrometer &control", "&Hide spectrometer control"})
        acquire.add(hidden).visible = false;
    acquire.add("Show spectrometer assignment", [this] { Showspectrometerassignment1Click(); });
    acquire.add("Reset spectrometer assignment", [this] { Resetspectrometerassignment1Click(); });
    auto& actions = menu().add("Actions");
    actions.add("FFT thickness analysis", [this] { FFTthicknessanalysis1Click(); });
    actions.add("Repeat FFT thickness analysis", [this] { RepeatFFTthicknessanalysis1Click(); });
    actions.add("Smooth experimental data", [this] { Smoothexperimentaldata1Click(); });
    actions.add("Repeat data smooting", [this] { Repeatdatasmooting1Click(); });
    // The window's "Workbook" menu offers the experiment's import and the three-column export in place
    // of the spectrum window's own items.
    auto& workbook = *exchange.Workbook1;
    workbook.clear();
    // The entries these pointers stood for belonged to the menu just cleared, so they are reset
    // rather than left pointing at removed items.
    exchange.Import2 = exchange.Export2 = exchange.Importxyfromlefttoright1 =
        exchange.Exportxyfromlefttoright1 = exchange.Openworkbook1 = nullptr;
    // The order matters for both imports: the data is read, the user then settles its unit, and
    // only after that does after_import_action work with the experiment.
    workbook.add("Import xy", [this] {
        experiment->import_workbook();
        experiment->do_range_dialog(framework::range_dialog_modes::unit_only);
        after_import_action();
    });
    workbook.add("Import xy from left to right", [this] {
        experiment->import_workbook_row();
        experiment->do_range_dialog(framework::range_dialog_modes::unit_only);
        after_import_action();
    });
    workbook.add("Export xy", [this] { Exportxy1Click(); });
    if (Update1)
        Update1->on_click = [this] {
            // The angles come before the data and the plot comes last, so that the drawing shows
            // the updated state.
            update_angles();
            update_data();
            update_plot();
        };
}

void TSpectrum_simulation::Recalc1Click()
{
    // The controls are read and the stack is assigned before recalc, so that the calculation uses
    // what the window currently shows. The full repaint is requested before update_plot for the
    // same reason: it has to be in force when the plot is drawn.
    controls_to_parameters();
    assign_stack(layer_stack);
    recalc();
    framework::set_full_repaint(10);
    update_plot();
    set_active_control(nullptr);
}

void TSpectrum_simulation::Button1Click()
{
    framework::Tgradient_parameter_dialog dialog(this);
    for (std::size_t i = 0; i < 6; ++i) {
        dialog.value_editors[i]->set_text(framework::real_to_string(parameters[i], 12, 6));
        dialog.name_editors[i]->set_text(parameter_names[i]);
    }
    // An unreadable number shows the same dialog again with the texts as typed; the loop ends with
    // six readable numbers or with any answer other than OK.
    for (;;) {
        if (dialog.show_modal() != platform::mr::ok) return;
        bool all = true;
        for (std::size_t i = 0; i < 6 && all; ++i) {
            const auto v = platform::parse_double(platform::trim_blanks(dialog.value_editors[i]->text()));
            all = v && platform::fits_float32(*v);
            if (all) parameters[i] = static_cast<float>(*v); // every value read so far is taken
        }
        // Names wait until all six numbers are readable, whereas numbers ahead of the failing one
        // are already stored. If the third is unreadable, the first two keep their new values even
        // when the dialog is then cancelled.
        if (!all) continue;
        for (std::size_t i = 0; i < 6; ++i)
            parameter_names[i] = cut_characters(dialog.name_editors[i]->text(), parameter_name_length);
        return;
    }
}

void TSpectrum_simulation::Resolution1Click()
{
    const std::string prompt =
        "Resolution [" + std::string(framework::spectral_unit_name(spectral_unit)) + "]";
    // Any number is accepted. On a grid with xmax above xmin, zero or a negative value gives half
    // width 0, which turns the smoothing off.
    resolution =
        ask_number("Change spectral resolution", prompt, framework::real_to_string(resolution, 10, 4),
                   resolution, [](float) { return true; });
    recalc();
    update_plot();
}

void TSpectrum_simulation::do_resolution_smoothing()
{
    // The resolution counts in the unit of xmin and xmax. For 1000 points over 500 .. 5000, a
    // resolution of 10 gives 1.11, rounded to 1, and leaves the values alone; 20 gives 2.22,
    // rounded to 2, and averages 5 values.
    resolution_smoothing(y_values, resolution_half_width(resolution, no_points, xmin, xmax), work_.smoothing);
}

void TSpectrum_simulation::do_FFT_thickness_analysis()
{
    if (no_points <= 2) return;
    fft_settings s;
    s.wavenumber_min = fft_min;
    s.wavenumber_max = fft_max;
    s.thickness_min = fft_d_min;
    s.thickness_max = fft_d_max;
    s.index = fft_index;
    s.points = fft_points;
    // The qualifier is needed because the member fft_thickness hides the function of the same
    // name. The callback lets the analysis read the measured data at its own wavenumbers,
    // independent of the points of this spectrum.
    const auto r = layers::fft_thickness(s, [this](float x) { return measured_at(x); });
    // Refused settings or a failed transform leave the thickness and peak of the previous analysis
    // in place.
    if (!r) return;
    fft_thickness = r->thickness;
    fft_peak = r->peak;
}

void TSpectrum_simulation::RepeatFFTthicknessanalysis1Click()
{
    do_FFT_thickness_analysis();
    framework::message_box("Obtained thickness: " + framework::real_to_string(fft_thickness, 8, 2) + "\n" +
                           "  Peak strength: " + platform::general_float_text(fft_peak));
}

void TSpectrum_simulation::FFTthicknessanalysis1Click()
{
    const auto r5 = [](float v) { return framework::real_to_string(v, 5, 0); };
    const auto r8 = [](float v) { return framework::real_to_string(v, 8, 2); };
    fft_min = ask_number("Wavenumber range", "Wavenumber range minimum  [1/cm]", r5(fft_min), fft_min,
                         [](float v) { return v > 0; });
    // Asked after the minimum, because the check compares with the fft_min just entered. If the
    // minimum was raised to 6000 while the maximum is still 5000, cancelling keeps 5000;
    // fft_settings_valid then refuses the range and the analysis gives no result.
    fft_max = ask_number("Wavenumber range", "Wavenumber range maximum  [1/cm]", r5(fft_max), fft_max,
                         [this](float v) { return v > 0 && v > fft_min; });
    // The same four lengths as in fft_settings_valid; a new length has to be added in both places.
    fft_points = ask_number("Wavenumber range", "Data points (1024, 2048, 4096, or 8192):",
                            framework::int_to_string(fft_points, 5), fft_points,
                            [](std::int32_t v) { return v == 1024 || v == 2048 || v == 4096 || v == 8192; });
    fft_d_min = ask_number("Thickness range", "Expected thickness minimum  [micron]", r8(fft_d_min),
                           fft_d_min, [](float v) { return v > 0; });
    // Checked against the fft_d_min entered just before, so these two boxes must keep their order.
    fft_d_max = ask_number("Thickness range", "Expected thickness maximum  [micron]", r8(fft_d_max),
                           fft_d_max, [this](float v) { return v > fft_d_min; });
    fft_index = ask_number("Refractive index", "Enter refractive index of layer", r8(fft_index), fft_index,
                           [](float v) { return v > 0; });
    // The repeat command does the analysis and shows the result, using the settings stored above;
    // it can therefore run again later without asking.
    RepeatFFTthicknessanalysis1Click();
}

void TSpectrum_simulation::do_data_smoothing()
{
    std::int32_t lo = 0, hi = 0;
    // The limits are turned into indices on the experiment's grid, which may differ in range and
    // number of points from the simulated one.
    smoothing_range(experiment->xmin, experiment->xmax, experiment->no_points, smooth_min, smooth_max, lo,
                    hi);
    std::vector<float> scratch;
    // The experiment's values are overwritten, so each repeat smooths data that is already
    // smoothed: two runs of 5 passes equal one run of 10. A range that covers fewer than three
    // grid points changes nothing.
    three_point_smoothing(experiment->y_values, lo, hi, smooth_repeat, scratch);
}

void TSpectrum_simulation::Smoothexperimentaldata1Click()
{
    smooth_min = ask_number("Spectral range for smooting operation",
                            "Minimum: ", framework::real_to_string(smooth_min, 5, 0), smooth_min,
                            [](float v) { return v > 0; });
    // The check uses the smooth_min entered just before, so the minimum has to be asked first.
    smooth_max = ask_number("Spectral range for smoothing operation",
                            "Maximum: ", framework::real_to_string(smooth_max, 5, 0), smooth_max,
                            [this](float v) { return v > smooth_min; });
    smooth_repeat =
        ask_number("Data smoothing operation",
                   "Number of 3-point smoothing operations: ", framework::int_to_string(smooth_repeat, 5),
                   smooth_repeat, [](std::int32_t v) { return v > 0; });
    // Smoothing and redrawing are left to the repeat command, which reads the three stored
    // settings.
    Repeatdatasmooting1Click();
}

void TSpectrum_simulation::Repeatdatasmooting1Click()
{
    do_data_smoothing();
    full_redraw();
}

void TSpectrum_simulation::Exportxy1Click()
{
    if (!framework::report_window) return;
    auto& book = framework::report_window->book();
    auto& sheet = book.current();
    // The block starts at the sheet's current cell: x, simulated value and measured value in three
    // columns, one row per point.
    const int r0 = sheet.row(), c0 = sheet.col();
    for (std::int32_t i = 0; i < no_points; ++i) {
        // A single point takes xmin, which avoids dividing by no_points - 1 = 0. Otherwise both
        // ends are included: 10 points over 500 .. 5000 are 500 apart, so i = 3 gives 2000.
        const float x = no_points > 1 ? xmin + (xmax - xmin) * float(i) / float(no_points - 1) : xmin;
        sheet.set_number(r0 + i, c0, x);
        sheet.set_number(r0 + i, c0 + 1, y_values[std::size_t(i)]);
        // measured_at expects a wavenumber, so the point is converted here, while the first column
        // keeps the x of the spectrum's own grid.
        sheet.set_number(r0 + i, c0 + 2, measured_at(wavenumber_from_point(i)));
    }
    // The current cell moves to the row below the block, so a second export continues there
    // instead of overwriting the first.
    sheet.set_current(r0 + no_points, c0);
    framework::report_window->refresh_grid();
}

void TSpectrum_simulation::do_plot()
{
    framework::Ty_field::do_plot();
    // The overlays pass their pen and line mode through plotpara itself. The copy, taken after the
    // base class has drawn, is put back at the end so that these changes do not carry over into
    // the next drawing.
    const framework::plot_parameters saved = plotpara;
    plotpara.frame_mode = 0;
    plotpara.line_mode = experiment->plotpara.line_mode;
    plotpara.pen_data = experiment->plotpara.pen_data;
    // Drawn with the experiment's own limits and number of points; the difference and the weight
    // below use the simulated grid.
    framework::plot_2d(experiment->y_values, experiment->y_values, true, experiment->xmin, experiment->xmax,
                       experiment->no_points, plotpara);
    if (difference_visible == 1) {
        plotpara.line_mode = std::int16_t(difference_line_mode);
        plotpara.pen_data = std::int16_t(difference_pen);
        framework::plot_2d(difference, difference, true, xmin, xmax, no_points, plotpara);
    }
    // The weight is evaluated anew at each drawing, from x, the simulated value and the six
    // parameters, with the one last_reference_ for all points. Without a formula tree there is
    // nothing to evaluate and the curve is left out.
    if (weight_visible == 1 && weight_tree) {
        std::vector<float> w(static_cast<std::size_t>(no_points));
        const auto& c = parameters;
        for (std::int32_t i = 0; i < no_points; ++i)
            w[std::size_t(i)] = platform::to_float32(framework::evaluate_formula_with_reference(
                weight_tree, xval(i), y_values[std::size_t(i)], 0, 0, 0, last_reference_, c[0], c[1], c[2],
                c[3], c[4], c[5]));
        plotpara.line_mode = std::int16_t(weight_line_mode);
        plotpara.pen_data = std::int16_t(weight_pen);
        framework::plot_2d(w, w, true, xmin, xmax, no_points, plotpara);
    }
    plotpara = saved;
}

void TSpectrum_simulation::auto_scale_graphics()
{
    framework::equidistant_grid both;
    // The x range covers both curves: a simulation over 500 .. 5000 and an experiment over 400 ..
    // 4000 give 400 .. 5000.
    both.xmin = std::min(xmin, experiment->xmin);
    both.xmax = std::max(xmax, experiment->xmax);
    both.y_values = y_values;
    // The two value lists are simply joined, so their order no longer follows x: the result can
    // stand for the spread of the values, but not for a curve.
    both.y_values.insert(both.y_values.end(), experiment->y_values.begin(), experiment->y_values.end());
    framework::auto_scale_spectrum_plot(plotpara, both);
    // Set after the autoscaling, so that full_redraw finds these zeros whatever the scaling
    // stored.
    plotpara.x.ticks = 0;
    plotpara.y.ticks = 0;
    full_redraw();
}

} // namespace layers
