/*
 * Builds each export as one complete string in memory and hands it to the file only when finished.
 * Both formats put their numbers through add_column, which keeps neighbouring values separable,
 * and take their row count from points. The text functions touch no file, so their result can be
 * used without writing one.
 */
#include "layers/ellipsometry_files/ellipsometry_writers.h"

#include <algorithm>
#include <span>

#include "framework/text/number_text.h"
#include "platform/config_stream.h"
#include "platform/text_codec.h"

namespace layers {

namespace {

constexpr std::string_view line_end = "\r\n";

void add_column(std::string& out, float value, std::int16_t size, std::int16_t decimals, bool apart)
{
    // Clamped before the narrowing, which would otherwise wrap: a size of 300 would become 44 and
    // -1 would become 255.
    const auto width = static_cast<std::uint8_t>(std::clamp<std::int16_t>(size, 0, 255));
    const std::string text = framework::real_to_string(value, width, decimals);
    // Without the blank, 12.34 and 56.78 in columns five wide would run together as 12.3456.78 and
    // could not be read back as two numbers. The test for an empty text also guards front().
    if (apart && (text.empty() || text.front() != ' ')) out += ' ';
    out += text;
}

void write_text(const std::string& path, const std::string& text)
{
    platform::write_file_atomically(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// The shorter curve sets the count, which bounds the loops and is also the number in the standard
// header, so header and rows agree.
std::size_t points(const ellipsometry_curves& c)
{
    return std::min(c.first.size(), c.second.size());
}

} // namespace

std::string ellipsometry_standard_text(const ellipsometry_curves& curves, std::string_view comment,
                                       const framework::column_format& format)
{
    const std::size_t n = points(curves);
    std::string out;
    out += framework::standard_header_number(curves.xmin);
    out += line_end;
    out += framework::standard_header_number(curves.xmax);
    out += line_end;
    // The 2 is the column count; read_ellipsometry_standard asks for columns only from 3 upwards,
    // so such a file is read without a question.
    out += std::to_string(n) + " 2";
    out += line_end;
    // The reader skips exactly one line here, so the line is written even for an empty comment.
    out += platform::utf8_to_cp1252(comment);
    out += line_end;
    for (std::size_t i = 0; i < n; ++i) {
        add_column(out, curves.first[i], format.y_column_size, format.y_column_decimals, false);
        add_column(out, curves.second[i], format.y_column_size, format.y_column_decimals, true);
        out += line_end;
    }
    return out;
}

std::string ellipsometry_xy_text(const ellipsometry_curves& curves, const framework::column_format& format)
{
    const std::size_t n = points(curves);
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        // The guard avoids a division by zero for a single point. From 1 to 2 with n = 5, point i
        // = 1 gets x = 1.25.
        const float x =
            n > 1 ? curves.xmin + (curves.xmax - curves.xmin) * float(i) / float(n - 1) : curves.xmin;
        add_column(out, x, format.x_column_size, format.x_column_decimals, false);
        add_column(out, curves.first[i], format.y_column_size, format.y_column_decimals, true);
        add_column(out, curves.second[i], format.y_column_size, format.y_column_decimals, true);
        out += line_end;
    }
    return out;
}

void write_ellipsometry_standard(const std::string& path, const ellipsometry_curves& curves,
                                 std::string_view comment, const framework::column_format& format)
{
    write_text(path, ellipsometry_standard_text(curves, comment, format));
}

void write_ellipsometry_xy(const std::string& path, const ellipsometry_curves& curves,
                           const framework::column_format& format)
{
    write_text(path, ellipsometry_xy_text(curves, format));
}

} // namespace layers
