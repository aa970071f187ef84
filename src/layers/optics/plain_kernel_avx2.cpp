// The plain calculation for AVX2 and FMA processors (four lanes), with SLEEF's AVX2 exp and sincos.
// This file alone is compiled for that instruction set; it is called only after a processor check.
#include <immintrin.h>
#include <sleef.h>

#include "layers/optics/plain_kernel_paths.h"

namespace layers::optics::detail::avx2 {
namespace {

constexpr int lanes = 4;

void exp_neg(int n, const double* x, double* y)
{
    for (int i = 0; i < n; i += lanes)
        _mm256_storeu_pd(y + i,
                         Sleef_expd4_u10avx2(_mm256_sub_pd(_mm256_setzero_pd(), _mm256_loadu_pd(x + i))));
}

// Lossless media have no damping: the exponential is left out where all lanes are undamped.
void cis_damped(int n, const double* mag, const double* phi, double* re, double* im)
{
    for (int i = 0; i < n; i += lanes) {
        const __m256d m = _mm256_loadu_pd(mag + i);
        const bool undamped = _mm256_movemask_pd(_mm256_cmp_pd(m, _mm256_setzero_pd(), _CMP_EQ_OQ)) == 0xF;
        const __m256d e =
            undamped ? _mm256_set1_pd(1.0) : Sleef_expd4_u10avx2(_mm256_sub_pd(_mm256_setzero_pd(), m));
        const Sleef___m256d_2 sc = Sleef_sincosd4_u35avx2(_mm256_loadu_pd(phi + i));
        _mm256_storeu_pd(re + i, _mm256_mul_pd(e, sc.y));
        _mm256_storeu_pd(im + i, _mm256_mul_pd(e, sc.x));
    }
}

#include "layers/optics/plain_kernel_impl.h"

} // namespace

bool plain_range(const kernel_view& st, double s2, std::int32_t first, std::int32_t last, double* ws,
                 const rt_arrays& out)
{
    return compute_range(st, s2, first, last, ws, out);
}

} // namespace layers::optics::detail::avx2
