// The text exports of an ellipsometry spectrum's two curves: the standard format with two columns and
// the x-y format with x, Psi and Delta; lines end in CR LF, texts in the files' 8-bit code page.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "framework/spectrum/text_format_writers.h"

namespace layers {

/// Two curves of one grid from xmin to xmax.
struct ellipsometry_curves
{
    float xmin = 0;
    float xmax = 0;
    const std::vector<float>& first;
    const std::vector<float>& second;
};

/// xmin and xmax in the standard header form, "n 2", the comment, then per point both values in the y
/// column format. A value that fills its column is kept apart from the one before by a blank, so that
/// the file reads back.
std::string ellipsometry_standard_text(const ellipsometry_curves& curves, std::string_view comment,
                                       const framework::column_format& format);
/// Per point x in the x column format, then both values in the y column format, each after a blank
/// where its text does not begin with one.
std::string ellipsometry_xy_text(const ellipsometry_curves& curves, const framework::column_format& format);

/// The texts above written through a temporary file; throw platform::stream_error.
void write_ellipsometry_standard(const std::string& path, const ellipsometry_curves& curves,
                                 std::string_view comment, const framework::column_format& format);
void write_ellipsometry_xy(const std::string& path, const ellipsometry_curves& curves,
                           const framework::column_format& format);

} // namespace layers
