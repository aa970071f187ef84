/*
 * Simulates a photoluminescence spectrum in two stages. Excitation light absorbed in the active
 * layer gives a weight to each of a row of sources spread over its depth, and for each spectral
 * point the weighted transmission of these sources is summed and multiplied by the internal
 * efficiency. The absorption distribution serves both stages and supplies the front list, so it
 * must be given the stack and prepared before the checks and the boundaries can be used. Window
 * commands first commit the editors to the fields, then show the fields and compute; recalc itself
 * reads fields only. The fit reaches the transitions, the two angles and the coefficients through
 * one running parameter number.
 */
#include "layers/distributions/photoluminescence/pl_spectrum.h"

#include <algorithm>
#include <cmath>

#include "framework/objects/list_item_factory.h"
#include "framework/objects/stream_version.h"
#include "framework/text/number_text.h"
#include "framework/text/user_messages.h"
#include "layers/distributions/computation_messages.h"
#include "layers/rows/simple_layer.h"
#include "layers/stack/layer_controller.h"
#include "layers/stack/stack_drags.h"
#include "materials/core/dielectric_function.h"
#include "materials/core/susceptibility.h"
#include "platform/basic_controls.h"
#include "platform/choice_controls.h"
#include "platform/errors.h"
#include "platform/panels.h"
#include "platform/strict_number.h"
#include "platform/threads.h"

