/*
 * Keeps the user's spline density normalised and supplies it to the mixture formula. recalc takes
 * the knots from the markers, and update_specdens solves for scale and bump, rescales the knots
 * and fills the plotted curve. A failed attempt leaves the last valid density in use and reports
 * through a status text, which is stored under a mutex and reaches the window in update_plot.
 */
#include "materials/mixtures/bergman/spec_dens.h"

#include "framework/objects/main_window_services.h"
#include "materials/mixtures/bergman/bergman_parameter_window.h"
#include "platform/float32.h"

namespace materials {

Tspec_dens::Tspec_dens(platform::form* owner) : Tspline_field(owner)
{
    name = "spec_dens";
    type_name = spec_dens_type_name;
    set_caption("Spectral density");
    plotpara.title.set("Spectral Density");
    plotpara.x.text.set("n");
    plotpara.y.text.set("g(n)");
    update_point_list();
}

density_spline Tspec_dens::spline() const
{
    // The result is a view of the member arrays, so it must not be used after they change or the
    // object is gone.
    return {knot_count(), knot_x, knot_y, spline_b, spline_c, spline_d};
}

density_bump Tspec_dens::bump() const
{
    // The bump is rebuilt from its stored numbers: an edge of 0.2 gives [0, 0.2] on the low side
    // and [0.2, 1] on the high side.
    const double width = bump_at_low_n ? bump_edge : 1.0 - bump_edge;
    return {bump_weight, bump_at_low_n ? 0.0 : static_cast<double>(bump_edge), width};
}

void Tspec_dens::recalc()
{
    // The coefficients and the bump need no copy, since update_specdens writes them only after
    // success.
    const knot_array saved_x = knot_x, saved_y = knot_y;
    const std::int32_t saved_last = last_knot;
    knots_from_markers(true);
    if (!update_specdens()) {
        // The density stays as it was last normalised.
        knot_x = saved_x;
        knot_y = saved_y;
        last_knot = saved_last;
    }
    // The mark stays set even after success because eps is still to be computed; the material's
    // recalc clears it after its grid.
    needs_recalc = true;
}

void Tspec_dens::update_data()
{
    Tspline_field::update_data();
    recalc();
}

bool Tspec_dens::update_specdens()
{
    const double f = para ? para->volume_fraction : 0.0;
    const double g0 = para ? para->percolation_strength : 0.0;
    std::int32_t error = 0;
    // The fit goes to local arrays so that a failure leaves the coefficients in use untouched.
    knot_array b{}, c{}, d{};
    spline_coefficients(knot_x, knot_y, knot_count(), b, c, d, error);
    if (error != 0) {
        set_status(density_update_failed_text);
        return false;
    }
    const density_normalisation result =
        normalise_density(moments_of({knot_count(), knot_x, knot_y, b, c, d}), f, g0);
    if (result.outcome == normalisation_outcome::singular) {
        singular_notice_.raise();
        set_status(vanishing_determinant_text);
        return false;
    }
    // Any solvable or otherwise refused system ends the singular notice, so that it can be raised
    // anew.
    singular_notice_.clear();
    if (result.outcome != normalisation_outcome::done) {
        set_status(density_update_failed_text);
        return false;
    }
    spline_scale = platform::to_float32(result.scale);
    bump_weight = platform::to_float32(result.bump.weight);
    bump_edge = platform::to_float32(result.edge);
    bump_at_low_n = result.at_low_n;
    for (std::int32_t k = 0; k <= last_knot; ++k)
        knot_y[k] = platform::to_float32(static_cast<long double>(knot_y[k]) * result.scale);
    // The coefficients must be fitted again because the knot values have just been scaled.
    spline_coefficients(knot_x, knot_y, knot_count(), spline_b, spline_c, spline_d, error);
    const density_bump shape = bump();
    for (std::int32_t i = 0; i < no_points; ++i) {
        // A single point sits at xmin, which avoids dividing by 0. With 101 points from 0 to 1,
        // point 25 is at n = 0.25.
        const double n = no_points > 1 ? xmin + (static_cast<double>(xmax) - xmin) * i / (no_points - 1) : xmin;
        // The spline counts as 0 beyond its end knots, but the bump is still added there.
        const bool inside = n >= knot_x[0] && n <= knot_x[last_knot];
        const double g = inside ? spline_value(knot_count(), knot_x, knot_y, spline_b, spline_c, spline_d,
                                               static_cast<float>(n))
                                : 0.0;
        y_values[static_cast<std::size_t>(i)] = platform::to_float32(g + shape.value(n));
    }
    set_status("");
    return true;
}

void Tspec_dens::calc_effeps_at(float& eps_re, float& eps_im, float em_re, float em_im, float t_re, float t_im,
                                bool equal) const
{
    // Without a parameter window f is 0, so the result is eps_m.
    const float f = para ? para->volume_fraction : 0.0f;
    const double g0 = para ? para->percolation_strength : 0.0;
    bergman_eps(em_re, em_im, t_re, t_im, equal, f, spline(), g0, bump(), eps_re, eps_im);
}

void Tspec_dens::calc_effeps(float& eps_re, float& eps_im, float em_re, float em_im, float t_re, float t_im)
{
    calc_effeps_at(eps_re, eps_im, em_re, em_im, t_re, t_im, components_equal);
}

void Tspec_dens::set_status(std::string text)
{
    std::lock_guard lock(status_mutex_);
    status_ = std::move(text);
    status_pending_ = true;
}

std::string Tspec_dens::pending_status() const
{
    std::lock_guard lock(status_mutex_);
    return status_;
}

void Tspec_dens::update_plot()
{
    {
        // The lock covers only the handover of the text and ends before the base redraws.
        std::lock_guard lock(status_mutex_);
        if (status_pending_) {
            set_status_text(status_);
            status_pending_ = false;
        }
    }
    Tspline_field::update_plot();
}

void Tspec_dens::points_mouse_up(framework::page_vector p)
{
    Tspline_field::points_mouse_up(p);
    // density -> material -> material list -> main window
    const platform::form* top = this;
    // The main window is refreshed only when it is the topmost owner; a density outside that chain
    // triggers no update of the program.
    while (top->owner())
        top = top->owner();
    auto* main = framework::main_window();
    if (main && dynamic_cast<const framework::main_window_services*>(top) == main) {
        main->update_data();
        main->update_plot();
    }
}

void Tspec_dens::after_zoom()
{
    // The curve is sampled between xmin and xmax, so it has to be filled again before the redraw.
    update_point_list();
    update_specdens();
    full_redraw();
}

void Tspec_dens::mouse_zoom(int x, int y)
{
    Tspline_field::mouse_zoom(x, y);
    after_zoom();
}

void Tspec_dens::mouse_dezoom(int x, int y)
{
    Tspline_field::mouse_dezoom(x, y);
    after_zoom();
}

} // namespace materials
