/*
 * Runs one measurement at a time along a fixed path: a button or timer tick sets measurement_type
 * and calls record_data, raw_spectrum fills the raw window, and evaluate turns that into a dark
 * reference, a background reference or the window's own spectrum. Raw, dark and background are
 * combined index by index, so they have to lie on the instrument grid held in the grid fields.
 * Measurements are refused until initialised is set, and busy keeps a second one from starting
 * inside the first. While the timer runs, results can also go to files.
 */
#include "acquisition/window/acquisition_window.h"

#include <algorithm>
#include <cstdio>

#include "framework/text/user_messages.h"
#include "framework/workbook/report_window.h"
#include "platform/errors.h"
#include "platform/input_dialogs.h"
#include "platform/random.h"
#include "platform/strict_number.h"

namespace acquisition {

namespace {

void set_y_axis(framework::Tgeneric_y_field& w, const char* title, const char* text, const char* unit,
                float lo, float hi)
{
    w.plotpara.title.set(title);
    w.plotpara.y.text.set(text);
    w.plotpara.y.unit.set(unit);
    w.plotpara.y.minimum = lo;
    w.plotpara.y.maximum = hi;
}

std::unique_ptr<framework::Tgeneric_y_field> child_window(platform::form* owner, const char* caption)
{
    auto w = std::make_unique<framework::Tgeneric_y_field>(owner);
    w->set_caption(caption);
    return w;
}

// The bounds are compared exactly, so even a tiny difference counts as another grid. The size
// check also catches a window whose values do not match its point count.
bool on_grid(const framework::Tgeneric_y_field& w, float xmin, float xmax, std::int32_t n,
             framework::spectral_unit unit)
{
    return w.xmin == xmin && w.xmax == xmax && w.no_points == n && w.spectral_unit == unit &&
           w.y_values.size() == static_cast<std::size_t>(n);
}

void fill_on_grid(framework::Tgeneric_y_field& w, float xmin, float xmax, std::int32_t n,
                  framework::spectral_unit unit, float value)
{
    w.set_range(n, unit, xmin, xmax);
    std::fill(w.y_values.begin(), w.y_values.end(), value);
}

} // namespace

Tmain::Tmain(platform::form* owner) : framework::Tgeneric_y_field(owner)
{
    dark_window = child_window(this, "Dark spectrum");
    background_window = child_window(this, "Background spectrum");
    correction_window = child_window(this, "Correction factor");
    raw_window = child_window(this, "Raw spectrum");
    set_y_axis(*dark_window, "Dark spectrum", "Detector signal", "counts", 0, 100);
    set_y_axis(*background_window, "Background spectrum", "Detector signal", "counts", 0, 4096);
    set_y_axis(*correction_window, "Correction factor", "Correction factor", "", 0, 1);
    raw_window->plotpara.title.set("Raw spectrum");
    plotpara.title.set("Measured spectrum");
    set_range(grid_points, grid_unit, grid_xmin, grid_xmax);
    std::fill(y_values.begin(), y_values.end(), 0.0f);
    fill_on_grid(*dark_window, grid_xmin, grid_xmax, grid_points, grid_unit, 0);
    // Dark 0, background 1 and correction 1 are neutral: before a reference is measured, a raw
    // value of 1.05 gives a transmittance of (1.05 - 0) / 1 = 1.05.
    fill_on_grid(*background_window, grid_xmin, grid_xmax, grid_points, grid_unit, 1);
    fill_on_grid(*correction_window, grid_xmin, grid_xmax, grid_points, grid_unit, 1);
    fill_on_grid(*raw_window, grid_xmin, grid_xmax, grid_points, grid_unit, 1);
    build_acquisition_window();
}

// The timer's callback captures this, so the timer is stopped before the windows and fields it
// works on are destroyed.
Tmain::~Tmain()
{
    Timer2.set_enabled(false);
}

// The handlers are lambdas that call virtual methods at click time. A derived window's overrides
// therefore take effect although the binding is done in the base constructor.
void Tmain::build_acquisition_window()
{
    Timer2.on_timer = [this] { Timer2Timer(); };
    // Without a toolbar, timer_button and export_label stay null, which is why the other methods
    // test them before use.
    if (toolbar) {
        int left = 300;
        // Places a button 40 wide and moves left on by 42, so the first spans 300 to 340 and the
        // next starts at 342. After seven buttons left is 594 and the export label starts at 598.
        const auto add = [&](const char* name, const char* caption, const char* hint,
                             std::function<void()> f) {
            platform::tool_button& b =
                add_tool_button(*toolbar, name, caption, hint, {left, 2, left + 40, 27}, f);
            left += 42;
            return &b;
        };
        add("Reflectance", "R", "Measure Reflectance", [this] { ReflectanceClick(); });
        add("Transmittance", "T", "Measure Transmittance", [this] { TransmittanceClick(); });
        add("Emission", "E", "Measure Emission", [this] { EmissionClick(); });
        add("DarkSpectrum", "D", "Measure Darkspectrum", [this] { DarkSpectrumClick(); });
        add("Background", "B", "Measure Background", [this] { BackgroundClick(); });
        timer_button = add("timer_button", "Timer", "Timer", [this] { TimerButtonClick(); });
        add("Conf", "Conf.", "Edit parameters", [this] { Parameters1Click(); });
        export_label = &toolbar->add<platform::label>("export_label");
        export_label->set_caption("No data exported");
        export_label->set_bounds(left + 4, 8, 200, 16);
    }
    if (Export1) Export1->on_click = [this] { Export1Click(); };
    if (Report1)
        Report1->on_click = [] {
            if (framework::report_window) framework::report_window->show();
        };

    auto& show = menu().add("Show");
    show.add("Dark Spectrum", [this] { DarkSpectrum1Click(); });
    show.add("Background Spectrum", [this] { ReferenceSpectrum1Click(); });
    show.add("Correction Spectrum", [this] { CorrectionSpectrum1Click(); });
    show.add("Raw Spectrum", [this] { RawSpectrum1Click(); });
    show.add("Parameters", [this] { Parameters1Click(); });

    auto& timer_menu = menu().add("Timer");
    Timer_on = &timer_menu.add("On", [this] { start_continuous_recording(); });
    Timer_off = &timer_menu.add("Off", [this] { stop_continuous_recording(); });
    Timer_interval = &timer_menu.add("Interval", [this] { IntervalClick(); });
    timer_menu.add_separator();
    // Radio items of one group, so that one choice replaces another. Timer2Timer reads their
    // checked state to decide what a tick measures, with reflectance as the initial choice and the
    // fallback.
    const auto choice = [&](const char* caption) {
        platform::menu_item& m = timer_menu.add(caption);
        m.radio_item = true;
        m.group_index = 1;
        m.auto_check = true;
        return &m;
    };
    Timer_reflectance = choice("Reflectance");
    Timer_transmittance = choice("Transmittance");
    Timer_emission = choice("Emission");
    Timer_reflectance->checked = true;
    timer_menu.add_separator();
    Export_to_file = &timer_menu.add("Export to file");
    Export_to_file->auto_check = true;
    Increment_filename = &timer_menu.add("Increment filename");
    Increment_filename->auto_check = true;
}

void Tmain::DarkSpectrum1Click()
{
    dark_window->show();
}

void Tmain::ReferenceSpectrum1Click()
{
    background_window->show();
}

void Tmain::CorrectionSpectrum1Click()
{
    correction_window->show();
}

void Tmain::Parameters1Click()
{
    edit_parameters();
}

void Tmain::RawSpectrum1Click()
{
    raw_window->show();
}

void Tmain::show_error()
{
    framework::message_box("Error! Type: " + std::to_string(last_error));
}

void Tmain::get_OK()
{
    ok_flag = true;
}

void Tmain::DarkSpectrumClick()
{
    // Set before the call because evaluate, reached through record_data, picks both the formula
    // and the target window from it.
    measurement_type = measurement_types::dark;
    record_data();
}

// The y axis is named after the measurement when its values replace the window's (evaluate): a
// measurement that was refused or measured nothing leaves the spectrum and its title as they were.
void Tmain::EmissionClick()
{
    measurement_type = measurement_types::emission;
    record_data();
}

void Tmain::ReflectanceClick()
{
    measurement_type = measurement_types::reflectance;
    record_data();
}

void Tmain::TransmittanceClick()
{
    measurement_type = measurement_types::transmittance;
    record_data();
}

void Tmain::BackgroundClick()
{
    measurement_type = measurement_types::background;
    record_data();
}

// The counter starts again at 1 with each start, so a second run under the same base name goes
// through the same file numbers again.
void Tmain::start_continuous_recording()
{
    Timer2.set_enabled(true);
    if (timer_button) timer_button->set_down(true);
    file_counter = 1;
}

void Tmain::stop_continuous_recording()
{
    Timer2.set_enabled(false);
    if (timer_button) timer_button->set_down(false);
}

void Tmain::TimerButtonClick()
{
    // The timer's own state decides, not the button's, so the toggle also works after a start or
    // stop from the menu.
    if (Timer2.enabled())
        stop_continuous_recording();
    else
        start_continuous_recording();
}

void Tmain::IntervalClick()
{
    for (;;) {
        const std::string text =
            platform::input_box("Timer setting", "Enter timer interval", std::to_string(Timer2.interval()));
        const auto value = platform::parse_int(platform::trim_blanks(text));
        // An interval below 1 ms would stop the timer for good; it is refused like any other bad entry.
        if (value && *value >= 1 && *value <= 0x7FFFFFFF) {
            // The check above limits the value to 2147483647, the largest 32-bit int, so the cast
            // keeps it unchanged.
            Timer2.set_interval(static_cast<int>(*value));
            return;
        }
        framework::message_box("Wrong user input. Try again");
    }
}

void Tmain::Export1Click()
{
    // The spectrum window's export takes the chosen file as its import name: only then was one chosen.
    const std::string import_name = Importdialog.file_name;
    Importdialog.file_name.clear();
    framework::Tgeneric_y_field::Export1Click();
    if (Importdialog.file_name.empty()) {
        // Nothing was chosen: the earlier import name comes back and the label keeps its text.
        Importdialog.file_name = import_name;
        return;
    }
    // The name shown is also the one timed_export_name builds on, so a manual export sets the
    // target of the timed ones.
    if (export_label) export_label->set_caption(Exportdialog.file_name);
}

void Tmain::Timer2Timer()
{
    // A tick while a measurement still runs (a box inside it lets timers through) is skipped.
    if (busy) return;
    if (Timer_transmittance->checked)
        TransmittanceClick();
    else if (Timer_emission->checked)
        EmissionClick();
    else
        ReflectanceClick();
}

void Tmain::edit_parameters()
{
    framework::message_box("No parameters to edit!");
    // Lifts the refusal in record_data. In this base version, opening the parameters once is all
    // the setup a measurement needs.
    initialised = 1;
}

void Tmain::clear_raw_spectrum()
{
    fill_on_grid(*raw_window, grid_xmin, grid_xmax, grid_points, grid_unit, 0);
}

// This base version reads no instrument: it fills the raw window with 1 plus a tenth of a random
// number per point. An override has to leave its spectrum in raw_window, where evaluate looks for
// it.
bool Tmain::raw_spectrum()
{
    fill_on_grid(*raw_window, grid_xmin, grid_xmax, grid_points, grid_unit, 0);
    for (float& v : raw_window->y_values)
        v = 1.0f + 0.1f * static_cast<float>(platform::random_uniform());
    return true;
}

float Tmain::single_wavelength(std::int32_t, bool, float)
{
    return 0;
}

// The four fields are set before the references are compared with them. The correction window is
// left alone: evaluate reads it by interpolation at a wavenumber, not by index.
void Tmain::set_instrument_grid(float minimum, float maximum, std::int32_t points,
                                framework::spectral_unit unit)
{
    grid_xmin = minimum;
    grid_xmax = maximum;
    grid_points = points;
    grid_unit = unit;
    match_references_to_grid();
}

void Tmain::match_references_to_grid()
{
    // Dark and background are taken by the raw spectrum's index: on another grid they would be
    // read out of place, so both start again.
    if (on_grid(*dark_window, grid_xmin, grid_xmax, grid_points, grid_unit) &&
        on_grid(*background_window, grid_xmin, grid_xmax, grid_points, grid_unit))
        return;
    // One reference off the grid resets both. The stored background already has a dark subtracted,
    // so it does not stay behind when that dark is discarded.
    fill_on_grid(*dark_window, grid_xmin, grid_xmax, grid_points, grid_unit, 0);
    fill_on_grid(*background_window, grid_xmin, grid_xmax, grid_points, grid_unit, 1);
}

void Tmain::record_data()
{
    if (!initialised) {
        framework::message_box("Spectrometer " + caption() + " not initialized!");
        return;
    }
    if (busy) {
        framework::message_box("Spectrometer " + caption() + " busy");
        return;
    }
    busy = 1;
    // Clears the flag on the early return below and when an exception leaves the function;
    // otherwise the window would report busy from then on.
    struct clear_busy
    {
        std::uint8_t& flag;
        ~clear_busy() { flag = 0; }
    } guard{busy};
    if (!raw_spectrum()) return;
    // Repeated here because raw_spectrum is virtual and may have changed the grid; evaluate needs
    // references that fit the spectrum just taken.
    match_references_to_grid();
    evaluate();
    // Cleared ahead of the guard, so that the export no longer counts as part of the measurement.
    busy = 0;
    export_timed();
}

void Tmain::name_y_axis(std::int32_t type)
{
    if (type == measurement_types::emission) {
        plotpara.y.text.set("Emission");
        plotpara.y.unit.set("a.u.");
        return;
    }
    plotpara.y.text.set(type == measurement_types::transmittance ? "Transmittance" : "Reflectance");
    plotpara.y.unit.set("");
}

// With raw 2100, dark 100 and background 4000, emission gives 2000 and transmittance 2000 / 4000 =
// 0.5. Reflectance also multiplies by the correction, so a factor of 0.98 gives 0.49. The
// background is used as stored, since its dark was subtracted when it was measured.
void Tmain::evaluate()
{
    const std::vector<float>& raw = raw_window->y_values;
    const std::vector<float>& dark = dark_window->y_values;
    const std::vector<float>& back = background_window->y_values;
    // The shortest of the three spectra limits the loops, so unequal lengths cannot lead to a read
    // past an end.
    const std::size_t n = std::min({raw.size(), dark.size(), back.size()});
    switch (measurement_type) {
    case measurement_types::reflectance:
    case measurement_types::transmittance:
    case measurement_types::emission:
        // The range is set before the loop because wavenumber_from_point works on this window's
        // axis. Points beyond n keep the zero filled in next.
        set_range(grid_points, grid_unit, grid_xmin, grid_xmax);
        std::fill(y_values.begin(), y_values.end(), 0.0f);
        for (std::size_t i = 0; i < n && i < y_values.size(); ++i) {
            const float signal = raw[i] - dark[i];
            if (measurement_type == measurement_types::emission) {
                y_values[i] = signal;
                continue;
            }
            // The floor prevents a division by zero or by a negative background: with a background
            // of 0, a signal of 2 gives 2 / 0.1 = 20.
            const float b = std::max(back[i], least_background);
            float c = 1;
            // The correction applies to reflectance alone. It is looked up by wavenumber, so its
            // window may have a grid of its own.
            if (measurement_type == measurement_types::reflectance)
                c = correction_window->interpol(wavenumber_from_point(static_cast<std::int32_t>(i)));
            y_values[i] = c * signal / b;
        }
        name_y_axis(measurement_type);
        update_plot();
        break;
    case measurement_types::dark:
        dark_window->set_range(grid_points, grid_unit, grid_xmin, grid_xmax);
        // n also depends on the old dark and background, so the copy may be shorter than the grid;
        // the resize then fills up with zeros.
        dark_window->y_values.assign(raw.begin(), raw.begin() + std::ptrdiff_t(n));
        dark_window->y_values.resize(std::size_t(grid_points), 0.0f);
        dark_window->update_plot();
        break;
    case measurement_types::background:
        background_window->set_range(grid_points, grid_unit, grid_xmin, grid_xmax);
        // The dark is taken off here and not again in the evaluation, so the dark spectrum has to
        // be measured before the background. A later dark does not change a background already
        // stored.
        for (std::size_t i = 0; i < n; ++i)
            background_window->y_values[i] = raw[i] - dark[i];
        background_window->update_plot();
        break;
    default:
        break;
    }
}

// Puts the counter before the extension: with counter 3, "data/run.spc" becomes "data/run3.spc".
// Without Increment filename the chosen name is returned as it is, and timed exports keep going to
// the same file.
std::string Tmain::timed_export_name() const
{
    const std::string& file = Exportdialog.file_name;
    if (file.empty() || !Increment_filename->checked) return file;
    const std::size_t slash = file.find_last_of("/\\");
    const std::size_t dot = file.find_last_of('.');
    // A dot counts as the start of an extension only after the last slash. In "a.b/run" the dot is
    // at 1 and the slash at 3, so the number goes to the end: "a.b/run7".
    const std::size_t at =
        dot != std::string::npos && (slash == std::string::npos || dot > slash) ? dot : file.size();
    return file.substr(0, at) + std::to_string(file_counter) + file.substr(at);
}

void Tmain::export_timed()
{
    // Tested after each completed measurement, so one started by a button is exported too if it
    // happens while the timer runs.
    const bool wanted = Export_to_file->checked && Timer2.enabled();
    const int format = Exportdialog.filter_index;
    // Without a chosen file, or in a format the timed export does not write, nothing is saved.
    if (!wanted || Exportdialog.file_name.empty() || format < 1 || format > 3) {
        if (export_label) export_label->set_caption("Not saved yet");
        return;
    }
    // Each timed export writes in the layout last chosen, without asking again.
    const std::string name = timed_export_name();
    if (format == 1)
        export_standard_2(name);
    else if (format == 2)
        export_xy_2(name);
    else
        export_spc(name);
    // Advanced after the write, so an export that throws leaves its number to the next one.
    if (Increment_filename->checked) ++file_counter;
    if (export_label) export_label->set_caption(name);
}

// The order and widths written here are the format load_config reads back, so both have to change
// together. Whether the timer was running is not stored.
void Tmain::store_config(platform::config_stream& stream)
{
    framework::Tgeneric_y_field::store_config(stream);
    stream.write_int32(Timer2.interval());
    dark_window->store_config(stream);
    background_window->store_config(stream);
    correction_window->store_config(stream);
    raw_window->store_config(stream);
    stream.write_float32(grid_xmin);
    stream.write_float32(grid_xmax);
    stream.write_int32(grid_points);
    stream.write_byte(grid_unit);
}

void Tmain::load_config(platform::config_stream& stream)
{
    framework::Tgeneric_y_field::load_config(stream);
    // The interval and the grid go into locals first, so a damaged grid throws before the timer or
    // the grid fields change. The four windows have been loaded by then.
    const std::int32_t interval = stream.read_int32();
    dark_window->load_config(stream);
    background_window->load_config(stream);
    correction_window->load_config(stream);
    raw_window->load_config(stream);
    const float xmin = stream.read_float32();
    const float xmax = stream.read_float32();
    const std::int32_t points = stream.read_int32();
    const std::uint8_t unit = stream.read_byte();
    // Accepts 2 to 2048 points; 1 or 2049 throws. The unit is an unsigned byte, so an upper limit
    // is enough.
    if (points < 2 || points > 2048 || unit > framework::spectral_units::none)
        throw platform::stream_error("The acquisition window " + caption() +
                                     " holds a damaged instrument grid.");
    // A stored interval below 1 falls back to 3000, the timer's initial value. Loading leaves the
    // timer off, so measurements do not start by themselves.
    Timer2.set_interval(interval >= 1 ? interval : 3000);
    Timer2.set_enabled(false);
    // Has to follow the loading of the windows: stored dark and background spectra survive if they
    // lie on this grid and are reset otherwise.
    set_instrument_grid(xmin, xmax, points, unit);
}

} // namespace acquisition
