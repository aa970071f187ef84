// The g-values: solar direct transmittance plus the share of the panes' absorbed energy that reaches
// the room, from the multiple reflections between the panes and the thermal conductances.
#include "quantities/glazing/g_value.h"

#include <optional>

#include "framework/text/number_text.h"
#include "platform/float32.h"
#include "platform/input_dialogs.h"
#include "platform/strict_number.h"
#include "quantities/base/checked_math.h"
#include "quantities/base/quantity_spectra.h"
#include "quantities/glazing/glazing_messages.h"
#include "quantities/tables/color_factors.h"

namespace quantities {

namespace {

constexpr double surface_resistance = 0.16847826086956521739; // 1/23 + 1/8

/// R, T from the outside and R from the room side of the list as it stands.
bool pane_optics(glazing_stack& glazing, const solar_points& p, pane_values& v)
{
    return glazing.rt(p.wavenumbers, p.count, v.r.data(), v.t.data()) &&
           glazing.r_room(p.wavenumbers, p.count, v.r_room.data());
}

struct whole_glazing
{
    double tau = 0, rho = 0;
};

// Only the first p.count entries of the arrays are used. The absorbed share 1 - tau - rho taken
// later holds only with weights that add up to one.
whole_glazing sums(const solar_points& p, const pane_values& v)
{
    whole_glazing w;
    for (std::int32_t i = 0; i < p.count; ++i) {
        w.tau += p.weights[i] * v.t[std::size_t(i)];
        w.rho += p.weights[i] * v.r[std::size_t(i)];
    }
    return w;
}

struct double_absorption
{
    double a1 = 0, a2 = 0;
};

double_absorption double_glazing(const solar_points& p, const pane_values& one, const pane_values& two)
{
    double_absorption a;
    for (std::size_t i = 0; i < std::size_t(p.count); ++i) {
        const double r1 = one.r[i], t1 = one.t[i], r1r = one.r_room[i];
        const double r2 = two.r[i], t2 = two.t[i];
        const double d = 1 - r1r * r2;
        a.a1 += p.weights[i] * (1 - r1 - t1 + divide(t1 * r2 * (1 - r1r - t1), d));
        a.a2 += p.weights[i] * divide(t1 * (1 - r2 - t2), d);
    }
    return a;
}

/// The solar sums of the whole glazing from its R and T (kept in `whole`); nothing when the list
/// cannot be computed.
std::optional<whole_glazing> whole_sums(glazing_stack& glazing, const solar_points& p, pane_values& whole)
{
    if (!glazing.prepare() || !glazing.rt(p.wavenumbers, p.count, whole.r.data(), whole.t.data()))
        return std::nullopt;
    return sums(p, whole);
}

} // namespace

solar_points en410_points()
{
    const color_factors& t = the_color_factors();
    return {t.solar_en410[1], t.solar_en410[2], 56};
}

solar_points din67507_points()
{
    const color_factors& t = the_color_factors();
    return {t.solar_din67507[1], t.solar_din67507[2], 20};
}

g_en410::g_en410() : g_en410("g (EN 410)", 1) {}

// The two temperatures start 15 degrees apart; an en410 of 0 switches the solar table to DIN
// 67507.
g_en410::g_en410(std::string name, std::uint8_t en410) : u(std::move(name), 290.5f, 275.5f), use_en410(en410) {}

// Adds to the solar transmittance tau the part of the absorbed energy that flows to the room. The
// count of incoherent layers selects the formula: 1 is a single pane, 3 is pane, gap, pane, and 5
// adds another gap and pane. Panes are isolated by cutting the list, and prepare() brings back the
// complete list before the next pane's turn. A step that fails reports through cannot_compute and
// ends the computation.
void g_en410::compute()
{
    if (!bound_spectrum()) return;
    layers::Tlayer_controller* stack = bound_stack();
    if (!stack) return cannot_compute(no_layer_stack_message(get_type_name(), spectrum_caption()));
    const auto not_computed = [this] { cannot_compute(stack_not_computed_message(get_type_name())); };
    const solar_points p = use_en410 ? en410_points() : din67507_points();
    glazing_stack glazing(*stack, own_list_);
    const std::optional<whole_glazing> sums_of_whole = whole_sums(glazing, p, whole_);
    if (!sums_of_whole) return not_computed();
    const whole_glazing& w = *sums_of_whole;
    const double alpha_e = 1 - w.tau - w.rho;
    // Scanned while the list is still complete, because the cuts below remove panes and gaps.
    const glazing_structure s = glazing.scan(&layer_texts);
    if (!s.complete) return cannot_compute(no_material_message(get_type_name()));
    const std::int32_t n = s.incoherent;
    const double dT = double(temperature_inside) - temperature_outside;
    if (n == 1) {
        // Absorbed energy leaves inwards and outwards as 8 to 23, so 8/31 reaches the room: tau
        // 0.8 and rho 0.08 leave 0.12, of which 0.031 is added, giving 0.831.
        set_value(stored(w.tau + alpha_e * 8 / 31));
    } else if (n == 3) {
        glazing.prepare();
        glazing.remove_from_room_side(2);
        if (!pane_optics(glazing, p, pane1_)) return not_computed();
        // The optics are taken before the flip, which exchanges outside and room side. The flip
        // brings the surface facing the gap to the front for surface_emissivity(). With
        // compute_emissivity off, the present emissivity is used.
        glazing.flip();
        if (compute_emissivity[0]) emissivity[0] = glazing.surface_emissivity();
        glazing.prepare();
        glazing.remove_from_outside(2);
        if (!pane_optics(glazing, p, pane2_)) return not_computed();
        // No flip here: the inner pane's outside surface already faces the gap.
        if (compute_emissivity[1]) emissivity[1] = glazing.surface_emissivity();
        const double hs = gap_conductance(s.gaps[0], dT, emissivity[0], emissivity[1], temperature_inside,
                                          temperature_outside);
        const double lambda = divide(1, s.pane_thickness[0] + s.pane_thickness[1] + divide(1, hs));
        const double u_prime = divide(1, divide(1, lambda) + surface_resistance);
        const double_absorption a = double_glazing(p, pane1_, pane2_);
        // Heat from the inner pane must cross the gap and the outer surface to escape, heat from
        // the outer pane only the surface; hence a2 alone is divided by lambda. With a1 = 0.1, a2
        // = 0.08 and lambda = 6, u_prime is 2.984 and 0.063 is added to tau.
        set_value(stored(w.tau + u_prime * ((a.a1 + a.a2) / 23 + divide(a.a2, lambda))));
    } else if (n == 5) {
        glazing.prepare();
        glazing.remove_from_room_side(4);
        if (!pane_optics(glazing, p, pane1_)) return not_computed();
        glazing.flip();
        if (compute_emissivity[0]) emissivity[0] = glazing.surface_emissivity();
        glazing.prepare();
        // A pane and a gap go on either side, which leaves the middle pane.
        glazing.remove_from_outside(2);
        glazing.remove_from_room_side(4, 2);
        if (!pane_optics(glazing, p, pane2_)) return not_computed();
        if (compute_emissivity[1]) emissivity[1] = glazing.surface_emissivity();
        // The middle pane's room surface needs its own cut: with the innermost pane gone, the
        // flipped list starts at that surface, and remove_after_first() then drops what lies
        // behind the middle pane.
        if (compute_emissivity[2] && glazing.prepare()) {
            glazing.remove_from_room_side(2);
            glazing.flip();
            glazing.remove_after_first(4, 2);
            emissivity[2] = glazing.surface_emissivity();
        }
        glazing.prepare();
        glazing.remove_from_outside(4);
        // The innermost pane's room-side reflectance enters no formula, so R and T are enough.
        if (!glazing.rt(p.wavenumbers, p.count, pane3_.r.data(), pane3_.t.data())) return not_computed();
        if (compute_emissivity[3]) emissivity[3] = glazing.surface_emissivity();
        // Both gaps with the whole temperature difference; the middle pane counts in both conductances.
        const double hs1 = gap_conductance(s.gaps[0], dT, emissivity[0], emissivity[1], temperature_inside,
                                           temperature_outside);
        const double hs2 = gap_conductance(s.gaps[1], dT, emissivity[2], emissivity[3], temperature_inside,
                                           temperature_outside);
        const double l12 = divide(1, s.pane_thickness[0] + s.pane_thickness[1] + divide(1, hs1));
        const double l23 = divide(1, s.pane_thickness[1] + s.pane_thickness[2] + divide(1, hs2));
        double a1 = 0, a2 = 0, a3 = 0;
        for (std::size_t i = 0; i < std::size_t(p.count); ++i) {
            const double r1 = pane1_.r[i], t1 = pane1_.t[i], r1r = pane1_.r_room[i];
            const double r2 = pane2_.r[i], t2 = pane2_.t[i], r2r = pane2_.r_room[i];
            const double r3 = pane3_.r[i], t3 = pane3_.t[i];
            // Couples the reflections in both gaps; with r3 = 0 it becomes 1 - r1r * r2, and a1
            // becomes that of double glazing.
            const double d = (1 - r1r * r2) * (1 - r2r * r3) - t2 * t2 * r1r * r3;
            // Hides the outer w inside the loop; after the loop w.tau is again the whole glazing's
            // transmittance.
            const double w = p.weights[i];
            a3 += w * divide(t1 * t2 * (1 - r3 - t3), d);
            a2 += w * divide(t1 * (1 - r2 - t2) * (1 - r2r * r3) + t1 * t2 * (1 - r2r - t2) * r3, d);
            a1 += w * ((1 - r1 - t1) +
                       divide(t1 * (1 - r1r - t1) * r2 * (1 - r2r * r3) + t2 * t2 * t1 * (1 - r1r - t1) * r3, d));
        }
        // Each pane's heat is weighted with the resistances between it and the outside: a3 crosses
        // both gaps, a2 one, a1 none. With a1 = 0.1, a2 = 0.05, a3 = 0.03 and both conductances 5,
        // 0.0298 / 0.568 adds 0.052 to tau.
        set_value(stored(w.tau + divide(divide(a3, l23) + divide(a3 + a2, l12) + (a1 + a2 + a3) / 23,
                                        divide(1, l12) + surface_resistance + divide(1, l23))));
    } else {
        cannot_compute(unexpected_structure_message(get_type_name(), n, "single, double and triple glazing"));
    }
}

g::g() : integral_quantity("g") {}

// Same balance as in g_en410::compute, but with the DIN 67507 table and an entered conductance in
// place of emissivities and gap data.
void g::compute()
{
    quantity_spectrum* spectrum = bound_spectrum();
    if (!spectrum) return;
    layers::Tlayer_controller* stack = spectrum->layer_stack();
    if (!stack) return cannot_compute(no_layer_stack_message(get_type_name(), spectrum->caption()));
    const auto not_computed = [this] { cannot_compute(stack_not_computed_message(get_type_name())); };
    const solar_points p = din67507_points();
    glazing_stack glazing(*stack, own_list_);
    const std::optional<whole_glazing> sums_of_whole = whole_sums(glazing, p, whole_);
    if (!sums_of_whole) return not_computed();
    const whole_glazing& w = *sums_of_whole;
    const glazing_structure s = glazing.scan(nullptr);
    if (!s.complete) return cannot_compute(no_material_message(get_type_name()));
    if (s.incoherent == 1) {
        set_value(stored(w.tau + (1 - w.rho - w.tau) * 8 / 31));
    } else if (s.incoherent == 3) {
        // This cut needs no prepare(): whole_sums() prepared the list and nothing has been removed
        // since.
        glazing.remove_from_room_side(2);
        if (!pane_optics(glazing, p, pane1_)) return not_computed();
        glazing.prepare();
        glazing.remove_from_outside(2);
        if (!glazing.rt(p.wavenumbers, p.count, pane2_.r.data(), pane2_.t.data())) return not_computed();
        const double lambda = thermal_conductance;
        const double u_prime = divide(1, divide(1, lambda) + 0.125 + 0.04347826086956521739);
        const double_absorption a = double_glazing(p, pane1_, pane2_);
        set_value(stored(w.tau + u_prime * ((a.a1 + a.a2) / 23 + divide(a.a2, lambda))));
    } else {
        // Triple glazing included: its g needs the conductances of two gaps, which one Lambda cannot give.
        cannot_compute(
            unexpected_structure_message(get_type_name(), s.incoherent, "single and double glazing"));
    }
}

void g::store_config(platform::config_stream& stream)
{
    integral_quantity::store_config(stream);
    stream.write_float32(thermal_conductance);
}

// Must read in the order store_config writes: the base record, then the conductance as a 32-bit
// float.
void g::load_config(platform::config_stream& stream)
{
    integral_quantity::load_config(stream);
    thermal_conductance = stream.read_float32();
}

void g::edit()
{
    base_edit();
    // Asks again until the text is a number that fits a float; a bad entry leaves
    // thermal_conductance unchanged.
    for (;;) {
        const std::string text = platform::input_box("Thermal conductance", "Enter thermal conductance Delta:",
                                                     framework::real_to_string(thermal_conductance, 8, 4));
        const auto number = platform::parse_double(platform::trim_blanks(text));
        if (number && platform::fits_float32(*number)) {
            thermal_conductance = float(*number);
            return;
        }
    }
}

front_pane_absorption::front_pane_absorption() : integral_quantity("Front pane absorption") {}

void front_pane_absorption::compute()
{
    static const std::string name = "front pane absorption";
    quantity_spectrum* spectrum = bound_spectrum();
    if (!spectrum) return;
    layers::Tlayer_controller* stack = spectrum->layer_stack();
    if (!stack) return cannot_compute(no_layer_stack_message(name, spectrum->caption()));
    const auto not_computed = [this] { cannot_compute(stack_not_computed_message(name)); };
    const solar_points p = din67507_points();
    glazing_stack glazing(*stack, own_list_);
    if (!glazing.prepare()) return not_computed();
    const std::int32_t n = glazing.incoherent_in_list();
    if (n == 1) {
        if (!pane_optics(glazing, p, pane1_)) return not_computed();
        // Nothing stands behind a single pane: with r2_ zero the sum reduces to 1 - r1 - t1.
        r2_.fill(0);
    } else if (n == 3 || n == 5) {
        // Cuts 2 layers from double and 4 from triple glazing, so that the outer pane remains.
        glazing.remove_from_room_side(n - 1);
        if (!pane_optics(glazing, p, pane1_)) return not_computed();
        glazing.prepare();
        // Everything behind the first gap, one pane or two with their gap, acts as a single
        // reflector; only its r2_ enters the sum.
        glazing.remove_from_outside(2);
        if (!glazing.rt(p.wavenumbers, p.count, r2_.data(), t2_.data())) return not_computed();
    } else {
        return cannot_compute(unexpected_structure_message(name, n, "single, double and triple glazing"));
    }
    double sum = 0;
    for (std::size_t i = 0; i < std::size_t(p.count); ++i) {
        const double r1 = pane1_.r[i], t1 = pane1_.t[i], r1r = pane1_.r_room[i], r2 = r2_[i];
        // Direct absorption plus that of the light thrown back by r2, the same expression as a1 in
        // double_glazing().
        sum += p.weights[i] * (1 - r1 - t1 + divide(t1 * r2 * (1 - r1r - t1), 1 - r2 * r1r));
    }
    set_value(stored(sum));
}

} // namespace quantities
