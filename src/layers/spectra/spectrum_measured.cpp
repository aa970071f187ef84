// The measured side of a simulated spectrum: imports scaled by the reference, the spectrometer's
// recording, the unscaled export, the drags and drops of the "S" and "E" buttons, the requests.
#include <algorithm>
#include <cmath>

#include "framework/navigation/spectrum_drag.h"
#include "framework/objects/main_window_services.h"
#include "framework/objects/print_page.h"
#include "framework/text/request_text.h"
#include "framework/text/spectral_units.h"
#include "framework/text/user_messages.h"
#include "layers/spectra/spectrum_simulation.h"

namespace layers {

namespace {

// A plain, case-sensitive search: the word counts anywhere in the text, also inside a longer name.
// A formula that names it keeps the measured data unscaled on import, and the export then has
// nothing to undo.
bool uses_reference(const std::string& formula)
{
    return formula.find("REFERENCE") != std::string::npos;
}

// Each measured value multiplied (or divided) by the reference at its wavenumber.
void scale_by_reference(framework::Tgeneric_y_field& measured, framework::Ty_field& reference, bool divide)
{
    for (std::int32_t i = 0; i < std::int32_t(measured.y_values.size()); ++i) {
        // Interpolated at the wavenumber of the measured point, so the two grids need not match.
        // With a reference of 0.8, a measured 0.5 becomes 0.4, and dividing brings 0.5 back up to
        // float rounding.
        const float r = reference.interpol(measured.wavenumber_from_point(i));
        float& y = measured.y_values[std::size_t(i)];
        if (!divide)
            y *= r;
        else if (r != 0)
            y /= r; // a point of reference 0 is written and kept as stored
    }
}

// Only the characters of `text` are lowered, so `word` must be given in lower case.
bool starts_with_nocase(std::string_view text, std::string_view word)
{
    if (text.size() < word.size()) return false;
    // tolower is undefined for negative values other than EOF, hence the cast to unsigned char.
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    return true;
}

} // namespace

float TSpectrum_simulation::measured_at(float w)
{
    const float x = experiment->x_from_wavenumber(w);
    // The grid may run downwards (xmin above xmax), while clamp needs its bounds in ascending
    // order.
    const float lo = std::min(experiment->xmin, experiment->xmax),
                hi = std::max(experiment->xmin, experiment->xmax);
    // Outside the measured range the value at the nearer end is returned: with data from 400 to
    // 4000, an x of 5000 reads the value at 4000.
    return framework::grid_value_at(experiment->view(), std::clamp(x, lo, hi));
}

void TSpectrum_simulation::Import1Click()
{
    if (framework::refused_while_fitting()) return;
    experiment->Importdialog.title = caption() + " data import";
    experiment->Import1Click();
    // Called after a cancelled dialog too: the import counter tells whether data came in.
    after_import_action();
}

void TSpectrum_simulation::after_import_action()
{
    // Only data that a read has just brought in are scaled, each import once: after a cancelled,
    // failed or refused import the data already there stay as they are.
    const bool fresh = experiment->imports_taken != scaled_imports_;
    // Stored before the formula is looked at: an import that arrives while the formula names
    // REFERENCE counts as dealt with, and a later change of the formula does not scale it.
    scaled_imports_ = experiment->imports_taken;
    if (fresh && !uses_reference(formula_editor->text())) scale_by_reference(*experiment, *reference, false);
    if (experiment->spectral_unit != spectral_unit)
        framework::message_box("Warning: Spectral unit of experiment does not match that of the simulation!");
    framework::set_full_repaint(10);
    update_plot();
}

void TSpectrum_simulation::get_acquired_spectrum()
{
    if (!spectrometer) return;
    spectrometer_recording r;
    // Without a recording the method leaves here, before any field of the experiment is touched.
    if (!spectrometer->get_recording(spectrum_number, r)) return;
    experiment->xmin = r.xmin;
    experiment->xmax = r.xmax;
    experiment->spectral_unit = r.unit;
    experiment->change_no_points(std::int32_t(r.values.size()));
    experiment->y_values = r.values;
    // This path does not go through the experiment's own import, so the counter is raised here;
    // otherwise after_import_action would take the data for old ones and leave them unscaled.
    ++experiment->imports_taken;
    after_import_action();
}

void TSpectrum_simulation::export_original_experiment(const std::string& file_name, std::int32_t format)
{
    // Checked before the data are unscaled, so a refused format leaves them as they are.
    if (format != 1 && format != 2 && format != 4) {
        framework::message_box(caption() + ":  Export action failed. Unsupported file format!");
        return;
    }
    if (!uses_reference(formula_editor->text())) scale_by_reference(*experiment, *reference, true);
    // The experiment itself is unscaled for the export, and the destructor scales it again on
    // every way out, also when an export throws. A stored 0.4 at reference 0.8 is written as 0.5
    // and then goes back to 0.4, up to float rounding.
    struct rescale
    {
        TSpectrum_simulation& s;
        ~rescale()
        {
            if (!uses_reference(s.formula_editor->text()))
                scale_by_reference(*s.experiment, *s.reference, false);
        }
    } back{*this};
    if (format == 1)
        experiment->export_standard_2(file_name);
    else if (format == 2)
        experiment->export_xy_2(file_name);
    else
        experiment->export_spc(file_name);
}

// Requests that match none of the three openings hand `value` back with both flags false; an
// unreadable position hands it back with both true, after a message.
framework::evaluation_result TSpectrum_simulation::evaluate_request(std::string_view request, float value)
{
    int number_word = 0;
    bool measured = false;
    // number_word counts from 1: in "value at 1000" the number is word 3, and a leading
    // "simulated" or "measured" moves it to 4. The word after it is passed on as well.
    if (starts_with_nocase(request, "value at"))
        number_word = 3;
    else if (starts_with_nocase(request, "simulated value at"))
        number_word = 4;
    else if (starts_with_nocase(request, "measured value at"))
        number_word = 4, measured = true;
    if (number_word == 0) return {false, false, value};
    float x = 0;
    if (!framework::wavenumber_from_text(framework::word_of(request, number_word),
                                         framework::word_of(request, number_word + 1), x)) {
        framework::message_box("Error in function evaluation! Argument:" + std::string(request));
        return {true, true, value};
    }
    return {true, false, measured ? measured_at(x) : value1_interpol(x)};
}

void TSpectrum_simulation::drag_spectrum(bool measured)
{
    // The measured values go out as stored, with any scaling by the reference still in them,
    // unlike in export_original_experiment.
    framework::Tgeneric_y_field& source = measured ? *experiment : *this;
    framework::equidistant_grid grid;
    grid.xmin = source.xmin;
    grid.xmax = source.xmax;
    grid.y_values = source.y_values;
    framework::start_spectrum_drag(measured ? *e_button : *s_button, spectrum_drag_file, grid,
                                   source.spectral_unit);
}

void TSpectrum_simulation::drop_on_experiment_button(const platform::drop_info& info)
{
    if (info.data.files.empty()) return;
    const std::string& first = info.data.files.front();
    // The first entry decides for the whole drop: the marker passes without a look at extensions,
    // and the complete list is handed on below.
    if (first != framework::object_information_marker) {
        // Only the spectrum formats are taken; any other file is ignored without a message.
        static constexpr const char* taken[] = {".spc", ".std", ".xy", ".dx", ".sp"};
        bool known = false;
        for (const char* e : taken) {
            const std::string ext(e);
            // The length test keeps the start position from wrapping below zero and refuses a name
            // that is nothing but the extension. For "a.spc", 5 characters against 4, the
            // comparison starts at position 1.
            known = known || (first.size() > ext.size() &&
                              first.compare(first.size() - ext.size(), ext.size(), ext) == 0);
        }
        if (!known) return;
    }
    experiment->DragDropProcessDropped(info.data.files);
    after_import_action();
}

void TSpectrum_simulation::Showspectrometerassignment1Click()
{
    if (!spectrometer) {
        framework::message_box("No spectrometer assigned.");
        return;
    }
    framework::message_box(
        "Spectrometer assignment:\n\r\n\rSpectrometer: " + spectrometer->spectrometer_name() + "\n" + "\r" +
        "    Spectrum: " + spectrometer->recording_name(spectrum_number));
}

void TSpectrum_simulation::Resetspectrometerassignment1Click()
{
    // Only the link is cleared: the measured data and spectrum_number stay, and
    // get_acquired_spectrum does nothing until a spectrometer is set again.
    spectrometer = nullptr;
}

} // namespace layers
