// What the plot parameter dialogs share: reading the edits as numbers, one axis panel's fields and
// their placing.
#pragma once
#include <limits>
#include <optional>
#include <string>

#include "framework/plot/plot_dialog.h"
#include "platform/float32.h"
#include "platform/strict_number.h"

namespace framework::detail {

/// Reads the edits' texts as numbers; the first text that does not convert makes the result false.
class number_reader
{
  public:
    float real(const platform::edit* e)
    {
        return checked(platform::parse_double(platform::trim_blanks(e->text())));
    }
    float scaled(const platform::edit* e, float factor)
    {
        const float v = real(e);
        return checked(static_cast<long double>(v) * factor);
    }
    std::int16_t integer(const platform::edit* e)
    {
        const auto v = platform::parse_int(platform::trim_blanks(e->text()));
        if (!v || *v < std::numeric_limits<std::int16_t>::min() ||
            *v > std::numeric_limits<std::int16_t>::max()) {
            ok = false;
            return 0;
        }
        return static_cast<std::int16_t>(*v);
    }
    bool ok = true;

  private:
    float checked(std::optional<long double> v)
    {
        if (!v || !platform::fits_float32(*v)) {
            ok = false;
            return 0;
        }
        return static_cast<float>(*v);
    }
};

/// Shows the record's title, modes and pens in the dialog's edits.
void show_plot_fields(const Tplotparameter_dialog& d, const plot_parameters& record);
/// Reads the title, modes and pens in the dialogs' order: title, title height, frame, line and grid line
/// modes, pen frame, pen data, pen grid.
void read_plot_fields(number_reader& in, const Tplotparameter_dialog& d, plot_parameters& record);

/// Reads an axis panel into the axis in the dialogs' order: text, unit, factor, height, decimals,
/// minimum, maximum and tick spacing (times the factor), offset, length.
void read_axis(number_reader& in, const Tplotparameter_dialog::axis_controls& c, axis_parameters& a);

/// Builds an axis panel (heading, the labelled edits, the "logarithmic scale" box) at a place.
Tplotparameter_dialog::axis_controls build_axis(platform::form& form, const std::string& prefix,
                                                const std::string& heading, int left, int top);

} // namespace framework::detail
