/*
 * Ties the parameter window, the spectral density and the t window into one material. The window
 * holds f and g0, the density holds the knots and the bump, and both are read through pointers set
 * up in the constructor. A changed value only sets needs_recalc on the density; recalc then
 * renormalises it before compute_grid runs over the points, and clears the mark last. Fit
 * parameters follow the same path, so a new value has no effect on eps until recalc has run.
 */
#include "materials/mixtures/bergman/bergman_df.h"

#include <string>

#include "framework/objects/stream_version.h"
#include "framework/text/number_text.h"
#include "platform/dialogs.h"

namespace materials {

Tbergman_df::Tbergman_df(platform::form* owner) : Tgeneric_mix_df(owner)
{
    name = "bergman_df";
    type_name = bergman_type_name;
    // The raw pointer is taken before the window moves to the base, which owns it from then on.
    auto window = std::make_unique<TPara_bergman_df>(this);
    bergman_para = window.get();
    set_para_window(std::move(window));
    spec_dens = std::make_unique<Tspec_dens>(this);
    spec_dens->para = bergman_para;
    bergman_para->spec_dens = spec_dens.get();
    t_function = std::make_unique<TBergman_t_function>(this);
    t_function->para = bergman_para;
    plotpara_re.title.set("Bergman DF");

    // The entry becomes a submenu of two windows, so its own click handler is removed.
    Parameters1->on_click = {};
    VolumePercolation1 = &Parameters1->add("Volume && Percolation", [this] { bergman_para->show(); });
    VolumePercolation1->name = "VolumePercolation1";
    Spectraldensity1 = &Parameters1->add("Spectral density", [this] { spec_dens->show(); });
    Spectraldensity1->name = "Spectraldensity1";
    Views1 = &menu().add("Views");
    Views1->name = "Views1";
    tfunction1 = &Views1->add("t function", [this] { t_function->show(); });
    tfunction1->name = "tfunction1";
    if (Range1) Range1->on_click = [this] { Range1Click_bergman(); };
    menu().changed();
}

Tbergman_df::~Tbergman_df()
{
    // The density is destroyed with this class's members, while the window lives on until the base
    // is destroyed; the window must not keep a pointer to the dead density.
    if (bergman_para) bergman_para->spec_dens = nullptr;
}

void Tbergman_df::calc_t(float& t_re, float& t_im, float em_re, float em_im, float ep_re, float ep_im)
{
    // The flag serves calc_effeps, which has no argument for equality; mixture_formula does not
    // depend on it.
    spec_dens->components_equal = bergman_variable(t_re, t_im, em_re, em_im, ep_re, ep_im);
}

void Tbergman_df::mixture_formula(float em_re, float em_im, float ep_re, float ep_im, float t_re, float t_im,
                                  float, float& re, float& im)
{
    // The equality is decided here again: calculate_explicitly may run beside a recalculation.
    const double d_re = static_cast<double>(em_re) - ep_re, d_im = static_cast<double>(em_im) - ep_im;
    // Equal means closer than 1e-5 in modulus, the square being compared with 1e-10. The volume
    // fraction argument is ignored because the density reads f from the parameter window.
    spec_dens->calc_effeps_at(re, im, em_re, em_im, t_re, t_im, d_re * d_re + d_im * d_im < 1e-10);
}

void Tbergman_df::update_data()
{
    // The flag stops a nested call, arriving while the components update, from starting the work
    // again; such a call only mixes the colour. It is reset on an exception too, as otherwise
    // later updates would be skipped.
    if (components_set() && !updating_) {
        updating_ = true;
        try {
            update_component(*bergman_para->matrix_df);
            update_component(*bergman_para->particle_df);
            recalc();
        } catch (...) {
            updating_ = false;
            throw;
        }
        updating_ = false;
    }
    mix_colour();
}

void Tbergman_df::recalc()
{
    // The density comes first because compute_grid uses its scaled knots and bump. When a
    // component is missing, the early return leaves the mark set, so the density is normalised
    // again next time.
    if (spec_dens->needs_recalc) spec_dens->recalc();
    if (!components_set()) {
        undefined_notice_.raise();
        return;
    }
    undefined_notice_.clear();
    compute_grid(bergman_para->volume_fraction);
    spec_dens->needs_recalc = false;
    changed = 1;
}

void Tbergman_df::update_plot()
{
    Tgeneric_mix_df::update_plot();
    spec_dens->update_plot();
}

void Tbergman_df::Range1Click_bergman()
{
    do_range_dialog(0);
    if (components_set()) {
        recalc();
        update_plot();
    } else {
        platform::message_box(components_undefined_text);
    }
}

std::int32_t Tbergman_df::no_of_fit_parameters()
{
    // Index 1 is the volume fraction, 2 the percolation and 3 the first knot, so three knots give
    // five parameters.
    return spec_dens->knot_count() + 2;
}

std::string Tbergman_df::name_of_fit_parameter(std::int32_t index)
{
    if (index == 1) return "Volume fraction";
    if (index == 2) return "Percolation";
    const std::int32_t k = index - 3;
    if (k < 0 || k > spec_dens->last_knot) return Tgeneric_mix_df::name_of_fit_parameter(index);
    return "Def. point #" + std::to_string(index - 2) + " (at n=" +
           framework::real_to_string(spec_dens->knot_x[static_cast<std::size_t>(k)], 8, 6) + ")";
}

framework::fit_parameter_value Tbergman_df::get_fit_parameter(std::int32_t index)
{
    if (index == 1) return {6, bergman_para->volume_fraction};
    if (index == 2) return {6, bergman_para->percolation_strength};
    const auto k = static_cast<std::size_t>(index - 3);
    if (index < 3 || k >= spec_dens->knot_markers.size()) return {6, 0};
    // The value is read from the marker's position, not from knot_y, which normalisation rescales.
    // With an axis from 0 to 2, offset 10 and length 5, a marker at 12.5 gives 1.
    const auto& y = spec_dens->plotpara.y;
    const double value =
        y.minimum + (spec_dens->knot_markers[k].y - y.offset) / y.length * (static_cast<double>(y.maximum) - y.minimum);
    return {6, static_cast<float>(value)};
}

void Tbergman_df::set_fit_parameter(std::int32_t index, float value)
{
    if (index == 1) {
        bergman_para->volume_fraction = clamp_fraction(value);
    } else if (index == 2) {
        bergman_para->percolation_strength = clamp_fraction(value);
    } else {
        const auto k = static_cast<std::size_t>(index - 3);
        if (index < 3 || k >= spec_dens->knot_markers.size()) return;
        const auto& y = spec_dens->plotpara.y;
        // The inverse of the mapping in get_fit_parameter: on an axis from 0 to 2 with offset 10
        // and length 5, the value 1 puts the marker at 12.5.
        spec_dens->knot_markers[k].y = static_cast<float>(
            y.offset + (static_cast<double>(value) - y.minimum) / (static_cast<double>(y.maximum) - y.minimum) * y.length);
    }
    // Only flags are set here; the edit fields are left alone and the grid keeps its old values.
    editors_stale_.store(true);
    spec_dens->needs_recalc = true;
}

void Tbergman_df::refresh_editors()
{
    bergman_para->vf_edit->set_text(framework::real_to_string(bergman_para->volume_fraction, 8, 6));
    bergman_para->perc_edit->set_text(framework::real_to_string(bergman_para->percolation_strength, 8, 6));
}

void Tbergman_df::store_config(platform::config_stream& stream)
{
    // The order of the writes is the file format and must match load_config. The components are
    // written as references, not as data.
    TDielectric_function::store_config(stream);
    stream.write_float32(bergman_para->volume_fraction);
    stream.write_float32(bergman_para->percolation_strength);
    stream.write_int32(reference_of(bergman_para->matrix_set, bergman_para->matrix_df));
    stream.write_int32(reference_of(bergman_para->particle_set, bergman_para->particle_df));
    spec_dens->store_config(stream);
    t_function->store_config(stream);
    framework::write_section_end(stream);
}

void Tbergman_df::load_config(platform::config_stream& stream)
{
    TDielectric_function::load_config(stream);
    bergman_para->volume_fraction = clamp_fraction(stream.read_float32());
    bergman_para->percolation_strength = clamp_fraction(stream.read_float32());
    refresh_editors();
    // Only the numbers are kept here; the component pointers in the window are not set by this
    // method.
    matrix_index = stream.read_int32();
    particle_index = stream.read_int32();
    spec_dens->load_config(stream);
    t_function->load_config(stream);
    stream.read_byte();
}

} // namespace materials
