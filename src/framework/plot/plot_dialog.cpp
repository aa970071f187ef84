/*
 * Carries a plot record between the dialog's fields, *.2d files and the window that owns it.
 * Fields show minimum, maximum and tick spacing divided by the axis's unit factor, and reading
 * multiplies them back. Loading a file only fills the fields; the owner's record changes once OK
 * finds that the whole input converts and both axes have different limits. Saving and loading both
 * put the record through plot_record_problem.
 */
#include "framework/plot/plot_dialog.h"

#include "framework/plot/plot_dialog_impl.h"

#include <cmath>
#include <limits>

#include "framework/objects/print_page.h"
#include "framework/text/number_text.h"
#include "framework/text/user_messages.h"
#include "platform/config_stream.h"
#include "platform/errors.h"
#include "platform/float32.h"
#include "platform/strict_number.h"

namespace framework {

namespace {

/// A quotient for display: beyond the float range it shows as infinite rather than overflowing.
float display_value(long double v)
{
    if (std::isnan(v)) return std::numeric_limits<float>::quiet_NaN();
    // Dividing by a small factor can leave the float range: 1e30 / 1e-20 gives 1e50, which shows
    // as infinity with the sign of the quotient.
    if (!platform::fits_float32(v))
        return v < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return static_cast<float>(v);
}

constexpr std::int32_t scientific = -1;

void show_axis(const axis_parameters& a, const Tplotparameter_dialog::axis_controls& c)
{
    c.text->set_text(a.text.get());
    c.unit->set_text(a.unit.get());
    c.height->set_text(real_to_string(a.height, 4, 1));
    c.decimals->set_text(int_to_string(a.decimals, 2));
    c.factor->set_text(real_to_string(a.factor, 10, scientific));
    // A logarithmic axis passes the scientific code; a linear one passes two places more than its
    // tick labels have, so 1 decimal passes 3.
    const std::int32_t shown = a.logarithmic() ? scientific : a.decimals + 2;
    auto scaled = [&](float v) {
        return real_to_string(display_value(static_cast<long double>(v) / a.factor), 10, shown);
    };
    c.minimum->set_text(scaled(a.minimum));
    c.maximum->set_text(scaled(a.maximum));
    c.ticks->set_text(scaled(a.ticks));
    c.offset->set_text(real_to_string(a.offset, 8, 2));
    c.length->set_text(real_to_string(a.length, 8, 2));
    c.log->set_checked(a.logarithmic());
}

// Brings the decimals field into line with the "logarithmic scale" box, whose state the sign of
// the decimals carries. Checking the box turns 2 into -1 - 2 = -3, and unchecking it turns -3 back
// into 2, so the count survives the switch. A value that already has the right sign stays, so
// running this again changes nothing. Text that is no integer becomes -1 or 0.
void axis_status(const Tplotparameter_dialog::axis_controls& c)
{
    const auto d = platform::parse_int(platform::trim_blanks(c.decimals->text()));
    const bool log = c.log->checked();
    std::int64_t v = 0;
    if (log)
        v = !d ? -1 : *d >= 0 ? -1 - *d : *d;
    else
        v = !d ? 0 : *d < 0 ? -1 - *d : *d;
    // The record keeps decimals in 16 bits and number_reader::integer refuses anything wider:
    // 40000 on a logarithmic axis would be -40001 and is held at -32768.
    v = std::clamp<std::int64_t>(v, std::numeric_limits<std::int16_t>::min(),
                                 std::numeric_limits<std::int16_t>::max());
    c.decimals->set_text(int_to_string(static_cast<std::int32_t>(v), 2));
    // Hiding a field does not clear it: read_axis still reads all three, so their texts must
    // convert on a logarithmic axis too.
    c.decimals->set_visible(!log);
    c.factor->set_visible(!log);
    c.ticks->set_visible(!log);
}

// Names the first problem found, or returns an empty string. Written as !(factor > 0), the factor
// test refuses 0 as well as negative values; infinite and NaN factors have already failed the loop
// above.
std::string axis_problem(const axis_parameters& a, const char* name)
{
    const std::string axis = std::string(name) + "-axis";
    for (float v : {a.minimum, a.maximum, a.ticks, a.offset, a.length, a.factor, a.height})
        if (!std::isfinite(v)) return "a value of the " + axis + " is not a number";
    if (!(a.factor > 0)) return "the unit factor of the " + axis + " is not above 0";
    return {};
}

} // namespace

namespace detail {

void read_axis(number_reader& in, const Tplotparameter_dialog::axis_controls& c, axis_parameters& a)
{
    a.text.set(c.text->text());
    a.unit.set(c.unit->text());
    // The factor has to be read before the limits and the tick spacing, which are multiplied by
    // it: with factor 1000 a minimum shown as 1.5 is stored as 1500. If the factor does not
    // convert it becomes 0, and in.ok is already false.
    a.factor = in.real(c.factor);
    a.height = in.real(c.height);
    a.decimals = in.integer(c.decimals);
    a.minimum = in.scaled(c.minimum, a.factor);
    a.maximum = in.scaled(c.maximum, a.factor);
    a.ticks = in.scaled(c.ticks, a.factor);
    a.offset = in.real(c.offset);
    a.length = in.real(c.length);
}

void show_plot_fields(const Tplotparameter_dialog& d, const plot_parameters& record)
{
    d.title->set_text(record.title.get());
    d.title_height->set_text(real_to_string(record.title_height, 4, 1));
    d.Frame_mode->set_text(int_to_string(record.frame_mode, 2));
    d.Line_mode->set_text(int_to_string(record.line_mode, 2));
    d.grid_line_mode->set_text(int_to_string(record.grid_line_mode, 2));
    d.pen_data->set_text(int_to_string(record.pen_data, 2));
    d.pen_frame->set_text(int_to_string(record.pen_frame, 2));
    d.pen_grid->set_text(int_to_string(record.pen_grid, 2));
}

// A number that fails to convert is stored as 0 and clears in.ok; reading goes on, so the result
// is known only after the last field.
void read_plot_fields(number_reader& in, const Tplotparameter_dialog& d, plot_parameters& record)
{
    record.title.set(d.title->text());
    record.title_height = in.real(d.title_height);
    record.frame_mode = in.integer(d.Frame_mode);
    record.line_mode = in.integer(d.Line_mode);
    record.grid_line_mode = in.integer(d.grid_line_mode);
    record.pen_frame = in.integer(d.pen_frame);
    record.pen_data = in.integer(d.pen_data);
    record.pen_grid = in.integer(d.pen_grid);
}

} // namespace detail

Tplotparameter_dialog::Tplotparameter_dialog(platform::form* owner) : platform::form(owner)
{
    build_form();
}

void Tplotparameter_dialog::copy_parameters(const plot_parameters& record)
{
    detail::show_plot_fields(*this, record);
    show_axis(record.x, axis(0));
    show_axis(record.y, axis(1));
    // Must follow both show_axis calls, because it works from the boxes and decimals they have
    // just set.
    check_status();
}

bool Tplotparameter_dialog::set_new_parameters(plot_parameters& record)
{
    detail::number_reader in;
    detail::read_plot_fields(in, *this, record);
    detail::read_axis(in, axis(0), record.x);
    detail::read_axis(in, axis(1), record.y);
    // The limits are compared after scaling, as stored. Equal limits would make the axis span 0,
    // by which page positions are divided; descending limits such as 10 to 0 are accepted.
    return in.ok && record.x.minimum != record.x.maximum && record.y.minimum != record.y.maximum;
}

void Tplotparameter_dialog::check_status()
{
    axis_status(axis(0));
    axis_status(axis(1));
}

void Tplotparameter_dialog::load_buttonClick()
{
    if (!OpenDialog1.execute()) return;
    try {
        // The file is read and checked before any field is touched, so a refused file leaves the
        // current input as it was.
        copy_parameters(read_plot_parameter_file(OpenDialog1.file_name));
    } catch (const platform::stream_error& e) {
        message_box(e.what());
    }
}

void Tplotparameter_dialog::Save_buttonClick()
{
    if (!SaveDialog1.execute()) return;
    // A separate record takes the input, so saving never changes the one being edited.
    plot_parameters fresh;
    // A file the dialog writes must load again: what loading refuses is not written either.
    if (!set_new_parameters(fresh) || !plot_record_problem(fresh).empty()) {
        message_box(plot_parameters_error_message);
        return;
    }
    write_plot_parameter_file(SaveDialog1.file_name, fresh);
}

std::string plot_record_problem(const plot_parameters& record)
{
    if (!std::isfinite(record.title_height)) return "the title height is not a number";
    for (std::int16_t pen : {record.pen_data, record.pen_frame, record.pen_grid})
        if (pen < 0 || pen > 16) return "a pen number lies outside 0 to 16";
    // Line modes 10 and above 17 are valid: they draw no curve.
    if (record.line_mode < 1) return "the line mode lies below 1";
    if (record.grid_line_mode < 1 || record.grid_line_mode > 9)
        return "the grid line mode lies outside 1 to 9";
    if (std::string p = axis_problem(record.x, "x"); !p.empty()) return p;
    return axis_problem(record.y, "y");
}

plot_parameters read_plot_parameter_file(const std::string& path)
{
    const platform::config_stream file = platform::config_stream::from_file(path);
    // The fixed-size span below requires exactly this many bytes, so the size must be checked
    // before it is built.
    if (file.size() != plot_parameters::size)
        throw platform::stream_error("Error: " + path + " is no 2D plot parameter file (" +
                                     std::to_string(file.size()) + " bytes instead of 2380)!");
    const plot_parameters record = plot_parameters::from_bytes(
        std::span<const std::uint8_t, plot_parameters::size>(file.bytes().data(), plot_parameters::size));
    if (const std::string problem = plot_record_problem(record); !problem.empty())
        throw platform::stream_error("Error: the plot parameters in " + path + " are invalid: " + problem +
                                     "!");
    return record;
}

void write_plot_parameter_file(const std::string& path, const plot_parameters& record)
{
    const auto bytes = record.to_bytes();
    platform::write_file_atomically(path, bytes);
}

bool edit_plot_parameters(platform::form* owner, plot_parameters& record)
{
    // One dialog serves all rounds of the loop, so rejected input stays in the fields for
    // correction.
    Tplotparameter_dialog dialog(owner);
    dialog.copy_parameters(record);
    for (;;) {
        if (dialog.show_modal() != platform::mr::ok) return false;
        // Each attempt starts from the untouched record, since set_new_parameters writes its
        // target even when it fails.
        plot_parameters edited = record;
        if (dialog.set_new_parameters(edited)) {
            record = edited;
            set_full_repaint(10);
            return true;
        }
        message_box(plot_parameters_error_message);
    }
}

} // namespace framework
