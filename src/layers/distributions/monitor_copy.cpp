/*
 * Keeps a private set of layer data and computes its reflectance at one wavenumber per call. take
 * loads the values, set_thickness may then change single layers, and reflectance rebuilds the grid
 * from them each time, so a changed thickness counts at the next call.
 */
#include "layers/distributions/monitor_copy.h"

#include "layers/rows/roughness_layer.h"
#include "layers/rows/simple_layer.h"

namespace layers {

void monitor_copy::take(const prepared_layer_list& front)
{
    elements_.resize(front.size());
    for (std::size_t k = 0; k < front.size(); ++k) {
        const simple_layer& l = *front[k].layer;
        element& e = elements_[k];
        // Starts from a fresh layer, so nothing from an earlier list survives in the reused
        // storage.
        e.g = optics::grid_layer{};
        e.g.thickness = l.thickness;
        e.g.coherent = l.coherent != 0;
        e.g.all_orders = l.all_orders != 0;
        for (std::size_t o = 0; o < 7; ++o)
            e.g.order_strengths[o] = l.order_strengths[o];
        e.eps_re = l.eps_re;
        e.eps_im = l.eps_im;
        e.rough = front[k].roughness != nullptr;
        if (e.rough) {
            e.factor_r = front[k].roughness->factor_r;
            e.factor_t = front[k].roughness->factor_t;
        }
    }
}

double monitor_copy::reflectance(double x, double angle, std::int32_t polarization)
{
    if (elements_.size() < 2) return 0;
    grid_.reset(1);
    grid_.wavenumbers()[0] = x;
    for (element& e : elements_) {
        // A local copy: the medium and roughness indices belong to this build of the grid and do
        // not reach the stored element.
        optics::grid_layer g = e.g;
        g.medium = g.medium_z = grid_.add_medium();
        grid_.eps_re(g.medium)[0] = e.eps_re;
        grid_.eps_im(g.medium)[0] = e.eps_im;
        if (e.rough) {
            g.roughness = grid_.add_roughness();
            grid_.factor_r(g.roughness)[0] = e.factor_r;
            grid_.factor_t(g.roughness)[0] = e.factor_t;
        }
        grid_.add_layer(g);
    }
    grid_.finish();
    double rs = 0, ts = 0, rp = 0, tp = 0;
    // Values other than 1 are computed as s.
    const std::uint8_t code = polarization == 1 ? 1 : 0;
    optics::plain_rt(grid_, angle, 0, 1, code, {&rs, &ts, &rp, &tp}, ws_);
    return code == 1 ? rp : rs;
}

} // namespace layers
