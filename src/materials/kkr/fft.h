// The in-place radix-2 complex fast Fourier transform on 32-bit float arrays, used by the
// Kramers-Kronig models and the thickness analysis of spectra.
#pragma once
#include <cstdint>
#include <span>

namespace materials {

/// Transforms the first n elements of re and im in place. n must be a power of two (1 included) and
/// both arrays must hold n elements: error 0 and the transform done; otherwise error 1 and the arrays
/// untouched. Forward: X(k) = Σ_j x(j)·exp(−2πi·jk/n), unscaled; inverse: x(j) = (1/n)·Σ_k X(k)·
/// exp(+2πi·jk/n). Arithmetic in extended precision, every stored value and twiddle a 32-bit float;
/// the twiddles come from a recurrence, one cosine and one sine per stage. Allocates nothing.
void fft(std::int32_t n, std::span<float> re, std::span<float> im, bool inverse, std::int32_t& error);

} // namespace materials
