/*
 * Writes and reads the complex field's part of a configuration stream as a flat run of fields
 * without tags. The two functions mirror each other step by step, so a change of order or width in
 * one needs the same change in the other and in complex_field_level_size, on which the length
 * check rests. The number of points is not part of the level: loading takes it from the field,
 * which must already have its size.
 */
#include "framework/complex_field/complex_field_record.h"

#include <algorithm>
#include <vector>

#include "framework/spectrum/stored_range.h"
#include "framework/text/number_text.h"

namespace framework {

namespace {

plot_parameters read_plot(platform::config_stream& stream)
{
    const auto bytes = stream.read_bytes(plot_parameters::size);
    // The span has a fixed extent, so the buffer must hold exactly plot_parameters::size bytes;
    // the length check at the start of the load covers both records.
    return plot_parameters::from_bytes(
        std::span<const std::uint8_t, plot_parameters::size>(bytes.data(), bytes.size()));
}

} // namespace

void store_complex_field_level(platform::config_stream& stream, const complex_field_data& data,
                               const complex_field_plots& plots)
{
    stream.write_float32(data.xmin);
    stream.write_float32(data.xmax);
    const auto re = data.re_values();
    const auto im = data.im_values();
    for (std::size_t i = 0; i < re.size(); ++i) {
        stream.write_float32(re[i]);
        stream.write_float32(im[i]);
    }
    stream.write_bytes(plots.plotpara_re.to_bytes());
    stream.write_bytes(plots.plotpara_im.to_bytes());
    const auto& f = data.formats;
    for (const std::int32_t v : {f.x_column_size, f.x_column_decimals, f.re_column_size, f.re_column_decimals,
                                 f.im_column_size, f.im_column_decimals})
        stream.write_int32(v);
    stream.write_byte(1);
}

void load_complex_field_level(platform::config_stream& stream, complex_field_data& data,
                              complex_field_plots& plots)
{
    const auto n = static_cast<std::size_t>(data.no_points());
    // For 20 points this asks for 193 bytes plus two plot records.
    stream.require(complex_field_level_size(n));
    const float xmin = stream.read_float32();
    const float xmax = stream.read_float32();
    // Checked as locals, before data takes either limit.
    require_finite_range(xmin, xmax);
    data.xmin = xmin;
    data.xmax = xmax;
    const auto re = data.re_values();
    const auto im = data.im_values();
    for (std::size_t i = 0; i < n; ++i) {
        re[i] = stream.read_float32();
        im[i] = stream.read_float32();
    }
    plots.plotpara_re = read_plot(stream);
    plots.plotpara_im = read_plot(stream);
    // Sizes are taken as read. The decimals are capped only from above, so a negative count
    // survives and still selects the default real form in column_text.
    auto& f = data.formats;
    for (std::int32_t* v : {&f.x_column_size, &f.x_column_decimals, &f.re_column_size, &f.re_column_decimals,
                            &f.im_column_size, &f.im_column_decimals})
        *v = stream.read_int32();
    // Decimals beyond the last digit a value can carry would only ask real_to_string for zeros.
    for (std::int32_t* v : {&f.x_column_decimals, &f.re_column_decimals, &f.im_column_decimals})
        *v = std::min(*v, max_real_decimals);
    stream.read_byte(); // section end
}

} // namespace framework
