/*
 * Reads and writes spectra in the SP format. read_sp looks at the first bytes and passes the file
 * to the text-header reader, refuses it as a later version, or treats it as binary. The binary
 * reader and write_sp share one layout: a header with the point count, both x limits in hundredths
 * and the scaling numbers, then one 32-bit integer per value. Failures come back as messages in
 * the outcome, and write_sp checks all numbers before it builds any output.
 */
#include "framework/spc/sp_format.h"

#include <cmath>
#include <limits>

#include "framework/spc/le_bytes_impl.h"
#include "framework/spc/sp_text_header_impl.h"
#include "framework/spc/spc_messages.h"
#include "platform/errors.h"
#include "platform/float32.h"
#include "platform/text_codec.h"

namespace framework::spc {
namespace {

using namespace detail;

constexpr std::size_t comment_length = 70;

sp_read_outcome refused(const char* message)
{
    return {std::nullopt, {message}};
}

sp_read_outcome read_binary(std::span<const std::uint8_t> b)
{
    if (b.size() < sp_header_size) return refused(messages::header_incomplete);
    const std::int32_t n = i32_at(b, 10);
    if (n < 2) return refused(messages::bad_point_count);
    const std::int32_t divisor = i32_at(b, 28);
    if (divisor == 0) return refused(messages::zero_divisor);
    // The header check above keeps the subtraction from wrapping, and dividing the size avoids
    // multiplying a count taken from the file. It also comes before the resize, so a short file
    // with a huge count allocates nothing.
    if ((b.size() - sp_header_size) / 4 < static_cast<std::size_t>(n))
        return refused(messages::data_incomplete);
    // Each stored integer is multiplied by this one factor; the division needs the zero check
    // above.
    const long double scale = i32_at(b, 252) * 0.0001L / divisor;

    equidistant_values v;
    try {
        // The upper limit is stored first, and both are in hundredths: 70000 stands for 700.
        v.xmax = platform::to_float32(i32_at(b, 14) / 100.0L);
        v.xmin = platform::to_float32(i32_at(b, 18) / 100.0L);
        v.no_points = n;
        v.y_values.resize(static_cast<std::size_t>(n));
        for (std::size_t i = 0; i < v.y_values.size(); ++i)
            v.y_values[i] = platform::to_float32(i32_at(b, sp_header_size + 4 * i) * scale);
    } catch (const platform::computation_error&) {
        return refused(messages::bad_values);
    }
    // Compared after the conversion to float, since different stored limits can meet there:
    // 1000000.00 and 1000000.01 become the same float.
    if (v.xmin == v.xmax) return refused(messages::equal_x_limits);
    return {std::move(v), {}};
}

/// round(x) with halves to even, when the result fits the integer type T.
template <typename T> std::optional<T> rounded(long double x)
{
    const long double r = std::nearbyint(x);
    // Written as a negated test so that NaN is refused too; the check must precede the cast, which
    // is undefined for values outside T.
    if (!(r >= std::numeric_limits<T>::min() && r <= std::numeric_limits<T>::max())) return std::nullopt;
    return static_cast<T>(r);
}

} // namespace

sp_read_outcome read_sp(std::span<const std::uint8_t> bytes, const equidistant_values& current)
{
    if (bytes.size() < 3) return refused(messages::header_incomplete);
    // Only this path uses the current grid and values; the binary header carries its own.
    if (bytes[0] == 'P' && bytes[1] == 'E' && bytes[2] == ' ') return read_sp_text_header(bytes, current);
    // The block-structured files of later Perkin-Elmer programs begin with this signature.
    if (bytes.size() >= 4 && bytes[0] == 'P' && bytes[1] == 'E' && bytes[2] == 'P' && bytes[3] == 'E')
        return refused(messages::later_sp_version);
    return read_binary(bytes);
}

write_outcome write_sp(const equidistant_values& values, std::string_view comment)
{
    const std::int32_t n = values.no_points;
    // At least two points also keeps the divisor n - 1 of the spacing above zero.
    if (n < 2 || values.y_values.size() != static_cast<std::size_t>(n)) return {{}, messages::too_few_points};
    const auto high = rounded<std::int32_t>(100.0L * values.xmax);
    const auto low = rounded<std::int32_t>(100.0L * values.xmin);
    const auto spacing =
        rounded<std::int16_t>(100.0L * (static_cast<long double>(values.xmax) - values.xmin) / (n - 1));
    if (!high || !low || !spacing) return {{}, messages::range_out_of_range};
    std::vector<std::int32_t> stored;
    stored.reserve(values.y_values.size());
    for (float y : values.y_values) {
        const auto v = rounded<std::int32_t>(static_cast<long double>(sp_divisor) * y);
        if (!v) return {{}, messages::values_out_of_range};
        stored.push_back(*v);
    }

    // Converted first, so that the 70 counts stored bytes; a longer comment is cut and a shorter
    // one padded with blanks, which keeps the later fields at their offsets.
    std::string text = platform::utf8_to_cp1252(comment);
    text.resize(comment_length, ' ');

    std::vector<std::uint8_t> out;
    out.reserve(sp_header_size + 4 * stored.size());
    // The appends follow one another without gaps, so every one fixes the offset of the next. The
    // count lands at 10, the limits at 14 and 18, the divisor at 28 and the multiplier at 252,
    // where read_binary looks for them.
    put_zeros(out, 8);
    put_u8(out, 0);
    put_u8(out, 4);
    put_i32(out, n);
    put_i32(out, *high);
    put_i32(out, *low);
    put_i16(out, *spacing);
    put_u8(out, 0);
    put_u8(out, 2);
    put_zeros(out, 2);
    put_i32(out, sp_divisor);
    put_i32(out, 0);
    put_i32(out, 100);
    put_i16(out, 1);
    put_i32(out, 1);
    put_u8(out, 1);
    put_zeros(out, 11);
    put_i16(out, 19);
    put_u8(out, 0);
    put_u8(out, 1);
    put_i16(out, 5);
    put_i16(out, 1);
    put_i16(out, 8200);
    put_u8(out, 1);
    put_i16(out, 1);
    put_u8(out, 2);
    put_i16(out, 1);
    put_i16(out, 0);
    put_i32(out, 1);
    put_i16(out, 502);
    put_zeros(out, 64);
    out.push_back('%');
    out.push_back('T');
    put_zeros(out, 2);
    out.push_back('N');
    out.push_back('M');
    put_zeros(out, 24);
    out.insert(out.end(), text.begin(), text.end());
    put_zeros(out, 4);
    put_i16(out, 256);
    put_i32(out, sp_multiplier);
    // 256 bytes have been written by now; the rest of the header is filled so that the values
    // start exactly at sp_header_size.
    put_zeros(out, sp_header_size - out.size());
    for (std::int32_t v : stored)
        put_i32(out, v);
    return {std::move(out), {}};
}

} // namespace framework::spc
