#include "framework/spc/spc_format.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/spc/le_bytes_impl.h"
#include "framework/spc/spc_messages.h"
#include "platform/errors.h"
#include "platform/float32.h"

namespace framework::spc {
namespace {

using namespace detail;

/// The exponent byte as a power of two: 0 .. 128 as they stand, larger bytes as e - 256.
int signed_exponent(std::uint8_t e)
{
    return e <= 128 ? e : e - 256;
}

read_outcome refused(const char* message)
{
    return {std::nullopt, message};
}

/// Checks the limits and turns a descending grid round, values and all.
read_outcome finish(equidistant_values v)
{
    // A grid without extent has no spacing: every lookup on it would divide by zero.
    if (v.xmin == v.xmax) return refused(messages::equal_x_limits);
    if (v.xmin > v.xmax) {
        std::swap(v.xmin, v.xmax);
        std::reverse(v.y_values.begin(), v.y_values.end());
    }
    return {std::move(v), {}};
}

/// The refusal of flags that announce data other than evenly spaced 32-bit values, or nullptr.
const char* unread_layout(std::uint8_t flags, std::uint8_t exponent)
{
    if (flags & spc_flags::TXYXYS) return messages::x_per_subfile;
    if (flags & spc_flags::TXVALS) return messages::x_array;
    // The published layout ignores TSPREC when the exponent marks float values.
    if ((flags & spc_flags::TSPREC) && exponent != spc_float_exponent) return messages::short_values;
    return nullptr;
}

read_outcome read_new_variant(std::span<const std::uint8_t> b, std::int32_t subfile)
{
    if (b.size() < spc_header_size) return refused(messages::header_incomplete);
    const std::uint8_t flags = b[0];
    const std::uint8_t header_e = b[3];
    if (const char* m = unread_layout(flags, header_e)) return refused(m);
    const std::int32_t n = i32_at(b, 4);
    const double first_x = f64_at(b, 8), last_x = f64_at(b, 16);
    const std::int32_t s = std::max(i32_at(b, 24), 1);
    if (subfile < 1 || subfile > s) return refused(messages::no_such_subfile);
    if (n < 2) return refused(messages::bad_point_count);
    // Subfile k ends at 512 + k (32 + 4 n): the file must reach that far.
    const std::size_t block = spc_subfile_header_size + 4 * static_cast<std::size_t>(n);
    if ((b.size() - spc_header_size) / block < static_cast<std::size_t>(subfile))
        return refused(messages::data_incomplete);

    equidistant_values v;
    try {
        v.xmin = platform::to_float32(first_x);
        v.xmax = platform::to_float32(last_x);
    } catch (const platform::computation_error&) {
        return refused(messages::bad_x_range);
    }
    v.no_points = n;
    v.y_values.resize(static_cast<std::size_t>(n));
    const std::size_t sub_header = spc_header_size + (static_cast<std::size_t>(subfile) - 1) * block;
    const std::size_t at = sub_header + spc_subfile_header_size;
    // Files of several traces give each subfile its exponent (offset 1 of its subfile header); the
    // program's own files, and writers that leave TMULTI clear, scale every subfile by the header's.
    const std::uint8_t e = (flags & spc_flags::TMULTI) ? b[sub_header + 1] : header_e;
    const int scale = signed_exponent(e) - 32;
    for (std::size_t i = 0; i < v.y_values.size(); ++i) {
        const std::size_t p = at + 4 * i;
        if (e == spc_float_exponent) {
            v.y_values[i] = f32_at(b, p);
            if (!std::isfinite(v.y_values[i])) return refused(messages::bad_values);
        } else { // |v| 2^(e - 32) stays below 2^126 for every e of this variant: it always fits.
            v.y_values[i] = static_cast<float>(std::ldexp(static_cast<long double>(i32_at(b, p)), scale));
        }
    }
    return finish(std::move(v));
}

read_outcome read_old_variant(std::span<const std::uint8_t> b)
{
    if (b.size() < spc_old_header_size) return refused(messages::header_incomplete);
    // This variant has no float values and no x arrays; its values may still be 16-bit ones.
    if (b[0] & spc_flags::TSPREC) return refused(messages::short_values);
    const int scale = signed_exponent(b[2]) - 32;
    const float count = f32_at(b, 4);
    if (!std::isfinite(count)) return refused(messages::bad_point_count);
    const long double rounded = std::nearbyint(static_cast<long double>(count));
    if (rounded < 2 || rounded > std::numeric_limits<std::int32_t>::max())
        return refused(messages::bad_point_count);
    const auto n = static_cast<std::int32_t>(rounded);
    if ((b.size() - spc_old_header_size) / 4 < static_cast<std::size_t>(n))
        return refused(messages::data_incomplete);

    equidistant_values v;
    v.xmin = f32_at(b, 8);
    v.xmax = f32_at(b, 12);
    if (!std::isfinite(v.xmin) || !std::isfinite(v.xmax)) return refused(messages::bad_x_range);
    v.no_points = n;
    v.y_values.resize(static_cast<std::size_t>(n));
    try {
        for (std::size_t i = 0; i < v.y_values.size(); ++i) {
            const std::size_t p = spc_old_header_size + 4 * i;
            // The high word comes first; the two words together are a two's-complement int32.
            const auto word = static_cast<std::uint32_t>(u16_at(b, p)) << 16 | u16_at(b, p + 2);
            const auto value = static_cast<std::int32_t>(word);
            v.y_values[i] = platform::to_float32(std::ldexp(static_cast<long double>(value), scale));
        }
    } catch (const platform::computation_error&) {
        return refused(messages::bad_values);
    }
    return finish(std::move(v));
}

} // namespace

std::int32_t spc_subfile_count(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < spc_header_size || bytes[1] != spc_new_version) return 1;
    return std::max(detail::i32_at(bytes, 24), 1);
}

