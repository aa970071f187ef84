// Members of the spectra list: measured data, reference and simulation of each spectrum, its ranges,
// axes, analysis tools and outputs.
#include <algorithm>

#include "application/automation/member_builders.h"
#include "application/automation/zentoole.h"
#include "application/main_window/zento_98_main.h"
#include "framework/text/number_text.h"
#include "framework/text/spectral_units.h"
#include "layers/ellipsometry/ellipsometry_spectrum.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_simulation.h"
#include "materials/list/df_list.h"

namespace application::detail {

namespace {

using layers::TSpectrum_simulation;

// Passed to guarded() as a function, so that the number of spectra can be taken at the time of a
// call and not when the members are registered.
std::int32_t spectra(Tzentoole& z)
{
    return z.spectrum_count();
}

/// Imports a file into a spectrum by the format codes of the measured data (1 to 12); other codes
/// import nothing.
void import_by_format(framework::Tgeneric_y_field& field, std::int32_t format, const std::string& file_name)
{
    // Used directly for the reference spectrum, which needs no further step, and through
    // import_measured for the measured data.
    if (format >= 1 && format <= 12) field.import_format(format, file_name);
}

/// The measured data imported, then scaled by the reference unless the formula uses it.
void import_measured(TSpectrum_simulation& s, std::int32_t format, const std::string& file_name)
{
    // The codes are tested here as well as in import_by_format, because the follow-up step must
    // not run without an import: with format 0 or 13 it would otherwise work a second time on the
    // data already held.
    if (format < 1 || format > 12) return;
    import_by_format(*s.experiment, format, file_name);
    // Must come after the import, since it works on the data just read.
    s.after_import_action();
}

/// Writes a spectrum's data in format 1 (standard, stored column format), 2 (xy) or 4 (SPC).
void export_by_format(framework::Tgeneric_y_field& field, std::int32_t format, const std::string& file_name)
{
    // A code outside 1, 2 and 4 writes no file and raises no error; 3 is such a gap.
    if (format == 1)
        field.export_standard_2(file_name);
    else if (format == 2)
        field.export_xy_2(file_name);
    else if (format == 4)
        field.export_spc(file_name);
}

float smallest(const std::vector<float>& v)
{
    // Dereferencing the result of min_element on an empty vector is undefined, hence the test. The
    // 0 returned then looks the same as a real minimum of 0.
    return v.empty() ? 0.0f : *std::min_element(v.begin(), v.end());
}
float largest(const std::vector<float>& v)
{
    // The same rule as in smallest: without values the result is 0, so minimum and maximum of an
    // empty spectrum agree.
    return v.empty() ? 0.0f : *std::max_element(v.begin(), v.end());
}

/// A guarded get of one number of spectrum index.
void add_spectrum_number(member_list& list, const char* name, float (*value)(TSpectrum_simulation&))
{
    // The function pointer is copied into the lambda, which is stored and called later. The
    // functions passed in capture nothing and just read from the spectrum they are given.
    list.push_back(get(name, {I}, F,
                       [value](Tzentoole& z, automation_args a) {
                           return automation_value{value(z.spectrum_at(int_arg(a, 0)))};
                       })
                       .guarded(spectra)
                       .model());
}

/// A guarded get of a spectrum's quantity at a wavenumber.
void add_value_at(member_list& list, const char* name, bool with_put,
                  float (*value)(TSpectrum_simulation&, float))
{
    // Argument 0 picks the spectrum and argument 1 is the place on its axis; the function passed
    // in decides which of the spectrum's curves is read there.
    list.push_back(get(name, {I, F}, F,
                       [value](Tzentoole& z, automation_args a) {
                           return automation_value{value(z.spectrum_at(int_arg(a, 0)), float_arg(a, 1))};
                       })
                       .guarded(spectra)
                       .model());
    // The put repeats the get's arguments and adds the assigned value. It is guarded by the same
    // count as the get, so both forms treat the spectrum index alike.
    if (with_put) list.push_back(no_effect(name, {I, F, F}).guarded(spectra));
}

// Stores the three numbers as given and does not redraw; the new axis is seen with the next plot.
void set_axis(framework::axis_parameters& axis, float minimum, float maximum, float ticks)
{
    axis.minimum = minimum;
    axis.maximum = maximum;
    axis.ticks = ticks;
}

} // namespace

// Appends the spectrum members. Several depend on state that other members set: measurement and
// export_measurement use the main window's import_format, and fft_strength reads what
// fft_thickness has left in the spectrum.
void add_spectrum_members(member_list& list)
{
    list.push_back(get("number_of_spectra", {}, I,
                       [](Tzentoole& z, automation_args) { return automation_value{z.spectrum_count()}; }));
    list.push_back(no_effect("number_of_spectra", {I}));
    list.push_back(get("spectrum_name", {I}, S, [](Tzentoole& z, automation_args a) {
        return automation_value{z.spectrum_at(int_arg(a, 0)).caption()};
    }));
    list.push_back(no_effect("spectrum_name", {I, S}));

    list.push_back(method("load_experiment", {I, S, I},
                          [](Tzentoole& z, automation_args a) {
                              TSpectrum_simulation& s = z.spectrum_at(int_arg(a, 0));
                              // The import dialog is given the file name before the import and
                              // keeps it even when the format code is one that imports nothing.
                              s.experiment->Importdialog.file_name = text_arg(a, 1);
                              import_measured(s, int_arg(a, 2), text_arg(a, 1));
                              return nothing();
                          })
                       .guarded(spectra)
                       .model());
    // Reading gives an empty text for whatever index, without looking up the spectrum; the
    // member's work is done by the put of the same name.
    list.push_back(get("measurement", {I}, S,
                       [](Tzentoole&, automation_args) { return automation_value{std::string{}}; }));
    list.push_back(put("measurement", {I, S},
                       [](Tzentoole& z, automation_args a) {
                           TSpectrum_simulation& s = z.spectrum_at(int_arg(a, 0));
                           const std::string& file = text_arg(a, 1);
                           // The format is not an argument here but the value last set through
                           // file_format, so a script has to set that member before it assigns a
                           // file.
                           const std::int32_t format = z.main().import_format;
                           // An ellipsometry spectrum has its own importers and its own meaning of
                           // the codes: 1, 2 and 3 are taken, the rest is ignored. Other spectra
                           // go through import_measured with codes 1 to 12 and its follow-up step,
                           // which this branch does not call.
                           if (auto* e = dynamic_cast<layers::TEllipsometry*>(&s)) {
                               if (format == 1)
                                   e->import_standard(file);
                               else if (format == 2)
                                   e->import_xy(file);
                               else if (format == 3)
                                   e->import_sopra_ascii(file);
                           } else {
                               import_measured(s, format, file);
                           }
                           return nothing();
                       })
                       .guarded(spectra)
                       .model());
    // The whole file name is used, however long.
    list.push_back(
        put("export_measurement", {I, S},
            [](Tzentoole& z, automation_args a) {
                const std::int32_t format = z.main().import_format;
                // The format is again the one set by file_format. Codes other than 1, 2 and 4, the
                // same set as in export_by_format, write nothing, and the spectrum is then not
                // even looked up.
                if (format == 1 || format == 2 || format == 4)
                    z.spectrum_at(int_arg(a, 0)).export_original_experiment(text_arg(a, 1), format);
                return nothing();
            })
            .guarded(spectra)
            .model());
    list.push_back(put("simulation_exportfile", {I, I, S},
                       [](Tzentoole& z, automation_args a) {
                           // The spectrum object is itself the field that holds the simulation, so
                           // it is passed whole, whereas measured data and reference hang on it as
                           // fields of their own. The format is an argument here and file_format
                           // plays no part.
                           export_by_format(z.spectrum_at(int_arg(a, 0)), int_arg(a, 1), text_arg(a, 2));
                           return nothing();
                       })
                       .guarded(spectra)
                       .model());
    list.push_back(put("reference_spectrum", {I, I, S},
                       [](Tzentoole& z, automation_args a) {
                           // No after_import_action() follows, so this member does not scale
                           // measured data that are already loaded. A script that wants them
                           // scaled by this reference loads the reference first and the
                           // measurement second.
                           import_by_format(*z.spectrum_at(int_arg(a, 0)).reference, int_arg(a, 1),
                                            text_arg(a, 2));
                           return nothing();
                       })
                       .guarded(spectra)
                       .model());
    // The spectrum's own interpol reads the simulated curve; the member after this one asks the
    // experiment field instead. The two may cover different ranges.
    add_value_at(list, "simulated_spectrum_value", true,
                 [](TSpectrum_simulation& s, float x) { return s.interpol(x); });
    add_value_at(list, "experimental_spectrum_value", true,
                 [](TSpectrum_simulation& s, float x) { return s.experiment->interpol(x); });
    // The two value curves are registered without a put, so that assigning to them is not offered.
    add_value_at(list, "get_sim_val1", false,
                 [](TSpectrum_simulation& s, float x) { return s.value1_interpol(x); });
    add_value_at(list, "get_sim_val2", false,
                 [](TSpectrum_simulation& s, float x) { return s.value2_interpol(x); });
    list.push_back(get("experimental_spectrum_comment", {I}, S,
                       [](Tzentoole& z, automation_args a) {
                           return automation_value{z.spectrum_at(int_arg(a, 0)).experiment->comment};
                       })
                       .guarded(spectra)
                       .model());
    list.push_back(get("incidence_angle", {I}, F, [](Tzentoole& z, automation_args a) {
                       return automation_value{z.spectrum_at(int_arg(a, 0)).angle};
                   }).model());
    list.push_back(put("incidence_angle", {I, F}, [](Tzentoole& z, automation_args a) {
                       TSpectrum_simulation& s = z.spectrum_at(int_arg(a, 0));
                       // The field and its editor are written together so that they stay in step.
                       // The field keeps the full value, while the editor gets a formatted text of
                       // it. Unlike a change of the spectrum type, this does not recalculate.
                       s.angle = float_arg(a, 1);
                       s.angle_editor->set_text(framework::real_to_string(s.angle, 4, 1));
                       return nothing();
                   }).model());
    // The stored byte is widened to a 32-bit integer so that it leaves as a number of type I.
    list.push_back(get("spectrum_type", {I}, I, [](Tzentoole& z, automation_args a) {
                       return automation_value{std::int32_t(z.spectrum_at(int_arg(a, 0)).spectrum_type)};
                   }).model());
    // The type is stored as a byte and selects an item of the type box: only its codes are taken.
    list.push_back(put("spectrum_type", {I, I}, [](Tzentoole& z, automation_args a) {
                       TSpectrum_simulation& s = z.spectrum_at(int_arg(a, 0));
                       const std::int32_t type = int_arg(a, 1);
                       // The test has to stand before the cast to a byte: 256 would turn into 0
                       // and pass as a valid type. The upper limit is the size of the item list,
                       // so a type added there is accepted here without a change.
                       if (type < 0 || type >= std::int32_t(layers::spectrum_type_items.size()))
                           throw automation_error(automation_failure::invalid_args, "Unknown spectrum type");
                       s.spectrum_type = std::uint8_t(type);
                       // The controls are brought into line with the new type first, and then the
                       // simulation is recalculated with it.
                       s.parameters_to_controls();
                       s.recalc();
                       return nothing();
                   }).model());
    list.push_back(get("weight_formula", {I, I}, S,
                       [](Tzentoole& z, automation_args a) {
                           TSpectrum_simulation& s = z.spectrum_at(int_arg(a, 0));
                           auto* e = dynamic_cast<layers::TEllipsometry*>(&s);
                           // Number 2 selects the second formula, and only on an ellipsometry
                           // spectrum. Any other number, or number 2 on a spectrum of another
                           // kind, gives the general weight formula.
                           return automation_value{e && int_arg(a, 1) == 2 ? e->delta_weight_text
                                                                           : s.weight_text};
                       })
                       .guarded(spectra)
                       .model());
    list.push_back(put("weight_formula", {I, I, S},
                       [](Tzentoole& z, automation_args a) {
                           TSpectrum_simulation& s = z.spectrum_at(int_arg(a, 0));
                           auto* e = dynamic_cast<layers::TEllipsometry*>(&s);
                           // This choice has to match the one in the get above, or a script would
                           // read back another formula than the one it wrote.
                           if (e && int_arg(a, 1) == 2) {
                               e->delta_weight_text = text_arg(a, 2);
                               // The second editor may be absent; the formula itself is stored
                               // either way.
                               if (e->weight_editor2) e->weight_editor2->set_text(text_arg(a, 2));
                           } else {
                               s.weight_text = text_arg(a, 2);
                               s.weight_editor->set_text(text_arg(a, 2));
                           }
                           return nothing();
                       })
                       .guarded(spectra)
                       .model());
    list.push_back(method("set_spectrum_simulation_range", {I, F, F, I, S},
                          [](Tzentoole& z, automation_args a) {
                              // The point count is checked before the spectrum is touched. Mind
                              // the order: the script passes minimum, maximum, points and unit,
                              // while set_range takes points, unit, minimum and maximum.
                              check_point_count(int_arg(a, 3));
                              z.spectrum_at(int_arg(a, 0))
                                  .set_range(int_arg(a, 3), framework::spectral_unit_code(text_arg(a, 4)),
                                             float_arg(a, 1), float_arg(a, 2));
                              return nothing();
                          })
                       .guarded(spectra)
                       .model());
    list.push_back(
        method("set_global_range", {F, F, I, S}, [](Tzentoole& z, automation_args a) {
            // Checked once for both lists, before either of them is changed.
            check_point_count(int_arg(a, 2));
            const auto unit = framework::spectral_unit_code(text_arg(a, 3));
            // The materials get the new range before the spectra, and data and plot are updated
            // when both lists share the same points. An update between the two calls would work
            // with mixed ranges.
            z.main().materials->set_all_ranges(int_arg(a, 2), unit, float_arg(a, 0), float_arg(a, 1));
            z.main().spectra->set_all_ranges(int_arg(a, 2), unit, float_arg(a, 0), float_arg(a, 1));
            z.main().update_data();
            z.main().update_plot();
            return nothing();
        }).model());
    list.push_back(method("smooth_data", {I, F, F, I},
                          [](Tzentoole& z, automation_args a) {
                              TSpectrum_simulation& s = z.spectrum_at(int_arg(a, 0));
                              // do_data_smoothing() takes no arguments and reads its range and
                              // repeat count from these fields, so they must be set first. They
                              // stay in the spectrum afterwards.
                              s.smooth_min = float_arg(a, 1);
                              s.smooth_max = float_arg(a, 2);
                              s.smooth_repeat = int_arg(a, 3);
                              s.do_data_smoothing();
                              s.update_plot();
                              return nothing();
                          })
                       .guarded(spectra)
                       .model());
    list.push_back(method("smooth_data_like_batch_control", {}, [](Tzentoole& z, automation_args) {
                       z.main().smooth_data_like_batch_control();
                       return nothing();
                   }).model());
    list.push_back(get("fft_thickness", {I, F, F, I, F, F, F}, F,
                       [](Tzentoole& z, automation_args a) {
                           TSpectrum_simulation& s = z.spectrum_at(int_arg(a, 0));
                           // Although registered as a get, this runs an analysis and changes the
                           // spectrum. The six numbers go into fields because
                           // do_FFT_thickness_analysis() takes no arguments; the result is
                           // likewise picked up from a field.
                           s.fft_min = float_arg(a, 1);
                           s.fft_max = float_arg(a, 2);
                           s.fft_points = int_arg(a, 3);
                           s.fft_d_min = float_arg(a, 4);
                           s.fft_d_max = float_arg(a, 5);
                           s.fft_index = float_arg(a, 6);
                           s.do_FFT_thickness_analysis();
                           return automation_value{s.fft_thickness};
                       })
                       .guarded(spectra)
                       .model());
    // Starts no analysis of its own: it returns the peak value stored in the spectrum, so a script
    // calls fft_thickness for the same spectrum beforehand.
    add_spectrum_number(list, "fft_strength", [](TSpectrum_simulation& s) { return s.fft_peak; });
    list.push_back(method("print_fit", {I},
                          [](Tzentoole& z, automation_args a) {
                              z.spectrum_at(int_arg(a, 0)).print();
                              return nothing();
                          })
                       .guarded(spectra)
                       .model());
    list.push_back(method("spectrum_to_clipboard", {I},
                          [](Tzentoole& z, automation_args a) {
                              // Uses the handler of the window's own copy command, so script and
                              // user put the same thing on the clipboard.
                              z.spectrum_at(int_arg(a, 0)).toclipboard1Click();
                              return nothing();
                          })
                       .guarded(spectra)
                       .model());
    list.push_back(method("set_spectrum_x_axis", {I, F, F, F},
                          [](Tzentoole& z, automation_args a) {
                              // Arguments 1 to 3 are minimum, maximum and tick value. This alters
                              // the plot parameters and leaves the spectrum's data range alone,
                              // which set_spectrum_simulation_range sets.
                              set_axis(z.spectrum_at(int_arg(a, 0)).plotpara.x, float_arg(a, 1),
                                       float_arg(a, 2), float_arg(a, 3));
                              return nothing();
                          })
                       .guarded(spectra)
                       .model());
    list.push_back(method("set_spectrum_y_axis", {I, F, F, F},
                          [](Tzentoole& z, automation_args a) {
                              set_axis(z.spectrum_at(int_arg(a, 0)).plotpara.y, float_arg(a, 1),
                                       float_arg(a, 2), float_arg(a, 3));
                              return nothing();
                          })
                       .guarded(spectra)
                       .model());
    // The x limits come from stored fields, while the y limits below are searched for in the
    // values on each call.
    add_spectrum_number(list, "get_spec_sim_xmin", [](TSpectrum_simulation& s) { return s.xmin; });
    add_spectrum_number(list, "get_spec_sim_xmax", [](TSpectrum_simulation& s) { return s.xmax; });
    // The search covers all stored points, whatever part of them the axes of the plot show.
    // Without points the result is 0.
    add_spectrum_number(list, "get_spec_sim_ymin",
                        [](TSpectrum_simulation& s) { return smallest(s.y_values); });
    add_spectrum_number(list, "get_spec_sim_ymax",
                        [](TSpectrum_simulation& s) { return largest(s.y_values); });
    // The measured data have a range of their own, which need not be that of the simulation.
    add_spectrum_number(list, "get_spec_exp_xmin",
                        [](TSpectrum_simulation& s) { return s.experiment->xmin; });
    add_spectrum_number(list, "get_spec_exp_xmax",
                        [](TSpectrum_simulation& s) { return s.experiment->xmax; });
    // With no measurement loaded, and so no values, this and the maximum below both give 0; a
    // script cannot tell that from data that are 0 throughout.
    add_spectrum_number(list, "get_spec_exp_ymin",
                        [](TSpectrum_simulation& s) { return smallest(s.experiment->y_values); });
    add_spectrum_number(list, "get_spec_exp_ymax",
                        [](TSpectrum_simulation& s) { return largest(s.experiment->y_values); });
}

} // namespace application::detail
