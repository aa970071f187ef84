// Grid, resizing and point lookups of the complex field's data.
#include "framework/complex_field/complex_field_data.h"

#include <stdexcept>
#include <string>

namespace framework {

namespace complex_field_detail {
void throw_fault(const char* what)
{
    throw platform::computation_error(what);
}
} // namespace complex_field_detail

complex_field_data::complex_field_data() : re_values_(20, 1.0f), im_values_(20, 0.0f) {}

// Both arrays are resized together, so the length of re_values_ stands for both. An unchanged n
// returns before the vectors are touched.
void complex_field_data::change_no_points(std::int32_t n)
{
    if (n < 0) throw std::invalid_argument("negative number of points: " + std::to_string(n));
    const auto size = static_cast<std::size_t>(n);
    if (size == re_values_.size()) return;
    re_values_.resize(size, 0.0f);
    im_values_.resize(size, 0.0f);
}

// The index is tested before the spacing, so index 0 of a one-point grid passes the first test and
// fails at the second. On the initial grid the step is 1/19, and point 19 lies at 1.
float complex_field_data::xval(std::int32_t i) const
{
    const std::int32_t n = no_points();
    if (i < 0 || i >= n) throw std::out_of_range("point index " + std::to_string(i) + " outside the grid");
    if (n < 2) complex_field_detail::throw_fault("Floating point division by zero");
    const long double step = (static_cast<long double>(xmax) - xmin) / (n - 1);
    return platform::to_float32(xmin + step * i);
}

float complex_field_data::wavenumber_from_point(spectral_unit unit, std::int32_t i) const
{
    return to_wavenumber(unit, xval(i));
}

} // namespace framework
