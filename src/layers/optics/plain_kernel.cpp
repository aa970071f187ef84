// Dispatch of the plain calculation to the widest instruction set the processor offers.
#include "layers/optics/plain_kernel.h"

#include <cmath>
#include <cstring>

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
    // On the bits, so that the loop is plain integer arithmetic: an infinite or NaN value has all
    // exponent bits set, and adding one to its exponent carries into the sign bit.
    constexpr std::uint64_t exponent = 0x7ff0000000000000ULL, one = 0x0010000000000000ULL;
    std::uint64_t carries = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, a + i, sizeof bits);
        carries |= (bits & exponent) + one;
    }
    if (carries >> 63) throw platform::computation_error("Invalid floating point operation");
}

/// Points the view at the workspace's cache, and says whether it must be computed: unless the last
/// calculation had the same grid size, media ε, interfaces and angle.
void attach_cache(detail::kernel_view& v, const grid_stack& st, double s2, optics_workspace::eps_cache& c)
{
    const std::size_t eps_doubles = std::size_t(2 * v.media) * std::size_t(v.points);
    const std::int32_t incidence = st.layer(st.layer_count() - 1).medium, exit = st.layer(0).medium;
    const std::size_t pairs = std::size_t(2 * v.interfaces);
    bool same = c.valid && c.points == v.points && c.media == v.media && c.incidence == incidence &&
                c.exit == exit && c.pairs.size() == pairs && std::memcmp(&c.s2, &s2, sizeof s2) == 0;
    for (std::int32_t k = 0; same && k < v.interfaces; ++k)
        same = c.pairs[std::size_t(2 * k)] == v.pair_below[k] && c.pairs[std::size_t(2 * k + 1)] == v.pair_above[k];
    // The copy of ε still holds the grid's ε when nothing wrote to it since the last comparison.
    const bool untouched = c.grid == &st && c.eps_writes == st.eps_writes();
    same = same && (untouched || eps_doubles == 0 ||
                    std::memcmp(c.eps.data(), v.eps, eps_doubles * sizeof(double)) == 0);
    const std::size_t need = detail::cache_doubles(v);
    if (c.values.size() < need) c.values.resize(need);
    v.cache = c.values.data();
    v.fill_cache = !same;
    c.grid = &st;
    c.eps_writes = st.eps_writes();
    if (same) return;
    c.valid = false;
    c.eps.assign(v.eps, v.eps + eps_doubles);
    c.pairs.resize(pairs);
    for (std::int32_t k = 0; k < v.interfaces; ++k) {
        c.pairs[std::size_t(2 * k)] = v.pair_below[k];
        c.pairs[std::size_t(2 * k + 1)] = v.pair_above[k];
    }
    c.s2 = s2;
    c.points = v.points;
    c.media = v.media;
    c.incidence = incidence;
    c.exit = exit;
    c.valid = true; // the kernel computes it before anything else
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
    v.cache = nullptr;
    v.cache_stride = cache_stride(v.points);
    v.fill_cache = true;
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
    detail::kernel_view v = detail::view_of(stack);
    const double s = std::sin(angle * 3.14159265358979323846 / 180.0);
    attach_cache(v, stack, s * s, ws.cache);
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