namespace layers {

namespace {

/// More sources than a layer can sensibly be cut into.
constexpr std::int32_t max_sources = 100000;

// Accepts 0 to 100000 after trimming. The upper bound also makes the narrowing cast lossless. 0
// and 1 pass here but are refused by check, which needs two sources.
std::optional<std::int32_t> source_number(const std::string& text)
{
    const auto v = platform::parse_int(platform::trim_blanks(text));
    if (!v || *v < 0 || *v > max_sources) return std::nullopt;
    return static_cast<std::int32_t>(*v);
}

} // namespace

TPL_Spectrum_Simulation::TPL_Spectrum_Simulation(platform::form* owner) : TSpectrum_simulation(owner)
{
    type_name = pl_spectrum_type_name;
    set_caption("PL-Spectrum");
    angle = 20;
    // Has to exist before the controls are filled: the active layer's label reads its front list.
    absorption_distribution = std::make_unique<TPL_Absorption_distribution>(this);
    absorption_distribution->set_caption("Dummy name");
    absorption_distribution->close();
    internal_efficiency = std::make_unique<TPL_internal_efficiency>(this);
    // Starts on the spectrum's grid. recalc reads the efficiency through interpol, so it asks by
    // wavenumber and not by point index.
    internal_efficiency->xmin = xmin;
    internal_efficiency->xmax = xmax;
    internal_efficiency->spectral_unit = spectral_unit;
    internal_efficiency->change_no_points(no_points);
    internal_efficiency->close();
    plotpara.y.text.set("PL intensity");
    plotpara.y.unit.set("a.u.");
    plotpara_backup = plotpara;
    spectrum_type_editor->set_items({spectrum_type_items[0], spectrum_type_items[1]});
    build_pl_controls();
    parameters_to_controls();
}

TPL_Spectrum_Simulation::~TPL_Spectrum_Simulation()
{
    // Both helper windows were created with this object as owner and are destroyed before the base
    // class is.
    absorption_distribution.reset();
    internal_efficiency.reset();
}

void TPL_Spectrum_Simulation::build_pl_controls()
{
    auto& p = add<platform::panel>("pl_panel");
    p.set_align(platform::align::top);
    p.set_height(56);
    const auto label = [&](const char* name, const char* text, int left, int top) {
        auto& l = p.add<platform::label>(name);
        l.set_caption(text);
        l.set_bounds(left, top, 70, 16);
        return &l;
    };
    const auto button = [&](const char* name, const char* text, int left, int top,
                            std::function<void()> click) {
        auto& b = p.add<platform::tool_button>(name);
        b.set_caption(text);
        b.set_bounds(left, top, 36, 22);
        b.on_click = std::move(click);
    };
    label("excitation_group", "Excitation", 4, 2);
    label("wavelength_label", "Wavelength ", 4, 28);
    wavelength_edit = &p.add<platform::edit>("wavelength_edit");
    wavelength_edit->set_bounds(76, 26, 60, 21);
    button("abs_button", "Abs.", 140, 26, [this] { absorption_distribution->show(); });
    label("conversion_group", "Conversion", 190, 2);
    label("layer_label", "Layer:", 190, 28);
    active_label = label("active_label", "No layer available!", 230, 28);
    active_label->set_width(150);
    button("layer_up", "+", 382, 26, [this] { UpDown1Click(true); });
    button("layer_down", "-", 420, 26, [this] { UpDown1Click(false); });
    label("sources_label", "Number of sources: ", 460, 28);
    sources_edit = &p.add<platform::edit>("sources_edit");
    sources_edit->set_bounds(560, 26, 44, 21);
    button("eff_button", "Eff.", 608, 26, [this] { internal_efficiency->show(); });
    label("emission_group", "Emission", 660, 2);
    label("observation_label", "Angle", 660, 28);
    observation_edit = &p.add<platform::edit>("observation_edit");
    observation_edit->set_bounds(700, 26, 50, 21);
    button("angle_out_up", "Up", 752, 26, [this] { angle_out_upClick(); });
    button("angle_out_down", "Down", 790, 26, [this] { angle_out_downClick(); });
    label("emission_pol_label", "Pol.", 830, 28);
    emission_pol_box = &p.add<platform::combo_box>("emission_pol_box");
    emission_pol_box->set_bounds(860, 26, 70, 21);
    emission_pol_box->set_items({polarization_items.begin(), polarization_items.end()});

    // A stack dropped on the stack label: bound by the spectrum, then prepared for the active layer.
    const auto inherited = Stack_name->drop.on_drop;
    // The former handler is captured by value and called first, because follow_stack passes on
    // whatever stack the base class has bound by then. Drops that carry no stack end after the
    // inherited part.
    Stack_name->drop.on_drop = [this, inherited](const platform::drop_info& info) {
        if (inherited) inherited(info);
        if (!stack_drag_of(info.data)) return;
        follow_stack();
        if (!layer_stack) framework::message_box(no_pl_stack);
    };
    if (auto* objects = menu().find("Objects")) {
        // The entry is hidden only if the inherited menu has it.
        if (auto* angles = objects->find("Angle of incidence distribution")) angles->visible = false;
        objects->add("Absorbance in active layer", [this] { absorption_distribution->show(); });
        objects->add("Internal efficiency", [this] { internal_efficiency->show(); });
    }
    menu().changed();
}

// Controls.

void TPL_Spectrum_Simulation::controls_to_parameters()
{
    TSpectrum_simulation::controls_to_parameters();
    // The + and - buttons change the selection alone; it becomes the active layer here. With no
    // valid selection this stores -1, which check refuses.
    active_layer = active_layer_selection;
    const int pol = emission_pol_box->item_index();
    if (pol >= 0 && pol <= 2) emission_polarization = std::uint8_t(pol);
    // A number outside 0 to 90 is stored despite the message and stops the computation later in
    // check. Text that is no number sets the angle to 0, whereas the wavelength and the source
    // count below keep their former values.
    if (const auto a = edit_number(observation_edit->text())) {
        observation_angle = *a;
        if (observation_angle < 0) framework::message_box("Error: Angle of PL radiation negative!");
        if (observation_angle > 90) framework::message_box("Error: Angle of PL radiation larger than 90°!");
    } else {
        observation_angle = 0;
        framework::message_box("Check angle of incidence!");
    }
    if (const auto w = edit_number(wavelength_edit->text()))
        excitation_wavelength = *w;
    else
        framework::message_box("Excitation wavelength undefined!");
    if (const auto n = source_number(sources_edit->text()))
        source_count = *n;
    else
        framework::message_box("Number of PL sources undefined!");
}

void TPL_Spectrum_Simulation::parameters_to_controls()
{
    TSpectrum_simulation::parameters_to_controls();
    if (!emission_pol_box) return; // the base constructor shows its fields before these controls exist
    emission_pol_box->set_item_index(emission_polarization <= 2 ? emission_polarization : -1);
    observation_edit->set_text(framework::real_to_string(observation_angle, 6, 2));
    shown_observation_angle_ = observation_angle;
    // Sets the selection back to the stored layer, so a step that was not committed by
    // controls_to_parameters is lost here.
    Refresh_active_label(active_layer);
    wavelength_edit->set_text(framework::real_to_string(excitation_wavelength, 7, 2));
    sources_edit->set_text(framework::int_to_string(source_count, 4));
}

std::int32_t TPL_Spectrum_Simulation::element_count() const
{
    // The front list has priority; the stack's own list stands in while the front list is empty,
    // so a count can be shown before a successful preparation.
    if (!absorption_distribution->front().empty())
        return std::int32_t(absorption_distribution->front().size());
    return layer_stack ? std::int32_t(layer_stack->prepared_list.size()) : 0;
}

void TPL_Spectrum_Simulation::Refresh_active_label(std::int32_t index)
{
    active_layer_selection = index;
    const std::int32_t n = element_count();
    const auto& front = absorption_distribution->front();
    // Layers are numbered from the incidence side and the outer media are excluded. With n = 4 the
    // valid numbers are 1 and 2, found at front[2] and front[1].
    if (index > 0 && index < n - 1) {
        // When n comes from the stack's own list, the front list is empty and the label shows the
        // number without a material.
        const simple_layer* l =
            std::int32_t(front.size()) == n ? front[std::size_t(n - 1 - index)].layer : nullptr;
        const std::string material = l && l->df ? l->df->caption() : std::string();
        active_label->set_caption("Layer " + std::to_string(index) + ": " + material);
    } else {
        active_label->set_caption("No layer available!");
        active_layer_selection = -1;
    }
}

void TPL_Spectrum_Simulation::UpDown1Click(bool next)
{
    const std::int32_t n = element_count();
    std::int32_t i = active_layer_selection;
    // Without a selection the step starts from layer 1, provided there is an inner layer at all.
    if (i < 0 && n > 2) i = 1;
    if (next) {
        ++i;
        // The steps wrap around within the inner layers: with n = 4, + leads from 2 to 1 and -
        // from 1 to 2. With n of 2 or less no index is valid, and Refresh_active_label sets the
        // selection to -1.
        if (i >= n - 1) i = 1;
    } else {
        --i;
        if (i <= 0) i = n - 2;
    }
    Refresh_active_label(i);
}

void TPL_Spectrum_Simulation::angle_upClick()
{
    // Commits typed text first, since parameters_to_controls would otherwise overwrite it with the
    // old fields.
    controls_to_parameters();
    // A step from below 85 ends below 90, the limit in check: 84 becomes 89, and 85 stays.
    if (angle < 85) angle += 5;
    parameters_to_controls();
    recalc();
    update_plot();
}

void TPL_Spectrum_Simulation::angle_downClick()
{
    controls_to_parameters();
    // Smaller angles stay as they are, so a step cannot make the angle negative.
    if (angle >= 5) angle -= 5;
    parameters_to_controls();
    recalc();
    update_plot();
}

void TPL_Spectrum_Simulation::created_in_list()
{
    follow_stack();
}

void TPL_Spectrum_Simulation::follow_stack()
{
    // The order counts: the distribution needs the stack before it can prepare, and the label
    // needs the prepared front list to name the layer's material.
    update_dependencies();
    if (layer_stack) absorption_distribution->prepare();
    parameters_to_controls();
}

void TPL_Spectrum_Simulation::angle_out_upClick()
{
    controls_to_parameters();
    if (observation_angle < 85) observation_angle += 5;
    parameters_to_controls();
    recalc();
    update_plot();
}

void TPL_Spectrum_Simulation::angle_out_downClick()
{
    controls_to_parameters();
    if (observation_angle >= 5) observation_angle -= 5;
    parameters_to_controls();
    recalc();
    update_plot();
}

// Computation.

void TPL_Spectrum_Simulation::update_dependencies()
{
    auto& d = *absorption_distribution;
    d.stack_list = stack_list;
    d.stack = layer_stack;
    d.angle = angle;
    // The profile's box knows s and p only: "mixed" shows s.
    d.polarization = emission_polarization == 1 ? 1 : 0;
    d.first_position = excitation_wavelength;
    d.last_position = excitation_wavelength + 1;
    d.position_count = 1;
    d.position_unit = framework::spectral_units::nanometre;
    d.active_layer = active_layer;
    // The calls below work on the distribution's window and are left out on other threads. The
    // plain fields above are set on any thread, which is what a fit relies on.
    if (platform::is_gui_thread()) {
        d.set_caption("Dummy name");
        d.change_no_points(source_count);
        d.set_stack(layer_stack);
        d.parameters_to_controls();
    }
}

bool TPL_Spectrum_Simulation::check()
{
    const std::int32_t n = element_count();
    // Equal sizes prove that n was taken from the front list, so the index used further down is
    // valid. The null tests stand first because the later conditions mean nothing without a stack.
    const bool layer_ok = layer_stack && absorption_distribution->stack && active_layer > 0 &&
                          active_layer <= n - 2 && std::int32_t(absorption_distribution->front().size()) == n;
    if (!layer_ok) {
        tell("Problem with PL active layer");
        return false;
    }
    const auto& front = absorption_distribution->front();
    // The thickness is in cm, so the limit is 0.1 nm. Two sources are the minimum because
    // z_position_source divides by source_count - 1.
    return front[std::size_t(n - 1 - active_layer)].layer->thickness >= 1e-8f && source_count >= 2 &&
           no_points >= 2 && observation_angle >= 0 && observation_angle < 90 && angle >= 0 && angle < 90 &&
           spectrum_type <= 1;
}

active_boundaries TPL_Spectrum_Simulation::calc_boundaries_active_layer() const
{
    active_boundaries b;
    const auto& front = absorption_distribution->front();
    const auto n = std::int32_t(front.size());
    const std::int32_t j = n - 1 - active_layer; // the active layer in the front list
    // Heights are in µm and start at the exit medium's surface, so the layers between it and the
    // active one add up to z_bottom. With n = 4 and active layer 1, j is 2 and z_bottom is the
    // thickness of front[1]; for active layer 2 it is 0.
    for (std::int32_t k = 1; k < j; ++k)
        b.z_bottom += front[std::size_t(k)].layer->thickness * 1e4;
    b.d = front[std::size_t(j)].layer->thickness * 1e4;
    b.z_top = b.z_bottom + b.d;
    // The sources sit at the centres of equal slices, half a slice from either boundary. A layer
    // from 0 to 0.4 µm with 4 sources has z_first = 0.05 and z_last = 0.35. source_count must not
    // be 0, which check ensures before recalc gets here.
    b.z_first = b.z_bottom + b.d / (2 * source_count);
    b.z_last = b.z_top - b.d / (2 * source_count);
    return b;
}

double TPL_Spectrum_Simulation::z_position_source(std::int32_t i, double z_last, double z_first) const
{
    // Index 0 gives z_first and source_count - 1 gives z_last. In the example of 0.05 to 0.35 with
    // 4 sources, i = 1 gives 0.15.
    return z_first + (z_last - z_first) * i / (source_count - 1);
}

void TPL_Spectrum_Simulation::accumulate_excitation(std::int32_t pol, const active_boundaries& b)
{
    auto& d = *absorption_distribution;
    // Set before excite(), which runs for the polarisation in this field.
    d.polarization = pol;
    d.excite();
    for (std::int32_t i = 0; i < source_count; ++i)
        weights_[std::size_t(i)] +=
            d.calc_absorbance(float(z_position_source(i, b.z_last, b.z_first))) * b.d / source_count;
}

bool TPL_Spectrum_Simulation::excitation_profile()
{
    // Clears the weights as well as sizing them, so repeated runs do not add up.
    weights_.assign(std::size_t(source_count) + 1, 0.0);
    const active_boundaries b = calc_boundaries_active_layer();
    auto& d = *absorption_distribution;
    d.xmin = float(b.z_first);
    d.xmax = float(b.z_last);
    // Off the GUI thread update_dependencies does not pass the count on, so a changed number of
    // sources is handed over here through synchronize.
    if (d.no_points != source_count) platform::synchronize([&] { d.change_no_points(source_count); });
    d.first_position = excitation_wavelength;
    d.last_position = excitation_wavelength + 1;
    d.position_count = 1;
    d.position_unit = framework::spectral_units::nanometre;
    d.angle = angle;
    d.active_layer = active_layer;
    if (polarization <= 1) {
        accumulate_excitation(polarization, b);
    } else {
        // Mixed light is the mean of s and p. The second run leaves the distribution at p, so its
        // polarisation is put back to 0 afterwards.
        accumulate_excitation(0, b);
        accumulate_excitation(1, b);
        for (double& w : weights_)
            w /= 2;
        d.polarization = 0;
    }
    return true;
}

std::optional<double> TPL_Spectrum_Simulation::emission_at(float x, std::int32_t pol,
                                                           const active_boundaries& b)
{
    auto& d = *absorption_distribution;
    const std::int32_t direction = spectrum_type == 0 ? 1 : 0;
    // Without lists there is nothing to sum, and the empty result makes recalc stop.
    if (!d.calc_lists(pol, x, observation_angle, direction)) return std::nullopt;
    double sum = 0;
    for (std::int32_t i = 0; i < source_count; ++i) {
        const double z = z_position_source(i, b.z_last, b.z_first);
        // The distance in cm from the source to the boundary its light leaves through: the top for
        // direction 1, the bottom otherwise. With the top at 0.4 µm, a source at 0.05 µm gives
        // 0.35 µm, or 3.5e-5 cm. The positions must be those used for the weights, since both are
        // matched by index.
        const double a = (direction == 1 ? b.z_top - z : z - b.z_bottom) / 1e4;
        sum += d.calc_T(pol, direction, a, x) * weights_[std::size_t(i)];
    }
    d.cleanup();
    return sum;
}

void TPL_Spectrum_Simulation::recalc()
{
    // The fields only: a fit, a slider or an automation call sets them, the editors commit to them
    // through the window's commands.
    invalidate_deviation();
    update_dependencies();
    // check reads the front list that prepare fills, and prepare needs the stack handed over by
    // update_dependencies. On failure the old curve remains.
    const bool prepared = layer_stack && absorption_distribution->prepare();
    if (!prepared || !check()) {
        tell("Check parameters !");
        return;
    }
    internal_efficiency->recalc();
    // The weights depend on the excitation and not on the emitted wavenumber, so one run serves
    // the whole loop.
    excitation_profile();
    const active_boundaries b = calc_boundaries_active_layer();
    float sum = 0;
    for (std::int32_t i = 0; i < no_points; ++i) {
        const float x = wavenumber_from_point(i);
        // Brings the stack to this wavenumber before the emission lists are calculated from it.
        layer_stack->prepare_wavenumber(x);
        std::optional<double> e;
        if (emission_polarization == 2) {
            // The mean is formed only when both polarisations succeed; a failure of one leaves e
            // empty.
            const auto s = emission_at(x, 0, b), p = emission_at(x, 1, b);
            if (s && p) e = (*s + *p) / 2;
        } else {
            e = emission_at(x, emission_polarization, b);
        }
        // Points before this one already hold new values, and changed is not set.
        if (!e) return; // the deviation stays not valid
        const float y = static_cast<float>(internal_efficiency->interpol(x) * *e);
        y_values[std::size_t(i)] = y;
        const float diff = y - measured_at(x);
        sum += diff * diff;
    }
    // The mean squared difference from the measured curve: differences of 0.1 and 0.3 over two
    // points give 0.05. check has made sure that no_points is at least 2.
    spectrum_deviation = sum / float(no_points);
    deviation_valid = std::isfinite(spectrum_deviation);
    // One NaN or infinite difference spoils the sum, so such a result is replaced by the marker
    // value and stays flagged as not valid.
    if (!deviation_valid) spectrum_deviation = invalid_deviation;
    // The loop has used the distribution and the stack for the emission wavenumbers. This run sets
    // the distribution to the excitation again and rebuilds the same weights from zero.
    excitation_profile();
    changed = 1;
}

// Stream.

void TPL_Spectrum_Simulation::store_config(platform::config_stream& stream)
{
    // The order and width of these fields are the stream format, and load_config has to read them
    // identically. The byte ahead of the internal efficiency is read back and ignored, and
    // reserved is carried through unchanged.
    TSpectrum_simulation::store_config(stream);
    stream.write_float32(excitation_wavelength);
    stream.write_float32(observation_angle);
    stream.write_byte(emission_polarization);
    stream.write_int32(reserved);
    stream.write_int32(source_count);
    stream.write_int32(active_layer);
    absorption_distribution->store_config(stream);
    stream.write_byte(1);
    internal_efficiency->store_config(stream);
}

void TPL_Spectrum_Simulation::load_config(platform::config_stream& stream)
{
    TSpectrum_simulation::load_config(stream);
    excitation_wavelength = stream.read_float32();
    observation_angle = stream.read_float32();
    emission_polarization = stream.read_byte();
    reserved = stream.read_int32();
    const std::int32_t sources = stream.read_int32();
    // Checked before the field is assigned, because the count later sizes the weights and the
    // distribution's points. A refused stream leaves source_count as it was.
    if (sources < 0 || sources > max_sources)
        throw platform::stream_error("Error: Number of PL sources of " + caption() + " out of range!");
    source_count = sources;
    active_layer = stream.read_int32();
    // The distribution gets the stack list before its own part of the stream is read.
    absorption_distribution->stack_list = stack_list;
    absorption_distribution->load_config(stream);
    stream.read_byte();
    internal_efficiency->load_config(stream);
    if (layer_stack)
        absorption_distribution->prepare();
    else
        framework::message_box(no_pl_stack);
    parameters_to_controls();
    update_dependencies();
}

void TPL_Spectrum_Simulation::update_plot()
{
    TSpectrum_simulation::update_plot();
    // The observation angle's editor follows a fitted value as the angle's editor does.
    if (observation_angle != shown_observation_angle_) {
        observation_edit->set_text(framework::real_to_string(observation_angle, 6, 2));
        shown_observation_angle_ = observation_angle;
    }
    if (absorption_distribution->visible()) absorption_distribution->update_plot();
    if (internal_efficiency->visible()) internal_efficiency->update_plot();
}

// Fit parameters: those of every transition, then the two angles and C1 to C6.

namespace {

/// The term and its own parameter number of a spectrum's parameter number, or none.
std::pair<materials::susceptibility*, std::int32_t> term_parameter(TPL_transition_controller& list,
                                                                   std::int32_t index)
{
    // Numbers start at 1 and run through the terms in order. With terms of 3 and 4 parameters, 5
    // is parameter 2 of the second term, and 8 finds no term and comes back as 1. A term without
    // parameters is skipped. The index must be at least 1, since 0 would match the first term.
    for (std::size_t k = 0;; ++k) {
        materials::susceptibility* t = list.term(k);
        if (!t) return {nullptr, index};
        const std::int32_t n = t->no_of_fit_parameters();
        if (index <= n) return {t, index};
        index -= n;
    }
}

} // namespace

std::int32_t TPL_Spectrum_Simulation::no_of_fit_parameters()
{
    std::int32_t n = 0;
    for (std::size_t k = 0; materials::susceptibility* t = internal_efficiency->transitions->term(k); ++k)
        n += t->no_of_fit_parameters();
    // The 8 are the two angles and the six coefficients. They follow the transitions, so their
    // numbers move when a term with parameters is added or removed.
    return n + 8;
}

std::string TPL_Spectrum_Simulation::name_of_fit_parameter(std::int32_t index)
{
    // Refused before the search, which would take a number below 1 for one of the first term.
    if (index < 1) return "Noname";
    const auto [term, i] = term_parameter(*internal_efficiency->transitions, index);
    if (term) {
        std::string text;
        term->name_of_fit_parameter(i, text);
        return caption() + ": " + text;
    }
    // From here i counts past the last transition: 1 and 2 are the angles, and 3 to 8 map to
    // entries 0 to 5. The getter and the setter split the rest in the same way, and the three must
    // stay in step.
    if (i == 1) return "Angle of incidence";
    if (i == 2) return "Observation angle";
    if (i >= 3 && i <= 8) return parameter_names[std::size_t(i - 3)];
    return "Noname";
}

framework::fit_parameter_value TPL_Spectrum_Simulation::get_fit_parameter(std::int32_t index)
{
    if (index < 1) return {3, 0.0f};
    const auto [term, i] = term_parameter(*internal_efficiency->transitions, index);
    if (term) {
        framework::fit_parameter_value v;
        term->get_fit_parameter(i, v.digits, v.value);
        return v;
    }
    if (i == 1) return {2, angle};
    if (i == 2) return {2, observation_angle};
    if (i >= 3 && i <= 8) return {6, parameters[std::size_t(i - 3)]};
    return {3, 0.0f};
}

void TPL_Spectrum_Simulation::set_fit_parameter(std::int32_t index, float value)
{
    if (index < 1) return;
    changed = 1;
    // The editors follow the fields in update_plot's parameters_to_controls: the fit thread sets these.
    const auto [term, i] = term_parameter(*internal_efficiency->transitions, index);
    if (term) {
        term->set_fit_parameter(i, value);
        // The transitions keep a changed flag of their own, set along with the spectrum's. The new
        // value shows in the curve after the next recalc, which evaluates the terms again.
        internal_efficiency->transitions->changed = 1;
    } else if (i == 1) {
        angle = value;
    } else if (i == 2) {
        observation_angle = value;
    } else if (i >= 3 && i <= 8) {
        parameters[std::size_t(i - 3)] = value;
    }
}

void register_pl_spectra(framework::list_item_factory& factory)
{
    const auto make = [](framework::Tgeneric_list& owner) -> std::unique_ptr<framework::list_object> {
        return std::make_unique<TPL_Spectrum_Simulation>(&owner);
    };
    // Both type names lead to the same maker, so either one creates this class.
    factory.add(pl_spectrum_short_type_name, make);
    factory.add(pl_spectrum_type_name, make);
}

} // namespace layers
