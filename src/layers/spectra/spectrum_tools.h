// The analysis tools of simulated spectra on plain arrays: the FFT thickness estimate from interference
// fringes, the three-point smoothing of measured data and the resolution smoothing of simulated values.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace layers {

struct fft_settings
{
    float wavenumber_min = 500, wavenumber_max = 5000; ///< 1/cm
    float thickness_min = 5, thickness_max = 50;        ///< micrometres
    float index = 2;
    std::int32_t points = 2048; ///< N: 1024, 2048, 4096 or 8192
};

struct fft_result
{
    float thickness = 0; ///< micrometres
    float peak = 0;
    std::int32_t bin = 0; ///< the peak's position among the M = 4N powers
};

/// Whether the settings can be analysed: N one of the four lengths and a wavenumber range of positive width.
bool fft_settings_valid(const fft_settings& settings);
/// The thickness whose fringe period 1/(2 n d) gives the strongest power of the Hann-windowed, zero-padded
/// spectrum between the two thicknesses; the search ends at M/2 (the upper half mirrors the lower). The
/// measured spectrum is read at wavenumbers through `measured`. Settings that are not valid give nothing.
std::optional<fft_result> fft_thickness(const fft_settings& settings, const std::function<float(float)>& measured);

/// `repeat` passes of the three-point mean over y[lo..hi] (the ends averaged with their one neighbour);
/// nothing unless lo + 1 < hi lies inside y. `scratch` is reused.
void three_point_smoothing(std::span<float> y, std::int32_t lo, std::int32_t hi, std::int32_t repeat,
                           std::vector<float>& scratch);
/// The index range of x values [from, to] on a grid of n points over xmin .. xmax, each limited to the
/// grid; empty (lo >= hi) for a grid of no width.
void smoothing_range(float xmin, float xmax, std::int32_t n, float from, float to, std::int32_t& lo, std::int32_t& hi);

/// The half width k = 0.5 resolution n / (xmax - xmin) in points, to the nearest integer with halves to
/// even; 0 for a grid of no width.
std::int64_t resolution_half_width(float resolution, std::int32_t n, float xmin, float xmax);
/// Replaces each value by the mean of the 2k + 1 values around it, the ends padded with copies of the
/// end values; nothing when k <= 1. `scratch` (prefix sums, n + 1 values) is reused.
void resolution_smoothing(std::span<float> y, std::int64_t k, std::vector<double>& scratch);

} // namespace layers