read_outcome read_spc(std::span<const std::uint8_t> bytes, std::int32_t subfile)
{
    if (bytes.size() < 2) return refused(messages::header_incomplete);
    switch (bytes[1]) {
    case spc_new_version:
        return read_new_variant(bytes, subfile);
    case spc_old_version:
        if (subfile != 1) return refused(messages::no_such_subfile);
        return read_old_variant(bytes);
    default:
        return refused(messages::unknown_spc_version);
    }
}

std::uint8_t spc_exponent(float lo, float hi)
{
    int e = 0;
    const auto fits = [&](int k) {
        const long double factor = std::ldexp(1.0L, 32 - k);
        if (hi > -lo) return factor * hi <= 2147483647.0L;
        return factor * lo >= -2147483646.0L;
    };
    while (!fits(e) && e < 126)
        ++e;
    return static_cast<std::uint8_t>(e);
}

write_outcome write_spc(const equidistant_values& values, std::optional<std::uint8_t> exponent)
{
    const auto& y = values.y_values;
    float lo = 0, hi = 0;
    if (!y.empty()) {
        lo = *std::min_element(y.begin(), y.end());
        hi = *std::max_element(y.begin(), y.end());
    }
    const std::uint8_t e = exponent ? *exponent : spc_exponent(lo, hi);
    const int shift = 32 - signed_exponent(e);

    std::vector<std::uint8_t> out;
    out.reserve(spc_header_size + spc_subfile_header_size + 4 * y.size());
    put_u8(out, 0);
    put_u8(out, spc_new_version);
    put_u8(out, 0);
    put_u8(out, e);
    put_i32(out, values.no_points);
    put_f64(out, values.xmin);
    put_f64(out, values.xmax);
    put_i32(out, 1);
    put_zeros(out, spc_header_size - out.size());
    put_zeros(out, spc_subfile_header_size);
    for (float v : y) {
        const long double scaled = std::nearbyint(std::ldexp(static_cast<long double>(v), shift));
        // Non-finite values and values beyond the int32 range have no stored form.
        if (!(scaled >= -2147483648.0L && scaled <= 2147483647.0L))
            return {{}, messages::values_out_of_range};
        put_i32(out, static_cast<std::int32_t>(scaled));
    }
    return {std::move(out), {}};
}

} // namespace framework::spc
