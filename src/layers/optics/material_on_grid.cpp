// The interpolation of a tabulated material over many wavenumbers.
#include "layers/optics/material_on_grid.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <typeinfo>

#include "framework/complex_field/complex_field_data.h"
#include "materials/core/dielectric_function.h"
#include "materials/list/vacuum.h"
#include "materials/model/df_model.h"
#include "platform/float32.h"

namespace layers::optics {
namespace {

/// As the checked conversion of interpol; a finite value between two table values always fits.
inline float stored(double v)
{
    return std::isfinite(v) ? static_cast<float>(v) : platform::to_float32(v);
}

/// The fraction of a point outside the table, which takes an end value.
constexpr double outside = -2.0;

} // namespace

bool material_on_grid::tabulated(const materials::TDielectric_function& m)
{
    const std::type_info& t = typeid(m);
    return t == typeid(materials::TDielectric_function) || t == typeid(materials::Tvacuum) ||
           t == typeid(materials::Tdf_model);
}

std::uint64_t material_on_grid::new_grid_number()
{
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

bool material_on_grid::positions_valid(const materials::TDielectric_function& m, const double* w,
                                       std::int32_t n, std::uint64_t grid) const
{
    if (&m != material_ || std::int32_t(m.spectral_unit) != unit_ || m.data.no_points() != points_ ||
        m.data.xmin != xmin_ || m.data.xmax != xmax_ || std::int32_t(wavenumbers_.size()) != n)
        return false;
    if (grid != 0 && grid == grid_) return true;
    return n == 0 || std::memcmp(wavenumbers_.data(), w, std::size_t(n) * sizeof(double)) == 0;
}

bool material_on_grid::same_table(const materials::TDielectric_function& m) const
{
    if (!values_valid_) return false;
    // Only the table values that the kept positions read, bit for bit.
    const std::size_t lo = std::size_t(used_first_), used = std::size_t(used_last_ - used_first_ + 1);
    const std::size_t bytes = used * sizeof(float);
    const unsigned char* table = kept_.data() + 2 * wavenumbers_.size() * sizeof(double);
    const float* r = m.data.re_values().data() + lo;
    const float* v = m.data.im_values().data() + lo;
    if (used <= 4) { // mostly one or two values: no call
        std::uint32_t a[8], b[8];
        std::memcpy(a, table, 2 * bytes);
        std::memcpy(b, r, bytes);
        std::memcpy(b + used, v, bytes);
        std::uint32_t differ = 0;
        for (std::size_t k = 0; k < 2 * used; ++k)
            differ |= a[k] ^ b[k];
        return differ == 0;
    }
    return std::memcmp(table, r, bytes) == 0 && std::memcmp(table + bytes, v, bytes) == 0;
}

bool material_on_grid::kept(const materials::TDielectric_function& m, const double* w, std::int32_t n,
                            std::uint64_t grid) const
{
    return values_valid_ && positions_valid(m, w, n, grid) && same_table(m);
}

void material_on_grid::prefetch(const materials::TDielectric_function& m, bool table) const
{
    if (!table) {
        __builtin_prefetch(&m);
        __builtin_prefetch(&m.spectral_unit);
        __builtin_prefetch(&m.data);
        __builtin_prefetch(kept_.data());
        if (!values_valid_) __builtin_prefetch(places_.data());
        return;
    }
    if (&m != material_ || m.data.no_points() != points_) return;
    const float* r = m.data.re_values().data();
    const float* v = m.data.im_values().data();
    if (values_valid_) { // what same_table compares
        __builtin_prefetch(r + used_first_);
        __builtin_prefetch(v + used_first_);
        return;
    }
    if (places_.size() > 4) return;
    for (const table_place& p : places_) {
        __builtin_prefetch(r + p.index);
        __builtin_prefetch(r + p.next);
        __builtin_prefetch(v + p.index);
        __builtin_prefetch(v + p.next);
    }
}

void material_on_grid::evaluate(materials::TDielectric_function& m, const double* w, std::int32_t n,
                                double* re, double* im, std::uint64_t grid)
{
    const std::int32_t points = m.data.no_points();
    const long double extent = static_cast<long double>(m.data.xmax) - m.data.xmin;
    if (points == 0 || extent == 0) {
        float a = 0, b = 0;
        m.interpol(a, b, float(w[0])); // throws the material's own error
        return;
    }
    if (!positions_valid(m, w, n, grid)) {
        material_ = &m;
        grid_ = grid;
        values_valid_ = false;
        unit_ = std::int32_t(m.spectral_unit);
        points_ = points;
        xmin_ = m.data.xmin;
        xmax_ = m.data.xmax;
        wavenumbers_.assign(w, w + n);
        places_.resize(std::size_t(n));
        // The steps of complex_field_data::interpol up to the interval and its fraction.
        const long double last = static_cast<long double>(points - 1);
        for (std::int32_t i = 0; i < n; ++i) {
            const long double x =
                framework::complex_field_data::x_from_wavenumber(m.spectral_unit, float(w[i]));
            const long double position = (x - m.data.xmin) / extent * last;
            if (std::isnan(position)) {
                material_ = nullptr;
                float a = 0, b = 0;
                m.interpol(a, b, float(w[i]));
                return;
            }
            std::int32_t k = -1;
            float a = 0;
            if (position <= -1)
                k = -1;
            else if (position >= last)
                k = -2;
            else {
                a = static_cast<float>(position);
                const auto t = static_cast<std::int64_t>(a);
                k = t < 0 ? -1 : (t >= points - 1 ? -2 : std::int32_t(t));
            }
            const std::int32_t e = k == -1 ? 0 : points - 1; // the end value of a point outside
            table_place& p = places_[std::size_t(i)];
            p.index = k < 0 ? e : k;
            p.next = k < 0 ? e : k + 1;
            // Exact; less than one step before the first point the fraction is negative and the first
            // interval is extrapolated.
            p.fraction = k < 0 ? outside : double(a) - double(k);
        }
        used_first_ = points;
        used_last_ = -1;
        for (const table_place& p : places_) {
            used_first_ = std::min(used_first_, p.index);
            used_last_ = std::max(used_last_, p.next);
        }
    }
    const auto r = m.data.re_values();
    const auto v = m.data.im_values();
    const std::size_t bytes = std::size_t(n) * sizeof(double);
    if (same_table(m)) {
        if (n > 0) {
            std::memcpy(re, kept_.data(), bytes);
            std::memcpy(im, kept_.data() + bytes, bytes);
        }
        return;
    }
    values_valid_ = false;
    interpolate(r.data(), v.data(), n, re, im);
    // Kept only where comparing the table values read costs less than interpolating again: not where
    // a few points read from far apart in a long table.
    const std::int64_t used = std::int64_t(used_last_) - used_first_ + 1;
    if (used < 1 || used > 4 * std::int64_t(n)) return;
    const std::size_t table_bytes = std::size_t(used) * sizeof(float);
    kept_.resize(2 * bytes + 2 * table_bytes);
    if (n > 0) {
        std::memcpy(kept_.data(), re, bytes);
        std::memcpy(kept_.data() + bytes, im, bytes);
    }
    std::memcpy(kept_.data() + 2 * bytes, r.data() + used_first_, table_bytes);
    std::memcpy(kept_.data() + 2 * bytes + table_bytes, v.data() + used_first_, table_bytes);
    values_valid_ = true;
}

void material_on_grid::interpolate(const float* r, const float* v, std::int32_t n, double* re, double* im) const
{
    // No branch per point: a point outside the table takes its end value as it is, the others the
    // interpolation; the finite check once at the end.
    bool finite = true;
    for (std::int32_t i = 0; i < n; ++i) {
        const table_place& p = places_[std::size_t(i)];
        const std::size_t k = std::size_t(p.index), k1 = std::size_t(p.next);
        const double f = p.fraction;
        const double r0 = r[k], i0 = v[k];
        const double a = r0 + f * (double(r[k1]) - r0), b = i0 + f * (double(v[k1]) - i0);
        finite &= std::isfinite(a) & std::isfinite(b);
        re[i] = f == outside ? r0 : static_cast<float>(a);
        im[i] = f == outside ? i0 : static_cast<float>(b);
    }
    if (finite) return;
    for (std::int32_t i = 0; i < n; ++i) {
        const std::size_t k = std::size_t(places_[std::size_t(i)].index);
        const double f = places_[std::size_t(i)].fraction;
        if (f == outside) {
            re[i] = r[k];
            im[i] = v[k];
            continue;
        }
        // In double: the fraction and the difference of two table values are exact, and the rounding
        // to float hides the shorter product.
        const double r0 = r[k], i0 = v[k];
        re[i] = stored(r0 + f * (double(r[k + 1]) - r0));
        im[i] = stored(i0 + f * (double(v[k + 1]) - i0));
    }
}

} // namespace layers::optics
