// The arrays of one spectrum's recalculation, sized with its grid and reused, so that recalculating
// allocates nothing per wavenumber.
#pragma once
#include <cstdint>
#include <vector>

#include "layers/angles/angle_samples.h"

namespace layers {

struct spectrum_work
{
    std::int32_t points = 0;
    std::vector<float> wavenumbers; ///< 1/cm per grid point
    std::vector<float> s_fraction;  ///< f at each point
    std::vector<float> reference;   ///< REFERENCE at each point
    std::vector<float> atr_re, atr_im; ///< the ATR element's ε per point
    /// R and T of s and p of one calculation, and their weighted sums over the angle entries.
    std::vector<double> rs, ts, rp, tp;
    std::vector<float> sum_rs, sum_ts, sum_rp, sum_tp;
    std::vector<float> values; ///< the simulated values before they are stored
    std::vector<float> terms;  ///< the weighted squared differences
    std::vector<double> smoothing;///< the padded values of the resolution smoothing
    angle_samples angles;
    bool front_entries = false; ///< the angle list has entries at or below 90 degrees
    bool back_entries = false;  ///< and entries above 90 degrees

    /// Sizes every array for n points; keeps the storage when it is large enough.
    void resize(std::int32_t n)
    {
        points = n;
        const auto s = static_cast<std::size_t>(n < 0 ? 0 : n);
        for (auto* v : {&wavenumbers, &s_fraction, &reference, &atr_re, &atr_im, &sum_rs, &sum_ts, &sum_rp, &sum_tp,
                        &values, &terms})
            v->resize(s);
        for (auto* v : {&rs, &ts, &rp, &tp}) v->resize(s);
    }
};

} // namespace layers
