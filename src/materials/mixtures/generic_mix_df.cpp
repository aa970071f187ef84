/*
 * Runs a two-component mixture on its own wavenumber grid. A recalculation first updates both
 * component materials, then interpolates them at each grid point, turns the pair into the Bergman
 * variable t and hands everything to the virtual mixture_formula. The parameter window holds the
 * fraction and the component pointers, so a subclass has to install it with set_para_window before
 * the mixture is used. Components are saved as list indices and turned back into pointers only in
 * update_after_loading. Fit changes write the value at once and leave the editor text to the next
 * update_plot.
 */
#include "materials/mixtures/generic_mix_df.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/complex/complex_parts.h"
#include "framework/text/colors.h"
#include "framework/text/number_text.h"
#include "materials/list/df_list.h"
#include "platform/dialogs.h"

namespace materials {

bool is_mixture_type(std::string_view type_name)
{
    return type_name == "Maxwell-Garnett model" || type_name == "Bruggeman model" ||
           type_name == "Looyenga model" || type_name == "Bergman representation";
}

bool material_contains(const TDielectric_function& material, const TDielectric_function& target)
{
    // Depth-first walk with an explicit stack. The list of visited materials ends the walk even if
    // the components already form a loop, and keeps a material shared by two mixtures from being
    // expanded twice.
    std::vector<const TDielectric_function*> pending{&material}, seen;
    while (!pending.empty()) {
        const auto* m = pending.back();
        pending.pop_back();
        if (m == &target) return true;
        if (std::find(seen.begin(), seen.end(), m) != seen.end()) continue;
        seen.push_back(m);
        const auto* mix = dynamic_cast<const Tgeneric_mix_df*>(m);
        const auto* para = mix ? mix->para() : nullptr;
        if (!para) continue;
        if (para->matrix_set && para->matrix_df) pending.push_back(para->matrix_df);
        if (para->particle_set && para->particle_df) pending.push_back(para->particle_df);
    }
    return false;
}

void lossless_limit(float em_im, float t_im, float& im)
{
    if (em_im == 0 && t_im == 0) im = std::fabs(im);
}

bool bergman_variable(float& t_re, float& t_im, float em_re, float em_im, float ep_re, float ep_im)
{
    const double d_re = static_cast<double>(em_re) - ep_re;
    const double d_im = static_cast<double>(em_im) - ep_im;
    // The limit applies to the squared distance, so components closer than 1e-5 count as equal: a
    // difference of 1e-6 gives 1e-12 and takes this branch. The division below would otherwise run
    // on a nearly zero divisor.
    if (d_re * d_re + d_im * d_im < 1e-10) {
        t_re = -1e10f;
        t_im = -1e10f;
        return true;
    }
    float dr = 0, di = 0;
    framework::complex_sub(em_re, em_im, ep_re, ep_im, dr, di);
    // With eps_m = 2 and eps_p = 4 this gives t = 2 / (2 - 4) = -1.
    framework::complex_div_checked(em_re, em_im, dr, di, t_re, t_im);
    return false;
}

Tgeneric_mix_df::Tgeneric_mix_df(platform::form* owner) : TDielectric_function(owner)
{
    if (Range1) Range1->visible = true;
    Parameters1 = &menu().add("Parameters", [this] { Parameters1Click(); });
    Parameters1->name = "Parameters1";
    if (Update1) Update1->on_click = [this] { Update1Click_mix(); };
    menu().changed();
}

Tgeneric_mix_df::~Tgeneric_mix_df() = default;

void Tgeneric_mix_df::set_para_window(std::unique_ptr<TGeneric_Para_mix_df> window)
{
    para_ = std::move(window);
    // The check sits in the window's accepts hook, so dropped materials and those bound after
    // loading both pass it. Capturing this is sound because the mixture owns the window.
    para_->accepts = [this](TDielectric_function& material) {
        if (!material_contains(material, *this)) return true;
        platform::message_box(mixture_cycle_text);
        return false;
    };
}

TGeneric_Para_mix_df* Tgeneric_mix_df::pointer_to_para()
{
    if (!para_) platform::message_box("Not allowed for Tgeneric_mix_df!");
    return para_.get();
}

void Tgeneric_mix_df::calc_t(float& t_re, float& t_im, float em_re, float em_im, float ep_re, float ep_im)
{
    bergman_variable(t_re, t_im, em_re, em_im, ep_re, ep_im);
}

void Tgeneric_mix_df::attach_to_list(framework::Tgeneric_list& list)
{
    df_list = dynamic_cast<Tdf_list*>(&list);
}

void Tgeneric_mix_df::set_range(std::int32_t n, framework::spectral_unit unit, float new_xmin, float new_xmax)
{
    // Range, point count and unit are all in place before recalc, which samples the components at
    // the wavenumbers of the new grid.
    xmin = new_xmin;
    xmax = new_xmax;
    change_no_points(n);
    spectral_unit = unit;
    set_spectrum_axis();
    recalc();
}

void Tgeneric_mix_df::mixture_formula(float em_re, float em_im, float, float, float, float, float, float& re,
                                      float& im)
{
    re = em_re;
    im = em_im;
}

void Tgeneric_mix_df::update_component(TDielectric_function& component)
{
    component.update_data();
    // Cleared after the update, not before: a component that is itself a mixture sets its own
    // changed flag while it recalculates.
    component.changed = 0;
}

void Tgeneric_mix_df::update_data()
{
    recalc();
    mix_colour();
}

void Tgeneric_mix_df::recalc()
{
    if (!components_set()) {
        undefined_notice_.raise();
        return;
    }
    undefined_notice_.clear();
    // Reached with the flag set only when updating a component leads back to this mixture. The
    // inner call returns with the present values, which ends the recursion.
    if (updating_) return;
    // Read once, so that one recalculation uses the same fraction at every point.
    const float f = para_->volume_fraction;
    updating_ = true;
    try {
        update_component(*para_->matrix_df);
        update_component(*para_->particle_df);
        compute_grid(f);
    } catch (...) {
        // Without this reset an exception from a component would leave the flag set, and every
        // later recalc would return early without computing.
        updating_ = false;
        throw;
    }
    updating_ = false;
    changed = 1;
}

void Tgeneric_mix_df::compute_grid(float f)
{
    auto& matrix = *para_->matrix_df;
    auto& particle = *para_->particle_df;
    auto re = data.re_values();
    auto im = data.im_values();
    for (std::int32_t i = 0; i < data.no_points(); ++i) {
        const float x = wavenumber_from_point(i);
        float em_re = 0, em_im = 0, ep_re = 0, ep_im = 0, t_re = 0, t_im = 0;
        // The components may have grids of their own, so their values are interpolated at this
        // mixture's wavenumber instead of being taken by index.
        matrix.interpol(em_re, em_im, x);
        particle.interpol(ep_re, ep_im, x);
        calc_t(t_re, t_im, em_re, em_im, ep_re, ep_im);
        mixture_formula(em_re, em_im, ep_re, ep_im, t_re, t_im, f, re[static_cast<std::size_t>(i)],
                        im[static_cast<std::size_t>(i)]);
    }
    formula_done();
}

void Tgeneric_mix_df::calculate_explicitly(float& re, float& im, float wavenumber)
{
    // The outputs keep the caller's values in this case. Unlike recalc, this method does not
    // update the components first; it uses the values they hold now.
    if (!components_set()) return;
    float em_re = 0, em_im = 0, ep_re = 0, ep_im = 0, t_re = 0, t_im = 0;
    para_->matrix_df->interpol(em_re, em_im, wavenumber);
    para_->particle_df->interpol(ep_re, ep_im, wavenumber);
    const float f = para_->volume_fraction;
    calc_t(t_re, t_im, em_re, em_im, ep_re, ep_im);
    mixture_formula(em_re, em_im, ep_re, ep_im, t_re, t_im, f, re, im);
}

void Tgeneric_mix_df::mix_colour()
{
    if (!components_set()) return;
    const auto m = framework::color_to_rgb_bytes(para_->matrix_df->object_color);
    const auto p = framework::color_to_rgb_bytes(para_->particle_df->object_color);
    const double f = para_->volume_fraction;
    const auto channel = [f](std::uint8_t cm, std::uint8_t cp) {
        // The difference is formed in double, so a particle channel darker than the matrix gives a
        // negative step: 200 and 100 with f = 0.25 give 175.
        const long v = std::lround(cm + f * (static_cast<double>(cp) - cm));
        return static_cast<std::uint32_t>(std::clamp(v, 0L, 255L));
    };
    // Red goes into the lowest byte, green into the second and blue into the third.
    object_color = channel(m.red, p.red) | channel(m.green, p.green) << 8 | channel(m.blue, p.blue) << 16;
}

bool Tgeneric_mix_df::delete_ok(const framework::list_object* object)
{
    return !para_ || para_->delete_ok(object);
}

void Tgeneric_mix_df::bind_component(mixture_slot slot, std::int32_t index)
{
    TDielectric_function* material = nullptr;
    if (df_list && index >= 0 && index < df_list->item_count())
        material = df_list->material(static_cast<std::size_t>(index));
    // A refused material leaves the slot as it was, so a second call empties it. That one succeeds
    // because assign consults the accepts hook only for a non-null material.
    if (!para_->assign(slot, material)) para_->assign(slot, nullptr);
}

void Tgeneric_mix_df::update_after_loading()
{
    // The base part comes first. An index of -1 or one past the end of the list leaves its slot
    // unassigned.
    TDielectric_function::update_after_loading();
    if (!para_) return;
    bind_component(mixture_slot::matrix, matrix_index);
    bind_component(mixture_slot::particle, particle_index);
}

std::int32_t Tgeneric_mix_df::reference_of(bool set, const TDielectric_function* component) const
{
    return df_list && set && component ? df_list->index_of(component) : -1;
}

float Tgeneric_mix_df::clamp_fraction(float value)
{
    // Written as a negated comparison so that not-a-number, for which every comparison is false,
    // also ends up as 0.
    if (!(value >= 0)) return 0;
    return value > 1 ? 1 : value;
}

void Tgeneric_mix_df::store_config(platform::config_stream& stream)
{
    // The order is the record format: base data, fraction, matrix index, particle index.
    // load_config must read the same sequence.
    TDielectric_function::store_config(stream);
    stream.write_float32(para_->volume_fraction);
    stream.write_int32(reference_of(para_->matrix_set, para_->matrix_df));
    stream.write_int32(reference_of(para_->particle_set, para_->particle_df));
}

void Tgeneric_mix_df::load_config(platform::config_stream& stream)
{
    TDielectric_function::load_config(stream);
    para_->volume_fraction = clamp_fraction(stream.read_float32());
    para_->vf_edit->set_text(framework::real_to_string(para_->volume_fraction, 5, 3));
    // Only the indices are kept here. The pointers are bound in update_after_loading, when the
    // materials they refer to can be looked up in the list.
    matrix_index = stream.read_int32();
    particle_index = stream.read_int32();
}

std::string Tgeneric_mix_df::name_of_fit_parameter(std::int32_t)
{
    return "Volume fraction";
}

framework::fit_parameter_value Tgeneric_mix_df::get_fit_parameter(std::int32_t)
{
    return {4, para_->volume_fraction};
}

void Tgeneric_mix_df::set_fit_parameter(std::int32_t, float value)
{
    para_->volume_fraction = clamp_fraction(value);
    // Only a flag is raised, so a fit can set the value without touching a window control from its
    // own thread.
    editors_stale_.store(true);
    changed = 1;
}

void Tgeneric_mix_df::refresh_editors()
{
    para_->vf_edit->set_text(framework::real_to_string(para_->volume_fraction, 5, 3));
}

void Tgeneric_mix_df::update_plot()
{
    TDielectric_function::update_plot();
    // The flag is cleared before the editors are written. A value set during the refresh raises it
    // again and is shown at the next redraw.
    if (para_ && editors_stale_.exchange(false)) refresh_editors();
}

void Tgeneric_mix_df::Parameters1Click()
{
    if (auto* p = pointer_to_para()) p->show();
}

void Tgeneric_mix_df::Update1Click_mix()
{
    Update1Click();
    recalc();
    update_plot();
}

} // namespace materials
