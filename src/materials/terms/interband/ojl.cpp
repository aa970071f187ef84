/*
 * Evaluates an interband transition with exponential band tails and manages the values derived
 * from its parameters. Cell edits, fit steps and the dialog write the fields and then call
 * keep_ratio, which renews g_c from g_v and r and calls update_constants; loading sets g_c
 * directly and calls update_constants alone. Unusable widths are only flagged at that point, and
 * the error is raised later by update_data or calculate. A derived term supplies its own tables
 * and reuses the rest.
 */
#include "materials/terms/interband/ojl.h"

#include <array>
#include <cmath>

#include "framework/text/number_text.h"
#include "materials/terms/interband/ojl_dialogs.h"
#include "materials/terms/interband/ojl_functions.h"
#include "materials/terms/real_checked.h"
#include "materials/terms/table_term_text.h"
#include "platform/dialogs.h"
#include "platform/float32.h"

namespace materials {

namespace {
constexpr std::array<term_parameter, 5> parameters{{
    {"Mass", 3, "Mass", 1.0f},
    {"E0", 1, "E0", 20000.0f, "1/cm"},
    {"gamma_v", 3, "gamma_v", 1000.0f, "1/cm"},
    {"Ratio", 3, "Ratio gamma_c/gamma_v", 1.0f},
    {"Decay", 1, "Decay", 20000.0f, "1/cm"},
}};
// Must keep the row order of the parameter table, as both are indexed with the same k - 1.
constexpr std::array<float ojl::*, 5> fields{&ojl::M, &ojl::E_0, &ojl::g_v, &ojl::r, &ojl::d};

/// The value as a 32-bit float when it is one; false (and `out` unchanged) otherwise.
bool round_into(long double value, float& out)
{
    if (!platform::fits_float32(value)) return false;
    out = static_cast<float>(value);
    return true;
}
} // namespace

ojl::ojl() : ojl(parameters, fields, false)
{
    type_name = ojl_type_name;
}

// The spans only refer to the tables, so these must outlive the term, and both need equal length
// because in_table checks table_ alone. The member initialisers have already set g_v and g_c when
// update_constants runs.
ojl::ojl(std::span<const term_parameter> table, std::span<const field> fields, bool tail_times_g_v)
    : table_(table), fields_(fields), tail_times_g_v_(tail_times_g_v)
{
    name.clear();
    info_text = name;
    imag_only = 1;
    update_constants();
}

// Example: g_v = 1000 and g_c = 2000 give r = 2, K_1 = F(1000/4000) = F(0.25) and K_2 =
// F(2000/2000) = F(1). On an early return r, K_1 and K_2 keep their old values and the flag stays
// false.
void ojl::update_constants()
{
    constants_valid_ = false;
    // Written as !(value > 0) so that NaN is refused too.
    if (!(g_v > 0) || !(g_c > 0)) return;
    float ratio = 0;
    if (!round_into(static_cast<long double>(g_c) / g_v, ratio)) return;
    r = ratio;
    K_1 = static_cast<float>(ojl_f(static_cast<long double>(g_v) / (2.0L * g_c)));
    K_2 = static_cast<float>(ojl_f(static_cast<long double>(g_c) / (2.0L * g_v)));
    constants_valid_ = true;
}

void ojl::keep_ratio()
{
    if (!round_into(static_cast<long double>(r) * g_v, g_c)) g_c = 0; // no usable g_c: invalid
    update_constants();
}

void ojl::update_data()
{
    if (!constants_valid_) throw platform::computation_error(ojl_parameter_error_text);
}

void ojl::calculate(float& re, float& im, float x)
{
    if (!constants_valid_) throw platform::computation_error(ojl_parameter_error_text);
    // K_1 and K_2 are not renewed here, so a change of g_v or r must have gone through keep_ratio
    // first.
    g_c = platform::to_float32(static_cast<long double>(g_v) * r);
    const long double gc = g_c, gv = g_v, dd = d;
    const long double u = static_cast<long double>(x) - E_0;
    const long double threshold = static_cast<long double>(E_0) + gc / 2 + gv / 2;
    const long double e = std::exp(1.0L);
    const bool below = x < threshold;
    long double s = 0;
    // The general form divides by gv - gc and tends to 0/0 as r nears 1, so ratios within 0.0001
    // of 1 get a form of their own: r = 1.00005 takes it, r = 1.001 does not.
    if (std::fabs(static_cast<long double>(r) - 1) < 0.0001L) {
        // sqrt(e / 2) is half of sqrt(2 * e), so c is twice the cc of the other branch and one
        // term stands for the two equal band terms.
        const long double c = gc * gc / std::sqrt(e / 2);
        if (below) {
            const long double tail = tail_times_g_v_ ? 0.5L * gv / e : 0.5L / e;
            s = K_1 * c * std::exp(checked_quotient(u, gc)) + tail * std::exp(checked_quotient(u, gv)) * (gv - u);
        } else {
            // The cut-off factor is 1 at the threshold. With the defaults, x = 41000 gives u =
            // 21000, cut = 20000 / 20000 = 1 and a factor of exp(-1), about 0.37.
            const long double cut = checked_quotient(u - gc / 2 - gv / 2, dd);
            s = (ojl_f(checked_quotient(u, gc) - 0.5L) * c * std::exp(checked_quotient(u, gc)) +
                 ojl_g(checked_quotient(gc, 2 * u), checked_quotient(gv, 2 * u)) * u * u) *
                std::exp(-cut * cut);
        }
    } else {
        const long double cc = gc * gc / std::sqrt(2 * e);
        const long double cv = gv * gv / std::sqrt(2 * e);
        if (below) {
            const long double mixed = checked_quotient(0.5L * gc * gv, std::sqrt(e) * (gv - gc)) * std::sqrt(gv * gc);
            s = K_1 * cc * std::exp(checked_quotient(u, gc)) +
                mixed * (std::exp(checked_quotient(u - gc / 2, gv)) - std::exp(checked_quotient(u - gv / 2, gc))) +
                K_2 * cv * std::exp(checked_quotient(u, gv));
        } else {
            const long double cut = checked_quotient(u, dd);
            // At the threshold u / gc - 0.5 equals gv / (2 gc), the argument behind K_1; the gv
            // term meets K_2 in the same way.
            s = (ojl_f(checked_quotient(u, gc) - 0.5L) * cc * std::exp(checked_quotient(u, gc)) +
                 ojl_g(checked_quotient(gc, 2 * u), checked_quotient(gv, 2 * u)) * u * u +
                 ojl_f(checked_quotient(u, gv) - 0.5L) * cv * std::exp(checked_quotient(u, gv))) *
                std::exp(-cut * cut);
        }
    }
    const long double rounded = platform::to_float32(s);
    // x = 20000 gives xs = 2 and a divisor of 4 + 10 = 14, so with M = 1 an S of 14 million yields
    // im = 1. The 10 keeps the divisor positive at x = 0.
    const long double xs = static_cast<long double>(x) / 10000;
    re = 0.0f;
    im = platform::to_float32(static_cast<long double>(M) / 1e6L * rounded / (xs * xs + 10));
}

void ojl::get_fit_parameter(std::int32_t index, std::int32_t& digits, float& value)
{
    digits = 4;
    if (in_table(index)) value = this->*fields_[static_cast<std::size_t>(index - 1)];
}

void ojl::name_of_fit_parameter(std::int32_t index, std::string& text)
{
    if (in_table(index)) text = name + ": " + std::string(table_[static_cast<std::size_t>(index - 1)].fit_name);
}

void ojl::set_fit_parameter(std::int32_t index, float value)
{
    if (in_table(index)) this->*fields_[static_cast<std::size_t>(index - 1)] = value;
    keep_ratio();
}

std::string ojl::cell_label(std::int32_t k)
{
    if (!in_table(k)) return {};
    return std::string(table_[static_cast<std::size_t>(k - 1)].cell_label);
}

std::string ojl::cell_text(std::int32_t k)
{
    if (!in_table(k)) return {};
    const auto i = static_cast<std::size_t>(k - 1);
    return framework::real_to_string(this->*fields_[i], 8, table_[i].cell_decimals);
}

bool ojl::set_cell_text(std::int32_t k, const std::string& text)
{
    const auto number = term_number(text);
    if (!number) return false;
    if (in_table(k)) {
        const field f = fields_[static_cast<std::size_t>(k - 1)];
        if ((f == &ojl::g_v || f == &ojl::r) && !(*number > 0)) return false;
        this->*f = *number;
    }
    keep_ratio();
    return true;
}

void ojl::update_info_text()
{
    info_text = cut_to_characters("OJL interband transition: " + framework::real_to_string(M, 10, 3) +
                                      framework::real_to_string(E_0, 10, 1) + framework::real_to_string(g_v, 10, 1) +
                                      framework::real_to_string(r, 10, 4) + framework::real_to_string(d, 10, 4) +
                                      "  " + name,
                                  term_info_length);
}

void ojl::edit_in(Tojl_dialog& dialog, bool with_ratio)
{
    // The dialog edits copies: an OK is taken only when every number is one and g_v and r are positive.
    float m = M, e0 = E_0, gv = g_v, ratio = r, decay = d;
    std::string new_name = name;
    // The ratio comes last so that the first four entries serve a dialog that does not show it;
    // the copy then still holds r.
    const dialog_number all[] = {{dialog.m_editor, &m, 3},
                                 {dialog.e0_editor, &e0, 1},
                                 {dialog.gamma_v_editor, &gv, 3},
                                 {dialog.Decay_editor, &decay, 1},
                                 {dialog.Ratio_editor, &ratio, 3}};
    const std::span<const dialog_number> numbers(all, with_ratio ? 5 : 4);
    for (;;) {
        if (!run_term_dialog(dialog, numbers, {}, dialog.Name_editor, new_name)) return;
        if (gv > 0 && (!with_ratio || ratio > 0)) break;
        platform::message_box(incorrect_values_text, incorrect_values_caption);
    }
    M = m;
    E_0 = e0;
    g_v = gv;
    r = ratio;
    d = decay;
    name = new_name;
    keep_ratio();
}

void ojl::edit(platform::form* owner)
{
    Tojl_dialog dialog(owner);
    edit_in(dialog, true);
}

void ojl::store_parameters(platform::config_stream& stream)
{
    for (const float v : {M, E_0, g_v, g_c, d})
        stream.write_float32(v);
}

void ojl::load_parameters(platform::config_stream& stream)
{
    // g_c comes from the record and r is derived from it; keep_ratio here would overwrite g_c
    // using the previous r.
    for (float* v : {&M, &E_0, &g_v, &g_c, &d})
        *v = stream.read_float32();
    update_constants();
}

} // namespace materials
