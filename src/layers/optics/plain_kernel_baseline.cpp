// The plain calculation for baseline x86-64 (SSE2, two lanes), with SLEEF's SSE2 exp and sincos.
#include <emmintrin.h>
#include <sleef.h>

#include "layers/optics/plain_kernel_paths.h"

namespace layers::optics::detail::baseline {
namespace {

constexpr int lanes = 2;

void exp_neg(int n, const double* x, double* y)
{
    for (int i = 0; i < n; i += lanes)
        _mm_storeu_pd(y + i, Sleef_expd2_u10sse2(_mm_sub_pd(_mm_setzero_pd(), _mm_loadu_pd(x + i))));
}

// Lossless media have no damping: the exponential is left out where all lanes are undamped.
void cis_damped(int n, const double* mag, const double* phi, double* re, double* im)
{
    for (int i = 0; i < n; i += lanes) {
        const __m128d m = _mm_loadu_pd(mag + i);
        const bool undamped = _mm_movemask_pd(_mm_cmpeq_pd(m, _mm_setzero_pd())) == 0x3;
        const __m128d e = undamped ? _mm_set1_pd(1.0) : Sleef_expd2_u10sse2(_mm_sub_pd(_mm_setzero_pd(), m));
        const Sleef___m128d_2 sc = Sleef_sincosd2_u35sse2(_mm_loadu_pd(phi + i));
        _mm_storeu_pd(re + i, _mm_mul_pd(e, sc.y));
        _mm_storeu_pd(im + i, _mm_mul_pd(e, sc.x));
    }
}

#include "layers/optics/plain_kernel_impl.h"

} // namespace

bool plain_range(const kernel_view& st, double s2, std::int32_t first, std::int32_t last, double* ws,
                 const rt_arrays& out)
{
    return compute_range(st, s2, first, last, ws, out);
}

std::size_t workspace_doubles(const kernel_view& st)
{
    return workspace_size(st);
}

} // namespace layers::optics::detail::baseline
