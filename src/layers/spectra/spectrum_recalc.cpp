// The recalculation of a simulated spectrum from its layer stack: the values of any sub-range of the
// grid into the spectrum's own arrays, then the differences and the deviation summed in point order.
// It reads fields only (the editors commit to them on the GUI thread) and allocates nothing per point.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>

#include "framework/formula/formula_evaluate.h"
#include "framework/formula/formula_state.h"
#include "framework/text/user_messages.h"
#include "layers/optics/grid_area.h"
#include "layers/spectra/spectrum_simulation.h"
#include "layers/spectra/spectrum_tools.h"
#include "layers/stack/layer_controller.h"
#include "platform/cache_line.h"
#include "platform/errors.h"
#include "platform/float32.h"

namespace layers {

namespace {

bool back_angle(float a)
{
    return a > 90 && a <= 180;
}

// A fit's recalculation mostly sets what was set before: the fields that the ranges read are stored
// only when they change.
using platform::set_changed;

/// set_changed for floats, compared as bits.
void set_changed_bits(float& field, float v)
{
    if (std::memcmp(&field, &v, sizeof v) != 0) field = v;
}

} // namespace

void TSpectrum_simulation::invalidate_deviation()
{
    deviation_valid = false;
    spectrum_deviation = invalid_deviation;
}

void TSpectrum_simulation::compile(framework::formula_tree& tree, std::optional<std::string>& compiled,
                                   const std::string& text)
{
    // Compiled when the text changes only: an invalid text is not parsed again at every recalculation.
    if (compiled && *compiled == text) {
        // Master parameters added or renamed: compiled again here, once, so that evaluating never
        // rewrites a tree that several threads read. Also a text that was no formula: it may name a
        // master parameter that has come since.
        if (tree.variables_generation() != framework::formula_variables().generation())
            tree = framework::parse_formula(text);
        return;
    }
    tree = framework::parse_formula(text);
    compiled = text;
}

void TSpectrum_simulation::recalc()
{
    if (!begin_recalc()) return;
    compute_points(0, no_points);
    finish_recalc();
}

bool TSpectrum_simulation::begin_recalc()
{
    return begin_recalc_after(nullptr, false);
}

bool TSpectrum_simulation::begin_recalc_after(const Tlayer_controller* prepared, bool prepared_back)
{
    invalidate_deviation();
    set_changed(angle_distribution_active, angle_list->item_count() > 0 ? 1 : 0);
    if (!layer_stack) return false; // a stream that stored no stack: nothing is computed
    if (no_points < 1) return false;
    take_angles();
    if (!prepare_stack(prepared, prepared_back)) {
        framework::message_box("Check layer parameters");
        return false;
    }
    prepare_points();
    return true;
}

std::optional<bool> TSpectrum_simulation::prepared_side() const
{
    if (!layer_stack || angle_distribution_active) return std::nullopt;
    return back_side != 0;
}

void TSpectrum_simulation::take_angles()
{
    // The side follows the angle however it was set (editor, fit parameter, slider, automation).
    set_changed(back_side, back_angle(angle) ? 1 : 0);
    angle_list->copy_samples(work_.angles);
    bool front = false, back = false;
    for (const angle_sample& e : work_.angles.entries())
        (back_angle(e.angle) ? back : front) = true;
    set_changed(work_.front_entries, front);
    set_changed(work_.back_entries, back);
}

bool TSpectrum_simulation::prepare_stack(const Tlayer_controller* prepared, bool prepared_back)
{
    // Prepared again, it would give the same list: the rows have not changed since.
    if (prepared && prepared == layer_stack && !angle_distribution_active &&
        (back_side != 0) == prepared_back && (layer_stack->back_side != 0) == prepared_back)
        return true;
    // The stack is prepared once for every side that is computed; each side must prepare.
    const bool sides[2] = {false, true};
    for (bool side : sides) {
        const bool needed = angle_distribution_active ? (side ? work_.back_entries : work_.front_entries)
                                                      : (back_side != 0) == side;
        if (!needed) continue;
        set_changed(layer_stack->back_side, side ? 1 : 0);
        if (!layer_stack->prepare_layer_list(1)) return false;
    }
    return true;
}

void TSpectrum_simulation::prepare_points()
{
    const std::int32_t n = no_points;
    compile(manipulation_tree, manipulation_compiled_, manipulation_text);
    compile(weight_tree, weight_compiled_, weight_text);
    work_.resize(n);
    if (work_.grid_points != n || work_.grid_xmin != xmin || work_.grid_xmax != xmax ||
        work_.grid_unit != spectral_unit) {
        work_.grid_points = -1;
        for (std::int32_t i = 0; i < n; ++i) {
            work_.wavenumbers[std::size_t(i)] = wavenumber_from_point(i);
            work_.xvalues[std::size_t(i)] = xval(i);
        }
        work_.grid_points = n;
        ++work_.grid_generation;
        work_.grid_xmin = xmin;
        work_.grid_xmax = xmax;
        work_.grid_unit = spectral_unit;
    }
    if (spectrum_type == spectrum_types::atr)
        for (std::int32_t i = 0; i < n; ++i) {
            work_.atr_re[std::size_t(i)] = atr_epsilon;
            work_.atr_im[std::size_t(i)] = 0.0f;
        }
    const std::uint64_t grid = work_.grid_generation;
    if (polarization == 2)
        work_.s_fraction.refresh(*s_fraction, work_.wavenumbers, n, grid,
                                 [this](float x) { return s_fraction->interpol(x); });
    if (manipulation_tree)
        work_.reference.refresh(*reference, work_.wavenumbers, n, grid,
                                [this](float x) { return reference->interpol(x); });
    work_.measured.refresh(*experiment, work_.wavenumbers, n, grid,
                           [this](float x) { return measured_at(x); });
    // The weight formula sees the reference of the last grid point (what the manipulation formula set
    // last when it ran over the grid in order).
    set_changed_bits(last_reference_, reference->interpol(work_.wavenumbers[std::size_t(n - 1)]));
    if (angle_distribution_active) set_changed_bits(angle, work_.angles.entries().back().angle);
}

bool TSpectrum_simulation::points_on_areas() const
{
    if (typeid(*this) != typeid(TSpectrum_simulation) || !layer_stack) return false;
    if (angle_distribution_active && work_.front_entries && work_.back_entries) return false;
    return optics::computes_on_areas(*layer_stack);
}

void TSpectrum_simulation::add_optics(std::int32_t first, std::int32_t last, std::uint8_t code, bool back,
                                      optics::stack_optics_handle* area)
{
    const auto sz = [](std::int32_t i) { return std::size_t(i); };
    if (!area && (layer_stack->back_side != 0) != back) {
        layer_stack->back_side = back ? 1 : 0;
        if (!layer_stack->prepare_layer_list(0))
            throw platform::computation_error("the layer stack does not prepare");
    }
    optics::grid_request request;
    request.wavenumbers = work_.wavenumbers.data();
    request.first = first;
    request.last = last;
    request.polarization_code = code;
    if (spectrum_type == spectrum_types::atr) {
        request.incidence_eps_re = work_.atr_re.data();
        request.incidence_eps_im = work_.atr_im.data();
    }
    const optics::rt_arrays out{work_.rs.data() + sz(first), work_.ts.data() + sz(first),
                                work_.rp.data() + sz(first), work_.tp.data() + sz(first)};
    const auto run = [&](float a, float w, bool single) {
        request.angle = a;
        if (area)
            optics::compute_on_area(*area, request, out);
        else if (!layer_stack->basic_multilayer_grid(request, out))
            throw platform::computation_error("the layer stack cannot be computed");
        for (std::int32_t i = first; i < last; ++i) {
            const std::size_t k = sz(i);
            const float rs = float(work_.rs[k]), ts = float(work_.ts[k]);
            const float rp = float(work_.rp[k]), tp = float(work_.tp[k]);
            if (single) {
                work_.sum_rs[k] = rs, work_.sum_ts[k] = ts, work_.sum_rp[k] = rp, work_.sum_tp[k] = tp;
            } else {
                work_.sum_rs[k] += w * rs, work_.sum_ts[k] += w * ts;
                work_.sum_rp[k] += w * rp, work_.sum_tp[k] += w * tp;
            }
        }
    };
    if (!angle_distribution_active) {
        run(angle, 1.0f, true);
        return;
    }
    for (const angle_sample& e : work_.angles.entries())
        if (back_angle(e.angle) == back) run(e.angle, e.weight, false);
}

void TSpectrum_simulation::compute_points(std::int32_t first, std::int32_t last)
{
    compute_range(first, last, nullptr, work_.values.data());
}

void TSpectrum_simulation::compute_points_on(std::int32_t first, std::int32_t last,
                                             optics::stack_optics_handle& area)
{
    compute_range(first, last, &area, work_.values.data());
}

bool TSpectrum_simulation::values_in_place() const
{
    const auto n = std::size_t(std::max(work_.points, 0));
    return values_taken_unchanged() && y_values.size() >= n && difference.size() >= n;
}

void TSpectrum_simulation::compute_points_in_place(std::int32_t first, std::int32_t last,
                                                   optics::stack_optics_handle& area)
{
    first = std::max(first, 0);
    last = std::min(last, work_.points);
    if (first >= last) return;
    // These points' stored values were written by the same thread in the last step, mostly: keeping
    // and writing them stays in its cache, where taking them over at the end would bring every line
    // of the spectrum to the thread that does it, while the others wait.
    std::copy(y_values.begin() + first, y_values.begin() + last, work_.values.begin() + first);
    std::copy(difference.begin() + first, difference.begin() + last, work_.differences.begin() + first);
    compute_range(first, last, &area, y_values.data());
}

void TSpectrum_simulation::restore_stored_values(std::int32_t first, std::int32_t last)
{
    first = std::max(first, 0);
    last = std::min(last, work_.points);
    if (first >= last) return;
    std::copy(work_.values.begin() + first, work_.values.begin() + last, y_values.begin() + first);
    std::copy(work_.differences.begin() + first, work_.differences.begin() + last,
              difference.begin() + first);
}

void TSpectrum_simulation::compute_range(std::int32_t first, std::int32_t last,
                                         optics::stack_optics_handle* area, float* values)
{
    first = std::max(first, 0);
    last = std::min(last, work_.points);
    if (first >= last || !layer_stack) return;
    const auto sz = [](std::int32_t i) { return std::size_t(i); };
    const std::uint8_t code = polarization <= 2 ? polarization : 0;
    if (spectrum_type != spectrum_types::none) {
        if (angle_distribution_active) {
            std::fill(work_.sum_rs.begin() + first, work_.sum_rs.begin() + last, 0.0f);
            std::fill(work_.sum_ts.begin() + first, work_.sum_ts.begin() + last, 0.0f);
            std::fill(work_.sum_rp.begin() + first, work_.sum_rp.begin() + last, 0.0f);
            std::fill(work_.sum_tp.begin() + first, work_.sum_tp.begin() + last, 0.0f);
            if (work_.front_entries) add_optics(first, last, code, false, area);
            if (work_.back_entries) add_optics(first, last, code, true, area);
        } else {
            add_optics(first, last, code, back_side != 0, area);
        }
    }
    // C1 to C6 of this thread's formulas, REFERENCE per point (what evaluate_formula_with_reference
    // stores, set once per range instead of at every point).
    framework::formula_constant_values& constants = framework::formula_constants();
    if (manipulation_tree) constants.c = parameters;
    for (std::int32_t i = first; i < last; ++i) {
        const std::size_t k = sz(i);
        const float f = polarization == 2 ? work_.s_fraction.at_point[k] : 0.0f;
        const float rs = work_.sum_rs[k], ts = work_.sum_ts[k], rp = work_.sum_rp[k], tp = work_.sum_tp[k];
        const float r = polarization == 0 ? rs : polarization == 1 ? rp : f * rs + (1 - f) * rp;
        const float t = polarization == 0 ? ts : polarization == 1 ? tp : f * ts + (1 - f) * tp;
        float v = 0;
        switch (spectrum_type) {
        case spectrum_types::reflectance:
        case spectrum_types::atr:
            v = r;
            break;
        case spectrum_types::transmittance:
            v = t;
            break;
        // A logarithm of 0 or less is no number: the checked store below raises the computation error.
        case spectrum_types::absorbance:
            v = platform::to_float32(-std::log10(static_cast<long double>(t)));
            break;
        case spectrum_types::reflection_absorbance:
            v = platform::to_float32(-std::log10(static_cast<long double>(r)));
            break;
        case spectrum_types::absorptance:
            v = polarization == 0   ? 1 - rs - ts
                : polarization == 1 ? 1 - rp - tp
                                    : f * (1 - rs - ts) + (1 - f) * (1 - rp - tp);
            break;
        default:
            v = 0;
            break;
        }
        if (manipulation_tree) {
            constants.reference = work_.reference.at_point[k];
            v = platform::to_float32(
                framework::evaluate_formula_of_floats(manipulation_tree, work_.wavenumbers[k], v));
        } else if (!std::isfinite(v)) {
            throw platform::computation_error("Floating point overflow"); // a model gave no number
        }
        values[k] = v;
    }
}

void TSpectrum_simulation::commit_values()
{
    std::copy(work_.values.begin(), work_.values.begin() + work_.points, y_values.begin());
    do_resolution_smoothing();
}

void TSpectrum_simulation::compute_terms(std::int32_t first, std::int32_t last)
{
    terms_of(y_values.data(), difference.data(), first, last);
}

void TSpectrum_simulation::compute_terms_of_values(std::int32_t first, std::int32_t last)
{
    terms_of(work_.values.data(), work_.differences.data(), first, last);
}

void TSpectrum_simulation::commit_differences()
{
    std::copy(work_.differences.begin(), work_.differences.begin() + work_.points, difference.begin());
}

bool TSpectrum_simulation::values_taken_unchanged() const
{
    return resolution_half_width(resolution, no_points, xmin, xmax) <= 1;
}

void TSpectrum_simulation::terms_of(const float* y, float* differences, std::int32_t first, std::int32_t last)
{
    first = std::max(first, 0);
    last = std::min(last, work_.points);
    if (weight_tree) {
        framework::formula_constant_values& constants = framework::formula_constants();
        constants.c = parameters;
        constants.reference = last_reference_;
    }
    block_terms_writer blocks(work_.block_terms.data(), last, spectrum_work::term_block);
    for (std::int32_t i = first; i < last; ++i) {
        const std::size_t k = std::size_t(i);
        const float m = work_.measured.at_point[k];
        const float d = y[k] - m;
        differences[k] = d;
        float term = d * d;
        if (weight_tree) {
            const float w = platform::to_float32(
                framework::evaluate_formula_of_floats(weight_tree, work_.xvalues[k], y[k]));
            term = d * d * w;
        }
        blocks.add(i, term);
    }
}

void TSpectrum_simulation::sum_deviation()
{
    float sum = 0;
    constexpr std::int32_t block = spectrum_work::term_block;
    const std::int32_t points = std::max(work_.points, 0);
    for (std::int32_t b = 0; b < (points + block - 1) / block; ++b)
        sum += work_.block_terms[std::size_t(b)];
    // A sum that overflowed, or a term that was no number, is no deviation: it stays not valid.
    const float d = platform::to_float32(static_cast<long double>(sum) / work_.points);
    spectrum_deviation = d;
    deviation_valid = true;
    changed = 1;
}

void TSpectrum_simulation::finish_recalc()
{
    commit_values();
    compute_terms(0, work_.points);
    complete_recalc();
}

void TSpectrum_simulation::complete_recalc()
{
    sum_deviation();
    set_plot_texts();
}

void TSpectrum_simulation::set_plot_texts()
{
    if (spectrum_type != spectrum_types::none && spectrum_type < spectrum_type_items.size()) {
        const std::int32_t key = std::int32_t(spectrum_type) * 2 + (manipulation_tree ? 1 : 0);
        if (key != work_.plot_text_key || !(plotpara.y.text == work_.plot_text)) {
            std::string text = spectrum_type_items[spectrum_type];
            if (manipulation_tree) text = "Modified " + text;
            plotpara.y.text.set(text);
            work_.plot_text = plotpara.y.text;
            work_.plot_text_key = key;
        }
    }
}

} // namespace layers
