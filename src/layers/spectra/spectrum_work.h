// The arrays of one spectrum's recalculation, sized with its grid and reused, so that recalculating
// allocates nothing per wavenumber.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "framework/plot/record_text.h"
#include "layers/angles/angle_samples.h"
#include "platform/line_allocator.h"

namespace layers {

/// A sub-spectrum read at the spectrum's points, kept while neither the sub-spectrum nor the points
/// change: comparing the values is far cheaper than interpolating them again at every recalculation.
struct field_samples
{
    std::vector<float> at_point;
    std::vector<float> source;
    std::uint64_t grid = 0; ///< the grid generation of the points
    std::int32_t points = -1;
    float xmin = 0, xmax = 0;
    std::uint8_t unit = 0;
    bool valid = false;

    /// Brings at_point up to date with `lookup` (wavenumber -> value) when the field or the points (of
    /// grid generation `grid_generation`) differ from the last time. The values are compared as bits:
    /// the same bits give the same samples.
    template <class Field, class Lookup>
    void refresh(const Field& field, const std::vector<float>& wavenumbers, std::int32_t n,
                 std::uint64_t grid_generation, Lookup&& lookup)
    {
        const auto count = static_cast<std::size_t>(n);
        const bool same =
            valid && grid == grid_generation && points == n && field.xmin == xmin && field.xmax == xmax &&
            field.spectral_unit == unit && field.y_values.size() == source.size() &&
            (source.empty() ||
             std::memcmp(field.y_values.data(), source.data(), source.size() * sizeof(float)) == 0);
        if (same) return;
        xmin = field.xmin;
        xmax = field.xmax;
        unit = field.spectral_unit;
        source = field.y_values;
        grid = grid_generation;
        points = n;
        at_point.resize(count);
        valid = false; // a lookup that throws leaves the samples to be taken again
        for (std::size_t i = 0; i < count; ++i)
            at_point[i] = lookup(wavenumbers[i]);
        valid = true;
    }
};

/// Sums the terms of points first..last-1, given in point order, into their blocks' sums
/// (spectrum_work::term_block); `first` is the first point of a block, `last` the last point of one or
/// the spectrum's end.
class block_terms_writer
{
  public:
    block_terms_writer(float* blocks, std::int32_t last, std::int32_t block)
        : blocks_(blocks), last_(last), block_(block)
    {
    }
    void add(std::int32_t point, float term)
    {
        sum_ += term;
        if ((point + 1) % block_ == 0 || point + 1 == last_) {
            blocks_[point / block_] = sum_;
            sum_ = 0;
        }
    }

  private:
    float* blocks_;
    std::int32_t last_, block_;
    float sum_ = 0;
};

struct spectrum_work
{
    std::int32_t points = 0;
    std::vector<float> wavenumbers; ///< 1/cm per grid point
    std::vector<float> xvalues;     ///< x of each grid point in the spectrum's unit
    field_samples s_fraction;       ///< f at each point
    field_samples reference;        ///< REFERENCE at each point
    field_samples measured;         ///< the measured value at each point
    /// The grid the wavenumbers were computed for.
    float grid_xmin = 0, grid_xmax = 0;
    std::uint8_t grid_unit = 0;
    std::int32_t grid_points = -1;
    std::uint64_t grid_generation = 0; ///< counts the grids computed; the samples compare it
    std::vector<float> atr_re, atr_im; ///< the ATR element's ε per point (ATR spectra only)
    // The arrays that the ranges of a recalculation on a pool write, each its own part, begin on a
    // cache line: cuts at the start of an optics pass then fall on line starts.
    /// R and T of s and p of one calculation, and their weighted sums over the angle entries.
    platform::line_vector<double> rs, ts, rp, tp;
    platform::line_vector<float> sum_rs, sum_ts, sum_rp, sum_tp;
    platform::line_vector<float> values; ///< the simulated values before they are stored
    /// The deviation adds its terms, the weighted squared differences, in blocks of term_block
    /// points: each block's terms in point order, then the blocks' sums in order. A range of points
    /// that starts on a block sums its own blocks, and only those sums, a line for 16 blocks, pass to
    /// the thread that adds the deviation, whatever the number of threads.
    static constexpr std::int32_t term_block = 16;
    platform::line_vector<float> block_terms; ///< per block, the sum of its terms
    platform::line_vector<float> differences; ///< the differences before they are stored (ranges on a pool)
    std::vector<double> smoothing;            ///< the padded values of the resolution smoothing
    angle_samples angles;
    bool front_entries = false; ///< the angle list has entries at or below 90 degrees
    bool back_entries = false;  ///< and entries above 90 degrees
    /// The axis text the last recalculation stored, and what it was made from (-1 none yet): it is
    /// made again only when the spectrum type or the formula changed, or the text was edited since.
    std::int32_t plot_text_key = -1;
    framework::record_text plot_text;

    /// Sizes every array for n points; keeps the storage when it is large enough.
    void resize(std::int32_t n)
    {
        const auto s = static_cast<std::size_t>(n < 0 ? 0 : n);
        // Sized together, here only: a recalculation on the same grid leaves them as they stand.
        if (points == n && wavenumbers.size() == s && values.size() == s && rs.size() == s) return;
        points = n;
        for (auto* v : {&wavenumbers, &xvalues, &atr_re, &atr_im})
            v->resize(s);
        for (auto* v : {&sum_rs, &sum_ts, &sum_rp, &sum_tp, &values, &differences})
            v->resize(s);
        block_terms.resize((s + term_block - 1) / term_block);
        for (auto* v : {&rs, &ts, &rp, &tp})
            v->resize(s);
    }
};

} // namespace layers
