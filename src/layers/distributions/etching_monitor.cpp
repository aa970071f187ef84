/*
 * Adapts the growth monitor to etching: both functions walk inner_ from its last element to its
 * first, adding up the spans.
 */
#include "layers/distributions/etching_monitor.h"

#include <algorithm>

namespace layers {

Tkavo::Tkavo(platform::form* owner) : TVardon_time(owner)
{
    type_name = etching_monitor_type_name;
    set_caption("KAVO");
    plotpara.title.set("Reflectance vs. etching time");
    plotpara_backup = plotpara;
}

std::int32_t Tkavo::set_state(double t)
{
    double done = 0;
    std::int32_t current = -1;
    for (std::size_t k = inner_.size(); k-- > 0;) {
        // With a span of 10, per_unit 0.1 and full 1, t = 4 leaves (10 - 4) * 0.1 = 0.6 µm. Later
        // elements stay full. A negative t removes nothing and returns -1, as does a fully etched
        // stack.
        const inner_layer& l = inner_[k];
        double um = l.full;
        if (t >= 0 && current < 0) {
            if (through_before(done + l.span, t)) {
                um = 0;
                done += l.span;
            } else {
                um = std::clamp((done + l.span - t) * l.per_unit, 0.0, l.full);
                current = std::int32_t(k);
            }
        }
        copy_.set_thickness(l.element, um / 1e4);
    }
    return current;
}

void Tkavo::find_interfaces()
{
    interfaces_.clear();
    double total = 0;
    for (std::size_t k = inner_.size(); k-- > 0;) {
        total += inner_[k].span;
        interfaces_.push_back(total);
    }
}

} // namespace layers
