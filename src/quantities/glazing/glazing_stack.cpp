// The glazing's own preparation, the pane isolation, the optics at normal incidence and the EN 673
// thermal relations.
#include "quantities/glazing/glazing_stack.h"

#include <cmath>
#include <utility>

#include "framework/text/number_text.h"
#include "layers/optics/stack_optics_handle.h"
#include "layers/rows/simple_layer.h"
#include "layers/stack/layer_controller.h"
#include "materials/core/dielectric_function.h"
#include "quantities/base/checked_math.h"

namespace quantities {

namespace {
// Lets a glazing quantity cut up a layer stack and still give its owner back the original list.
// The constructor swaps a second list into the stack, prepare fills it, the remove functions strip
// it down to one pane, and rt computes whatever is left; the destructor swaps the lists back.
// Element 0 is the medium on the room side and the last element the one outside, so work from the
// outer end is done between two flips. The EN 673 functions for emissivity and gap conductance use
// none of this state.
constexpr float en673_micrometres[30] = {5.5f,  6.7f,  7.4f,  8.1f,  8.6f,  9.2f,  9.7f,  10.2f, 10.7f, 11.3f,
                                         11.8f, 12.4f, 12.9f, 13.5f, 14.2f, 14.8f, 15.6f, 16.3f, 17.2f, 18.1f,
                                         19.2f, 20.3f, 21.7f, 23.3f, 25.2f, 27.7f, 30.9f, 35.7f, 43.9f, 50.0f};

struct wavenumber_table
{
    float values[30];
    constexpr wavenumber_table() : values{}
    {
        // A wavenumber in 1/cm is 10000 over the wavelength in micrometres: 50 gives 200, 5.5
        // gives about 1818.
        for (int i = 0; i < 30; ++i) values[i] = 10000.0f / en673_micrometres[i];
    }
};
constexpr wavenumber_table en673_table;

bool incoherent(const layers::prepared_layer& e)
{
    // An entry without a layer counts as not incoherent; the null test has to come first.
    return e.layer && e.layer->coherent == 0;
}
} // namespace

const float en673_wavenumbers[30] = {
    en673_table.values[0],  en673_table.values[1],  en673_table.values[2],  en673_table.values[3],
    en673_table.values[4],  en673_table.values[5],  en673_table.values[6],  en673_table.values[7],
    en673_table.values[8],  en673_table.values[9],  en673_table.values[10], en673_table.values[11],
    en673_table.values[12], en673_table.values[13], en673_table.values[14], en673_table.values[15],
    en673_table.values[16], en673_table.values[17], en673_table.values[18], en673_table.values[19],
    en673_table.values[20], en673_table.values[21], en673_table.values[22], en673_table.values[23],
    en673_table.values[24], en673_table.values[25], en673_table.values[26], en673_table.values[27],
    en673_table.values[28], en673_table.values[29]};

float en673_emissivity_ratio(float e)
{
    static constexpr float es[11] = {0.03f, 0.05f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.89f};
    static constexpr float rs[11] = {1.22f, 1.18f, 1.14f, 1.10f, 1.06f, 1.03f, 1.00f, 0.98f, 0.96f, 0.95f, 0.94f};
    // Beyond either end the outermost segment continues with its own slope: 0.01 gives 1.22 + 0.02
    // * 2 = 1.26.
    if (e < es[0]) return 1.22f + (0.03f - e) * 0.04f / 0.02f;
    if (e >= es[10]) return 0.94f - (e - 0.89f) * 0.01f / 0.09f;
    int k = 0;
    while (!(e < es[k + 1])) ++k;
    // Linear between the two neighbours: e = 0.15 lies in segment k = 2 and gives 1.14 - 0.05 *
    // 0.04 / 0.1 = 1.12.
    return rs[k] - (e - es[k]) * (rs[k] - rs[k + 1]) / (es[k + 1] - es[k]);
}

double gap_conductance(const gas_gap& gap, double dT, double e1, double e2, double t_inside, double t_outside)
{
    const double tm = (t_inside + t_outside) / 2;
    const double s = gap.width;
    // The absolute value makes the result independent of which side is warmer.
    const double gr = divide(9.81L * s * s * s * std::fabs(dT) * gap.density * gap.density,
                             static_cast<long double>(tm) * gap.viscosity * gap.viscosity);
    const double grpr = divide(static_cast<long double>(gr) * gap.viscosity * gap.specific_heat, gap.conductivity);
    // Without a temperature difference the product is 0, whose logarithm does not exist; the gap
    // then only conducts. The exponential is 0.035 * grpr^0.38.
    double nu = grpr == 0 ? 1.0 : 0.035 * std::exp(0.38 * checked_log(grpr));
    // The floor of 1 is pure conduction; it applies up to a product of about 6800.
    if (nu < 1) nu = 1;
    const double hg = divide(static_cast<long double>(nu) * gap.conductivity, s);
    const double sum = t_inside + t_outside;
    // sum^3 / 8 is the cube of the mean temperature, and 2.268e-7 is four times the
    // Stefan-Boltzmann constant. For 290.5 K, 275.5 K and two emissivities of 0.837 this gives
    // about 3.7 W/(m^2 K).
    const double hr = 2.268e-7 * sum * sum * sum / 8 / (divide(1, e1) + divide(1, e2) - 1.0);
    return hg + hr;
}

glazing_stack::glazing_stack(layers::Tlayer_controller& stack, layers::prepared_layer_list& own)
    : stack_(stack), own_(own), back_side_(stack.back_side), calc_mode_(stack.calc_mode),
      var_thick_count_(stack.var_thick_count)
{
    std::swap(stack_.prepared_list, own_);
}

glazing_stack::~glazing_stack()
{
    // Runs on every way out, also when a division in the caller raises an error, so the stack is
    // never left with the trimmed list.
    std::swap(stack_.prepared_list, own_);
    stack_.back_side = back_side_;
    stack_.calc_mode = calc_mode_;
    stack_.var_thick_count = var_thick_count_;
}

bool glazing_stack::prepare()
{
    // Each call starts again from the whole stack, which is how a caller undoes earlier removals.
    stack_.back_side = 0;
    return stack_.prepare_layer_list(0) && stack_.prepared_list.size() >= 2;
}

void glazing_stack::flip()
{
    stack_.flip_simple_layer_stack();
}

void glazing_stack::remove_after_first(std::int32_t target, std::int32_t already)
{
    auto& list = stack_.prepared_list;
    std::int32_t count = already;
    while (count < target && list.size() > 2) {
        // Counted before the erase, while the entry still exists. The loop ends right behind the
        // last counted layer, so coherent coatings on the facing side of the next pane stay.
        if (incoherent(list[1])) ++count;
        list.erase(list.begin() + 1);
    }
}

void glazing_stack::remove_from_outside(std::int32_t target, std::int32_t already)
{
    flip();
    remove_after_first(target, already);
    flip();
}

std::int32_t glazing_stack::incoherent_between_media() const
{
    const auto& list = stack_.prepared_list;
    std::int32_t n = 0;
    // Written as i + 1 < size because size - 1 would wrap around for an empty list.
    for (std::size_t i = 1; i + 1 < list.size(); ++i) n += incoherent(list[i]);
    return n;
}

std::int32_t glazing_stack::incoherent_in_list() const
{
    std::int32_t n = 0;
    for (const auto& e : stack_.prepared_list) n += incoherent(e);
    return n;
}

bool glazing_stack::rt(const float* wavenumbers, std::int32_t n, double* r, double* t)
{
    layers::optics::grid_request request;
    request.wavenumbers = wavenumbers;
    request.first = 0;
    request.last = n;
    request.angle = 0;
    request.polarization_code = 0;
    // The scratch arrays hold max_table_points values, so n must not exceed that.
    const layers::optics::rt_arrays out{r, t, p_scratch_.data(), q_scratch_.data()};
    return stack_.basic_multilayer_grid(request, out);
}

bool glazing_stack::r_room(const float* wavenumbers, std::int32_t n, double* r)
{
    flip();
    const bool ok = rt(wavenumbers, n, r, t_scratch_.data());
    // Flipped back even after a failure, so the caller finds the list in the orientation it had.
    flip();
    return ok;
}

float glazing_stack::surface_emissivity()
{
    // A failure gives emissivity 0, which gap_conductance refuses with an error when it divides by
    // it.
    if (!rt(en673_wavenumbers, 30, ir_r_.data(), ir_t_.data())) return 0;
    float sum = 0;
    for (double r : ir_r_) sum += float(r);
    // Transmittance is left out, so the pane counts as opaque here. A mean R of 0.9 gives e = 0.1,
    // and with the ratio 1.14 the result is 0.114.
    const float e = 1 - sum / 30;
    return stored(static_cast<long double>(e) * en673_emissivity_ratio(e));
}

glazing_structure glazing_stack::scan(std::array<std::string, 5>* texts)
{
    glazing_structure g;
    flip();
    const auto& list = stack_.prepared_list;
    for (std::size_t i = 1; i + 1 < list.size(); ++i) {
        if (!incoherent(list[i])) continue;
        const layers::simple_layer& l = *list[i].layer;
        const std::int32_t k = ++g.incoherent;
        // Further layers are still counted, so the caller can report the structure, but there is
        // no place to record them.
        if (k > 5) continue;
        // The thickness is in cm: 0.4 becomes 0.004 m here and 4 mm in the text below.
        const double metres = double(l.thickness) * 0.01;
        if (!l.df) g.complete = false;
        // Odd numbers are panes and even ones gaps: k = 1, 3, 5 fill panes 0, 1, 2, and k = 2, 4
        // fill gaps 0, 1.
        if (k % 2 == 1) {
            g.pane_thickness[std::size_t(k / 2)] = metres;
        } else if (l.df) {
            gas_gap& gap = g.gaps[std::size_t(k / 2 - 1)];
            gap.width = metres;
            gap.conductivity = l.df->thermal_conductivity;
            gap.specific_heat = l.df->specific_heat;
            gap.density = l.df->density;
            gap.viscosity = l.df->dynamic_viscosity;
        }
        if (texts) {
            // Panes 1 to 3 first, then gaps 1 and 2.
            const std::size_t slot = k % 2 == 1 ? std::size_t(k / 2) : std::size_t(3 + k / 2 - 1);
            (*texts)[slot] = (l.df ? l.df->caption() : std::string()) + "  (" +
                             framework::real_to_string(l.thickness * 10, 3, 1) + " mm)";
        }
    }
    flip();
    return g;
}

} // namespace quantities
