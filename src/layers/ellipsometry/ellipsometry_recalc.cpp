// The recalculation of an ellipsometry spectrum: the stack's tan Ψ, cos Δ and sin Δ at every point (or
// averaged over the angle entries), the representation and the two formulas, then the deviation of both
// curves. Any sub-range of points gives the same values as the whole grid; nothing is allocated per point.
#include <algorithm>
#include <cmath>

#include "framework/formula/formula_evaluate.h"
#include "framework/formula/formula_state.h"
#include "framework/text/user_messages.h"
#include "layers/ellipsometry/ellipsometry_spectrum.h"
#include "layers/stack/layer_controller.h"
#include "platform/errors.h"
#include "platform/float32.h"
#include "platform/locale_info.h"

namespace layers {

namespace {

// 90 itself counts as front side, as does a value above 180: 70 and 90 give false, 120 and 180
// give true. take_measured applies the same limits when it sets back_side, so the two have to be
// changed together.
bool back_angle(float a)
{
    return a > 90 && a <= 180;
}

} // namespace

// The old deviation is dropped before the first test, so it does not outlive a recalculation that
// cannot start. A missing stack or an empty grid ends quietly with false, and only a stack that
// fails to prepare brings a message. back_side has to reach the stack before prepare_stack,
// because the layer list is prepared for one side.
bool TEllipsometry::begin_recalc()
{
    invalidate_deviation();
    angle_distribution_active = angle_list->item_count() > 0 ? 1 : 0;
    if (!layer_stack) return false;
    if (no_points < 1) return false;
    take_angles();
    layer_stack->back_side = back_side;
    if (!prepare_stack()) {
        framework::message_box("Check layer parameters");
        return false;
    }
    prepare_ellipsometry_points();
    return true;
}

// Does the sizing and compiling once per recalculation, so that compute_curves can write into the
// arrays by index. The resized arrays may still hold values of the previous run; compute_curves
// overwrites the points of its range.
void TEllipsometry::prepare_ellipsometry_points()
{
    prepare_points();
    compile(delta_formula_tree, delta_formula_compiled_, delta_manipulation_text);
    compile(delta_weight_tree, delta_weight_compiled_, delta_weight_text);
    const auto n = std::size_t(no_points);
    for (auto* v : {&tan_psi_, &cos_delta_, &sin_delta_, &second_})
        v->resize(n);
    // Summed anew each time from the current entries, which must be in place by now. Weights 1, 2
    // and 1 give 4, the divisor in compute_curves.
    weight_sum_ = 0;
    for (const angle_sample& e : work_arrays().angles.entries())
        weight_sum_ += e.weight;
    // Allows the arctangent message once more for the coming run.
    arctan_reported_ = false;
}

void TEllipsometry::compute_points(std::int32_t first, std::int32_t last)
{
    compute_curves(first, last, false);
}

void TEllipsometry::compute_curves(std::int32_t first, std::int32_t last, bool stack_average)
{
    spectrum_work& work = work_arrays();
    // The range is cut to the grid: with 100 points, -5..120 becomes 0..100, and a range wholly
    // outside leaves nothing to do.
    first = std::max(first, 0);
    last = std::min(last, work.points);
    if (first >= last || !layer_stack) return;
    const auto sz = [](std::int32_t i) { return std::size_t(i); };
    // Prepares the layer list again only when the stack stands on the other side. This relies on
    // the list already matching the stack's back_side, which begin_recalc sees to. The stack stays
    // on the side used last, so each pass has to ask for its side before it calculates.
    const auto side = [&](bool back) {
        if ((layer_stack->back_side != 0) == back) return;
        layer_stack->back_side = back ? 1 : 0;
        if (!layer_stack->prepare_layer_list(0))
            throw platform::computation_error("the layer stack does not prepare");
    };
    if (!angle_distribution_active) {
        side(back_side != 0);
        for (std::int32_t i = first; i < last; ++i) {
            const std::size_t k = sz(i);
            float t = 0, c = 1, s = 0;
            layer_stack->calculate_ellipse(t, c, s, angle, work.wavenumbers[k]);
            tan_psi_[k] = t, cos_delta_[k] = c, sin_delta_[k] = s;
        }
    } else {
        // The sums below are added into these arrays, so they must start at 0. Only this call's
        // range is cleared, as the other points may belong to another call.
        std::fill(tan_psi_.begin() + first, tan_psi_.begin() + last, 0.0f);
        std::fill(cos_delta_.begin() + first, cos_delta_.begin() + last, 0.0f);
        std::fill(sin_delta_.begin() + first, sin_delta_.begin() + last, 0.0f);
        // The entries of each side are added on a list prepared for that side, front side first, in
        // list order within a side; the sums are then divided by the sum of the weights.
        for (const bool back : {false, true}) {
            // A side without entries is skipped, which saves preparing the stack for it. With the
            // side as the outer loop, the list is prepared at most once per side and not once per
            // entry.
            if (!(back ? work.back_entries : work.front_entries)) continue;
            side(back);
            for (std::int32_t i = first; i < last; ++i) {
                const std::size_t k = sz(i);
                for (const angle_sample& e : work.angles.entries()) {
                    if (back_angle(e.angle) != back) continue;
                    float t = 0, c = 1, s = 0;
                    layer_stack->calculate_ellipse(t, c, s, e.angle, work.wavenumbers[k]);
                    tan_psi_[k] += e.weight * t;
                    cos_delta_[k] += e.weight * c;
                    sin_delta_[k] += e.weight * s;
                }
            }
        }
        // Weights 1 and 3 with tan Ψ 0.2 and 0.6 add up to 2.0, and division by 4 gives 0.5. A
        // weight sum of 0 or less leaves the sums undivided. Since cos Δ and sin Δ are averaged
        // separately, their squares need no longer add up to 1.
        if (weight_sum_ > 0)
            for (std::int32_t i = first; i < last; ++i) {
                const std::size_t k = sz(i);
                tan_psi_[k] /= weight_sum_, cos_delta_[k] /= weight_sum_, sin_delta_[k] /= weight_sum_;
            }
    }
    framework::formula_constant_values& constants = framework::formula_constants();
    if (manipulation_tree || delta_formula_tree) {
        constants.c = parameters;
        constants.reference = 0;
    }
    for (std::int32_t i = first; i < last; ++i) {
        const std::size_t k = sz(i);
        float a = 0, b = 0;
        // The exchange is reached only when the representation fails, and it returns false just
        // the first time, so many failing points bring one message. Such a point goes on with a
        // first value that is no finite number, and unless the formula replaces it the check below
        // throws.
        if (!ellipsometry_representation(spectrum_type, stack_average, tan_psi_[k], cos_delta_[k],
                                         sin_delta_[k], a, b) &&
            !arctan_reported_.exchange(true))
            framework::message_box("Arctan error with " + platform::general_float_text(tan_psi_[k]));
        // Both formulas see Y and Z before either is applied.
        const float y = a, z = b;
        if (manipulation_tree)
            a = platform::to_float32(
                framework::evaluate_formula(manipulation_tree, work.wavenumbers[k], y, z, 0, 0));
        if (delta_formula_tree)
            b = platform::to_float32(
                framework::evaluate_formula(delta_formula_tree, work.wavenumbers[k], y, z, 0, 0));
        if (!std::isfinite(a) || !std::isfinite(b))
            throw platform::computation_error("Floating point overflow"); // the stack gave no number
        // Results go to the work arrays; y_values and value2_array keep the previous curves until
        // commit_values.
        work.values[k] = a;
        second_[k] = b;
    }
}

void TEllipsometry::commit_values()
{
    const spectrum_work& work = work_arrays();
    std::copy(work.values.begin(), work.values.begin() + work.points, y_values.begin());
    std::copy(second_.begin(), second_.begin() + work.points, value2_array.begin());
    do_resolution_smoothing();
}

// Reads the committed and smoothed curves, so commit_values has to run first. The measured curves
// have a grid of their own and are therefore interpolated at each simulated point. The lookups
// take the wavenumber, while the weight formulas get the point's entry in xvalues together with
// the simulated value.
void TEllipsometry::compute_terms(std::int32_t first, std::int32_t last)
{
    spectrum_work& work = work_arrays();
    first = std::max(first, 0);
    last = std::min(last, work.points);
    // Weighted only when both weight formulas compiled.
    const bool weighted = weight_tree && delta_weight_tree;
    if (weighted) {
        framework::formula_constant_values& constants = framework::formula_constants();
        constants.c = parameters;
        constants.reference = 0;
    }
    block_terms_writer blocks(work.block_terms.data(), last, spectrum_work::term_block);
    for (std::int32_t i = first; i < last; ++i) {
        const std::size_t k = std::size_t(i);
        const float x = work.wavenumbers[k];
        const float d1 = y_values[k] - psi_exp_interpol(x);
        const float d2 = value2_array[k] - delta_exp_interpol(x);
        // Differences of 0.3 and 0.4 give 0.09 + 0.16 = 0.25; with weights 2 and 1 the term
        // becomes 0.18 + 0.16 = 0.34.
        float term = d1 * d1 + d2 * d2;
        if (weighted) {
            const float w1 = platform::to_float32(
                framework::evaluate_formula(weight_tree, work.xvalues[k], y_values[k], 0, 0, 0));
            const float w2 = platform::to_float32(
                framework::evaluate_formula(delta_weight_tree, work.xvalues[k], value2_array[k], 0, 0, 0));
            term = d1 * d1 * w1 + d2 * d2 * w2;
        }
        blocks.add(i, term);
    }
}

// The order matters: the terms are taken from the committed curves, and the deviation is summed
// from the terms.
void TEllipsometry::finish_recalc()
{
    commit_values();
    compute_terms(0, work_arrays().points);
    sum_deviation();
    set_axis_texts();
}

void TEllipsometry::set_axis_texts()
{
    struct texts
    {
        const char* first;
        const char* second;
        const char* joint;
    };
    // Indexed by spectrum_type, so the rows must keep the order of the ellipsometry_types codes.
    static constexpr texts table[] = {
        {"tan |Y|", "cos |D|", "tan |Y|, cos |D|"},
        {"|Y|", "|D|", "|Y|, |D|"},
        {"sin(2|Y|)cos(|D|)", "sin(2|Y|)sin(|D|)", "sin(2|Y|)cos(|D|),sin(2|Y|)sin(|D|)"},
        {"cos(|D|)", "sin(|D|)", "cos(|D|),sin(|D|)"},
    };
    // A type beyond the table, which parameters_to_controls also allows for, leaves the present
    // texts in place.
    if (spectrum_type >= std::size(table)) return;
    const texts& t = table[spectrum_type];
    // With a second graph each curve names its own axis; otherwise both curves share the first
    // graph and its axis carries the joint text.
    if (delta_plotpara.frame_mode != 0) {
        plotpara.y.text.set(t.first);
        delta_plotpara.y.text.set(t.second);
    } else {
        plotpara.y.text.set(t.joint);
    }
}

} // namespace layers
