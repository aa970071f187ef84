// Dispatch of the plain calculation to the widest instruction set the processor offers.
#include "layers/optics/plain_kernel.h"

#include <cmath>

#include "layers/optics/plain_kernel_paths.h"
#include "platform/errors.h"

namespace layers::optics {
namespace {

bool has_avx2()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

void check_finite(const double* a, std::int32_t n)
{
    if (!a) return;
    for (std::int32_t i = 0; i < n; ++i)
        if (!std::isfinite(a[i])) throw platform::computation_error("Invalid floating point operation");
}

} // namespace

detail::kernel_view detail::view_of(const grid_stack& st)
{
    detail::kernel_view v{};
    v.points = st.points();
    v.media = st.media();
    v.slots = st.phase_slots();
    v.layers = st.layer_count();
    v.position_count = std::int32_t(st.incoherent_positions().size());
    v.wavenumber = st.wavenumbers();
    v.eps = st.media() ? st.eps_re(0) : nullptr;
    v.rough = st.roughness_pairs() ? st.factor_r(0) : nullptr;
    v.layer = st.layer_count() ? &st.layer(0) : nullptr;
    v.slot_layer = st.slot_layers();
    v.positions = st.incoherent_positions().data();
    v.interfaces = st.interfaces();
    v.pair_below = st.pair_below();
    v.pair_above = st.pair_above();
    return v;
}

bool wide_path_active()
{
    static const bool wide = has_avx2();
    return wide;
}

void plain_rt(const grid_stack& stack, double angle, std::int32_t first, std::int32_t last, std::uint8_t code,
              const rt_arrays& out, optics_workspace& ws)
{
    if (first < 0) first = 0;
    if (last > stack.points()) last = stack.points();
    if (first >= last || stack.layer_count() < 2) return;
    const detail::kernel_view v = detail::view_of(stack);
    const double s = std::sin(angle * 3.14159265358979323846 / 180.0);
    double* work = ws.doubles(detail::baseline::workspace_doubles(v));
    const rt_arrays wanted{needs_s(code) ? out.r_s : nullptr, needs_s(code) ? out.t_s : nullptr,
                           needs_p(code) ? out.r_p : nullptr, needs_p(code) ? out.t_p : nullptr};
    const bool p_fault = wide_path_active()
                             ? detail::avx2::plain_range(v, s * s, first, last, work, wanted)
                             : detail::baseline::plain_range(v, s * s, first, last, work, wanted);
    if (p_fault && needs_p(code)) throw platform::computation_error("Floating point division by zero");
    const std::int32_t n = last - first;
    check_finite(wanted.r_s, n);
    check_finite(wanted.t_s, n);
    check_finite(wanted.r_p, n);
    check_finite(wanted.t_p, n);
}

} // namespace layers::optics
