// The data of a complex field: real and imaginary parts at the points of an equidistant grid, the
// lookups by wavenumber that layers and mixtures call, and the column formats.
#pragma once
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "framework/text/spectral_units.h"
#include "platform/errors.h"
#include "platform/float32.h"

namespace framework {

/// Widths and decimals of the x, real-part and imaginary-part columns of the text exports; negative
/// decimals write the default real form.
struct complex_column_formats
{
    std::int32_t x_column_size = 10;
    std::int32_t x_column_decimals = 5;
    std::int32_t re_column_size = 10;
    std::int32_t re_column_decimals = 5;
    std::int32_t im_column_size = 10;
    std::int32_t im_column_decimals = 5;
    bool operator==(const complex_column_formats&) const = default;
};

class complex_field_data
{
  public:
    /// 20 points from 0 to 1, every value 1 + 0i.
    complex_field_data();

    std::int32_t no_points() const noexcept { return static_cast<std::int32_t>(re_values_.size()); }

    /// Resizes both arrays to n (0 or more). Values keep their indices, new points are 0; nothing is
    /// resampled. The only operation that moves the arrays' storage (see the note on the arrays).
    void change_no_points(std::int32_t n);

    /// x of point i: xmin + ((xmax - xmin) / (n - 1)) i in extended precision, as a 32-bit float. An
    /// index outside 0 .. n - 1 throws std::out_of_range; a grid of one point has no spacing
    /// (computation_error).
    float xval(std::int32_t i) const;
    float real_val(std::int32_t i) const { return re_values_.at(static_cast<std::size_t>(i)); }
    float imag_val(std::int32_t i) const { return im_values_.at(static_cast<std::size_t>(i)); }

    /// The values may be rewritten in place; their number changes only through change_no_points.
    std::span<float> re_values() noexcept { return re_values_; }
    std::span<float> im_values() noexcept { return im_values_; }
    std::span<const float> re_values() const noexcept { return re_values_; }
    std::span<const float> im_values() const noexcept { return im_values_; }

    // The grid is counted in the spectral unit of the window that holds the data (its `spectral_unit`),
    // which the lookups take as their first argument.

    /// A wavenumber (1/cm) in the grid's unit: 1e7/w (nm), w/8065.452 (eV), 1e4/w (micron),
    /// w·0.02997925 (THz), w itself for 1/cm and no unit. A zero wavelength or a result beyond the
    /// float range throws computation_error.
    static float x_from_wavenumber(spectral_unit unit, float wavenumber);

    /// The wavenumber (1/cm) of point i: 1e7/x (nm), x·8065 (eV), 1e4/x (micron), x/0.02998 (THz).
    float wavenumber_from_point(spectral_unit unit, std::int32_t i) const;

    /// The value at a wavenumber (1/cm), linear between grid points. The position
    /// a = (x - xmin) / (xmax - xmin) (n - 1) is rounded to a 32-bit float and truncated towards zero,
    /// so positions less than one step before the first point extrapolate the first interval and
    /// positions further out, or beyond the last point, give the end values. Allocates nothing.
    /// A grid without extent (xmin = xmax) or without points throws computation_error.
    void interpol(spectral_unit unit, float& re, float& im, float wavenumber) const;

    float xmin = 0.0f;
    float xmax = 1.0f;
    complex_column_formats formats;

  private:
    // While a fit runs, the fit thread rewrites a material's values in place through re_values() and
    // im_values() while the GUI thread may paint them. The storage of the two arrays must therefore
    // stay where it is during a recalculation: only change_no_points resizes them, and it is called
    // only on range changes, which the main window refuses while a fit runs. Nothing else may assign,
    // swap or reallocate these vectors.
    std::vector<float> re_values_;
    std::vector<float> im_values_;
};

namespace complex_field_detail {
[[noreturn]] void throw_fault(const char* what);
} // namespace complex_field_detail

inline float complex_field_data::x_from_wavenumber(spectral_unit unit, float wavenumber)
{
    return framework::x_from_wavenumber(unit, wavenumber);
}

inline void complex_field_data::interpol(spectral_unit unit, float& re, float& im, float wavenumber) const
{
    const std::size_t n = re_values_.size();
    if (n == 0) complex_field_detail::throw_fault("Empty complex field");
    const long double extent = static_cast<long double>(xmax) - xmin;
    if (extent == 0) complex_field_detail::throw_fault("Floating point division by zero");
    const long double x = x_from_wavenumber(unit, wavenumber);
    const long double last = static_cast<long double>(n - 1);
    const long double position = (x - xmin) / extent * last;
    if (std::isnan(position)) complex_field_detail::throw_fault("Invalid floating point operation");
    // Far outside the grid the position would not fit the 32-bit float it is stored in; the result
    // there is an end value anyway.
    if (position <= -1) {
        re = re_values_.front();
        im = im_values_.front();
        return;
    }
    if (position >= last) {
        re = re_values_.back();
        im = im_values_.back();
        return;
    }
    const float a = static_cast<float>(position);
    const auto k = static_cast<std::int64_t>(a); // truncation towards zero, not the floor
    if (k < 0) {
        re = re_values_.front();
        im = im_values_.front();
        return;
    }
    const auto i = static_cast<std::size_t>(k);
    if (i >= n - 1) {
        re = re_values_.back();
        im = im_values_.back();
        return;
    }
    const long double f = static_cast<long double>(a) - static_cast<long double>(k);
    const long double r0 = re_values_[i], i0 = im_values_[i];
    re = platform::to_float32(r0 + f * (re_values_[i + 1] - r0));
    im = platform::to_float32(i0 + f * (im_values_[i + 1] - i0));
}

} // namespace framework
