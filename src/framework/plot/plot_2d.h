// The 2-D plot engine: one diagram (frame, grid, title, axes, curve) from a plot record, and the
// conversions between data, page and device coordinates through a record.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "framework/plot/plot_parameters.h"

namespace framework {

/// The values of a diagram: 32-bit floats, as the spectra hold them.
using field_view = std::span<const float>;

/// What a drawing has to tell the user. It is shown after the paint (plot_message_latch), never
/// from inside it.
struct plot_report
{
    std::string message; ///< empty when all went well
};

inline constexpr const char* x_axis_log_message =
    "Check x-axis! Limits must be positive for logarithmic scaling!";
inline constexpr const char* y_axis_log_message =
    "Check y-axis! Limits must be positive for logarithmic scaling!";
inline constexpr const char* data_error_message = "An error occurred displaying the data!";

/// Draws one diagram on the drawing page. Equidistant: point i has x = xmin + (xmax - xmin) i / (n - 1)
/// and x_values are not read. n is cut to the length of the fields. The record changes: autoscaling
/// (frame mode 99), repaired limits and automatic ticks with their decimals are written into it.
plot_report plot_2d(field_view x_values, field_view y_values, bool equidistant, float xmin, float xmax,
                    std::int32_t n, plot_parameters& para);

/// Smallest and largest of the first n values (n cut to the field's length); 0 when there are none.
float field_minimum(field_view values, std::int32_t n);
float field_maximum(field_view values, std::int32_t n);

struct device_position
{
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct data_point
{
    double x = 0;
    double y = 0;
};

/// A data point in device pixels. A coordinate of 32000 or more becomes 32001, one of -32000 or less
/// (or one that cannot be computed) -32001, so that far points stay on their side.
device_position data_to_device(const plot_parameters& para, double x, double y);
/// Device pixels to data values; a logarithmic axis interpolates the logarithm.
data_point device_to_data(std::int32_t dx, std::int32_t dy, const plot_parameters& para);
/// A page position in mm to data values.
data_point mm_to_data(const plot_parameters& para, double page_x, double page_y);

/// Page position (mm) of a data value on an axis; NaN when it has none (a value at or below 0 on a
/// logarithmic axis).
double axis_to_page(const axis_parameters& axis, double value);

/// Shows the messages of drawings after the paint: each message once, and again only after the
/// record has changed (or a drawing went well in between).
class plot_message_latch
{
  public:
    void show(const plot_report& report, const plot_parameters& record);

  private:
    std::string last_message_;
    std::array<std::uint8_t, plot_parameters::size> last_record_{};
};

} // namespace framework
