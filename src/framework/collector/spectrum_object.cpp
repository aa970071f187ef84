/*
 * Holds a spectrum as equidistant values from xmin to xmax in its own unit, stores it as a binary
 * record and resamples it onto other grids. store_config and load_config must treat the fields in
 * the same order; the name format follows the write version in one and the read version in the
 * other. For resampling, each grid position is turned into a wavenumber, which interpol converts
 * to the record's own unit, so source and target may use different units.
 */
#include "framework/collector/spectrum_object.h"

#include <cmath>

#include "framework/objects/stream_strings.h"
#include "framework/objects/stream_version.h"
#include "framework/text/stream_strings.h"
#include "platform/errors.h"
#include "platform/float32.h"

namespace framework {

namespace {

constexpr std::size_t old_name_field = 51;

void write_name(platform::config_stream& stream, const std::string& text)
{
    // A 32-bit 2.13 lies above the decimal 2.13: from that version on the names are chunked.
    if (version_at_most(write_version, 2.13L))
        write_short_string(stream, text, old_name_field);
    else
        write_long_string(text, stream);
}

std::string read_name(platform::config_stream& stream)
{
    if (version_at_most(read_version, 2.13L)) return read_short_string(stream, old_name_field);
    return read_long_string(stream);
}

} // namespace

void Tspectrum_object::set_no_points(std::int32_t n)
{
    if (n == no_points) return;
    // A negative n empties the spectrum. Count and vector change together because store_config
    // writes the count and then every value, and a reader relies on the two agreeing.
    no_points = std::max(n, 0);
    values.resize(static_cast<std::size_t>(no_points), 0.0f);
}

void Tspectrum_object::store_config(platform::config_stream& stream) const
{
    stream.write_int32(no_points);
    write_name(stream, name);
    write_name(stream, file_name);
    stream.write_byte(unit);
    stream.write_float32(xmin);
    stream.write_float32(xmax);
    for (const float v : values)
        stream.write_float32(v);
    stream.write_int16(colour);
    stream.write_int16(line_type);
    stream.write_float32(parameter);
    stream.write_byte(active ? 1 : 0);
    write_section_end(stream);
}

void Tspectrum_object::load_config(platform::config_stream& stream)
{
    const std::int32_t n = stream.read_int32();
    std::string new_name = read_name(stream);
    std::string new_file = read_name(stream);
    const spectral_unit new_unit = stream.read_byte();
    const float lo = stream.read_float32();
    const float hi = stream.read_float32();
    // Each value takes 4 bytes, so with 400 bytes left a count of up to 100 is accepted. Testing
    // before the vector is created keeps a damaged count from requesting a huge allocation.
    if (n < 0 || static_cast<std::size_t>(n) > stream.remaining() / 4)
        throw platform::stream_error("Error: the number of points of spectrum " + new_name + " is not valid!");
    std::vector<float> v(static_cast<std::size_t>(n));
    for (auto& x : v)
        x = stream.read_float32();
    const std::int16_t c = stream.read_int16();
    const std::int16_t t = stream.read_int16();
    const float p = stream.read_float32();
    const bool a = stream.read_byte() != 0;
    read_section_end(stream);
    // The members are set only after the section end has been read, so a throw from any earlier
    // read leaves the object as it was.
    no_points = n;
    name = std::move(new_name);
    file_name = std::move(new_file);
    unit = new_unit;
    xmin = lo;
    xmax = hi;
    values = std::move(v);
    colour = c;
    line_type = t;
    parameter = p;
    active = a;
}

float Tspectrum_object::wavenumber_from_unit(spectral_unit u, float x)
{
    return to_wavenumber(u, x);
}

float Tspectrum_object::x_from_wavenumber(float w) const
{
    // The qualification is needed: inside the class the member of the same name hides the free
    // function.
    return framework::x_from_wavenumber(unit, w);
}

float Tspectrum_object::interpol(float w) const
{
    // Without two points and an extent there is no grid to interpolate on.
    if (no_points < 2 || values.size() != static_cast<std::size_t>(no_points) || xmin == xmax) return 0;
    // p is the position counted in grid steps. With 5 points from 1000 to 1400, x = 1150 gives 150
    // / 400 * 4 = 1.5, halfway between values[1] and values[2]. The signed extent makes this work
    // for xmin above xmax as well.
    const float x = x_from_wavenumber(w);
    const float p = platform::to_float32((static_cast<long double>(x) - xmin) / (static_cast<long double>(xmax) - xmin) *
                                         (no_points - 1));
    // The integer part is truncated toward zero: positions between -1 and 0 extrapolate.
    if (!(p > -1)) return values.front();
    if (p >= static_cast<float>(no_points - 1)) return values.back();
    // For p = -0.5 this gives k = 0 and a weight of -0.5, so first values of 10 and 14 extrapolate
    // to 8.
    const auto k = static_cast<std::size_t>(std::trunc(p));
    if (k >= values.size() - 1) return values.back();
    return platform::to_float32(values[k] + (static_cast<long double>(p) - k) *
                                                (static_cast<long double>(values[k + 1]) - values[k]));
}

std::vector<float> Tspectrum_object::resample(std::int32_t n, spectral_unit grid_unit, float grid_min,
                                              float grid_max) const
{
    std::vector<float> out(static_cast<std::size_t>(std::max(n, 0)), 0.0f);
    if (no_points < 2 || xmin == xmax) return out; // zeros: nothing to resample
    for (std::int32_t i = 0; i < n; ++i) {
        // Each position is computed from i, not by adding up a step, so rounding errors do not
        // accumulate. Positions outside the source range are filled by the end rules of interpol,
        // not with zeros.
        const long double f = n > 1 ? static_cast<long double>(i) / (n - 1) : 0.0L;
        const float x = platform::to_float32(grid_min + f * (static_cast<long double>(grid_max) - grid_min));
        out[static_cast<std::size_t>(i)] = interpol(wavenumber_from_unit(grid_unit, x));
    }
    return out;
}

} // namespace framework
