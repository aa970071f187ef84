// The virtual tower quantity.
#include "quantities/color/virtual_tower_object.h"

#include "quantities/base/quantity_spectra.h"
#include "quantities/color/tristimulus.h"

namespace quantities {

// Supplies the colours of a tower picture on demand. The window is made with a reference back to
// this quantity, and color_at_angle works out one angle per call, while edit and plot requests are
// passed on to the window. Without a window those requests do nothing and the colours use D65.
tvirtual_tower_object::tvirtual_tower_object() : integral_quantity("Virtual tower")
{
    if (quantity_window_maker* maker = window_maker()) tower = maker->make_tower_window(*this);
}

tvirtual_tower_object::~tvirtual_tower_object() = default;

void tvirtual_tower_object::edit()
{
    if (tower) tower->show_window();
}

void tvirtual_tower_object::lets_plot(platform::canvas& canvas, int left, int top, int right, int bottom)
{
    if (tower) tower->lets_plot(canvas, left, top, right, bottom);
}

bool tvirtual_tower_object::color_at_angle(float angle, rgb_color& color)
{
    quantity_spectrum* s = bound_spectrum();
    if (!s) return false;
    const std::int32_t illuminant = tower ? tower->illuminant() : 1;
    spectrum_reader reader;
    if (source == 1) {
        // Measured data is read as it stands, so the angle has no effect on this branch.
        reader = spectrum_reader::of(s->values(true));
    } else {
        const framework::Tgeneric_y_field& sim = s->values(false);
        // simulate_at_angle refuses a buffer of another length than the simulated grid, so the
        // size is matched on each call.
        at_angle_.resize(sim.y_values.size());
        if (!s->simulate_at_angle(angle, at_angle_)) return false;
        reader = {{sim.xmin, sim.xmax, at_angle_}, sim.spectral_unit};
    }
    color = xyz_to_rgb(normalised(tristimulus_sums(reader, illuminant, 0)));
    if (tower) tower->set_caption(s->caption());
    return true;
}

} // namespace quantities
