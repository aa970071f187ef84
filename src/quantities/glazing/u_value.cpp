// The U-value: the structure of the glazing, the emissivities of the surfaces facing the gaps, and the
// resistances of panes, gaps and surfaces in series.
#include "quantities/glazing/u_value.h"

#include "platform/dialogs.h"
#include "platform/strict_number.h"
#include "quantities/base/checked_math.h"
#include "quantities/base/quantity_spectra.h"
#include "quantities/base/quantity_windows.h"
#include "quantities/glazing/glazing_messages.h"

namespace quantities {

namespace {
// 1/23 + 1/8: the outer and inner surface resistances.
constexpr double surface_resistance = 0.16847826086956521739;
} // namespace

// A difference of 15 K around a mean of 283 K.
u::u() : u("U", 290.5f, 275.5f) {}

u::u(std::string name, float inside, float outside)
    : integral_quantity(std::move(name)), temperature_inside(inside), temperature_outside(outside)
{
}

layers::Tlayer_controller* u::bound_stack() const
{
    // Null has two causes, no bound spectrum or a spectrum without a stack; compute tests the
    // spectrum first to tell them apart.
    quantity_spectrum* s = bound_spectrum();
    return s ? s->layer_stack() : nullptr;
}

std::optional<glazing_structure> u::scan_structure(glazing_stack& glazing)
{
    // Cleared before the preparation, so a failure leaves no texts of an earlier stack behind.
    for (std::string& t : layer_texts) t.clear();
    if (!glazing.prepare()) {
        pane_count = 0;
        return std::nullopt;
    }
    const glazing_structure g = glazing.scan(&layer_texts);
    // This counts panes and gaps together: 3 for double glazing, 5 for triple.
    pane_count = g.incoherent;
    return g;
}

// Isolates one pane per surface and turns it so that the surface in question faces the incoming
// light. Every removal destroys part of the list, so each block prepares it afresh. A surface
// whose flag is clear, or whose preparation fails, keeps the emissivity it had. The removal counts
// assume n is 3 or 5.
void u::surface_emissivities(glazing_stack& glazing, std::int32_t n)
{
    if (compute_emissivity[0] && glazing.prepare()) {
        // Leaves the outer pane with its coatings; the flip then shows its inner side, surface 2.
        glazing.remove_from_room_side(n - 1);
        glazing.flip();
        emissivity[0] = glazing.surface_emissivity();
    }
    if (compute_emissivity[1] && glazing.prepare()) {
        // Takes away pane 1 and gap 1. For n = 5 the next call removes two more, pane 3 and gap 2;
        // for n = 3 its target of 2 is already reached. Pane 2 is left, seen from outside.
        glazing.remove_from_outside(2);
        glazing.remove_from_room_side(n - 1, 2);
        emissivity[1] = glazing.surface_emissivity();
    }
    if (n != 5) return;
    if (compute_emissivity[2] && glazing.prepare()) {
        // The room side loses pane 3 and gap 2; after the flip pane 1 and gap 1 go as well,
        // counted from 2 up to 4. Pane 2 is left, seen from the room.
        glazing.remove_from_room_side(n - 3);
        glazing.flip();
        glazing.remove_after_first(n - 1, n - 3);
        emissivity[2] = glazing.surface_emissivity();
    }
    if (compute_emissivity[3] && glazing.prepare()) {
        // Removes four incoherent layers, so pane 3 remains, seen from outside.
        glazing.remove_from_outside(n - 1);
        emissivity[3] = glazing.surface_emissivity();
    }
}

void u::compute()
{
    // A quantity that is not bound stays silent; the other failures give a message.
    if (!bound_spectrum()) return;
    layers::Tlayer_controller* stack = bound_stack();
    if (!stack) return cannot_compute(no_layer_stack_message(get_type_name(), spectrum_caption()));
    // Must live until the end of the computation: its destructor gives the stack back at each
    // return below.
    glazing_stack glazing(*stack, own_list_);
    const std::optional<glazing_structure> scanned = scan_structure(glazing);
    if (!scanned) return cannot_compute(stack_not_computed_message(get_type_name()));
    const glazing_structure& g = *scanned;
    if (!g.complete) return cannot_compute(no_material_message(get_type_name()));
    if (g.incoherent != 3 && g.incoherent != 5)
        return cannot_compute(
            unexpected_structure_message(get_type_name(), g.incoherent, "double and triple glazing"));
    // Comes before the conductances, which read the emissivities stored here.
    surface_emissivities(glazing, g.incoherent);
    const double ti = temperature_inside, to = temperature_outside, dT = ti - to;
    // Metres are added directly to resistances, which treats glass as conducting 1 W/(m K): 8 mm
    // count as 0.008 m^2 K/W. Double glazing leaves the third thickness at 0.
    const double d = g.pane_thickness[0] + g.pane_thickness[1] + g.pane_thickness[2];
    double resistance = 0;
    if (g.incoherent == 3) {
        const double hs = gap_conductance(g.gaps[0], dT, emissivity[0], emissivity[1], ti, to);
        // With hs = 6 and 8 mm of glass the sum is 0.008 + 0.168 + 0.167 = 0.343, so U is about
        // 2.9.
        resistance = d + surface_resistance + divide(1, hs);
    } else {
        double dT1 = dT / 2, dT2 = dT / 2;
        double hs1 = gap_conductance(g.gaps[0], dT1, emissivity[0], emissivity[1], ti, to);
        double hs2 = gap_conductance(g.gaps[1], dT2, emissivity[2], emissivity[3], ti, to);
        // Each conductance depends on its temperature drop and each drop on both conductances, so
        // they are refined in turn, starting from equal halves. The drops share dT in proportion
        // to the resistances: hs1 = 2 and hs2 = 3 split 15 K into 9 K and 6 K.
        for (int pass = 0; pass < 4; ++pass) {
            const double r1 = divide(1, hs1), r2 = divide(1, hs2);
            dT1 = dT * r1 / (r1 + r2);
            dT2 = dT * r2 / (r1 + r2);
            hs1 = gap_conductance(g.gaps[0], dT1, emissivity[0], emissivity[1], ti, to);
            hs2 = gap_conductance(g.gaps[1], dT2, emissivity[2], emissivity[3], ti, to);
        }
        resistance = d + surface_resistance + divide(1, hs1) + divide(1, hs2);
    }
    set_value(divide(1, resistance));
}

void u::store_config(platform::config_stream& stream)
{
    // The order of the fields is the format; load_config has to read them in exactly this order.
    integral_quantity::store_config(stream);
    stream.write_float32(temperature_inside);
    stream.write_float32(temperature_outside);
    for (float e : emissivity) stream.write_float32(e);
    for (std::uint8_t f : compute_emissivity) stream.write_byte(f);
}

void u::load_config(platform::config_stream& stream)
{
    integral_quantity::load_config(stream);
    temperature_inside = stream.read_float32();
    temperature_outside = stream.read_float32();
    for (float& e : emissivity) e = stream.read_float32();
    for (std::uint8_t& f : compute_emissivity) f = stream.read_byte();
}

void u::edit()
{
    base_edit();
    // Brings texts and emissivities up to date before the dialog receives this object; the second
    // compute applies what was chosen there.
    compute();
    if (quantity_window_maker* maker = window_maker()) maker->run_u_options_dialog(*this);
    compute();
}

void u::take_options(const std::array<bool, 4>& flags, const std::array<std::string, 4>& texts)
{
    for (std::size_t k = 0; k < 4; ++k) {
        compute_emissivity[k] = flags[k] ? 1 : 0;
        // The text of a computed surface is not looked at, so it cannot cause a message.
        if (flags[k]) continue;
        const auto number = platform::parse_double(platform::trim_blanks(texts[k]));
        // Zero is excluded because gap_conductance divides by the emissivity. A refused text does
        // not stop the loop, so the remaining surfaces are still taken.
        if (number && *number > 0 && *number <= 1) emissivity[k] = float(*number);
        else platform::message_box("Error in value for epsilon " + std::to_string(k + 1) + "!\nTry again.");
    }
}

} // namespace quantities
