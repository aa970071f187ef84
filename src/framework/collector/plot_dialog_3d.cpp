/*
 * Extends the two-axis plot dialog with a third panel for the parameter axis and moves a plot
 * record and that axis between edits, memory and *.3d files. Values reach the edits through
 * copy_3d_parameters and come back through set_new_3d_parameters; the load and save buttons and
 * edit_3d_plot_parameters all build on this pair. Limits and tick spacings appear in the edits
 * divided by the axis factor. The callers here hand the read-back working records, because it
 * writes to its targets even when it returns false.
 */
#include "framework/collector/plot_dialog_3d.h"

#include <array>
#include <cmath>
#include <tuple>
#include <vector>

#include "framework/objects/print_page.h"
#include "framework/plot/plot_dialog_impl.h"
#include "framework/text/number_text.h"
#include "framework/text/user_messages.h"
#include "platform/config_stream.h"
#include "platform/errors.h"

namespace framework {

namespace {

constexpr std::int32_t scientific = -1;

// A stored 2000 with factor 1000 is shown as 2. The quotient is formed in long double, and one
// that does not fit a 32-bit float becomes NaN instead of being cast.
float shown_value(float v, float factor)
{
    const long double q = static_cast<long double>(v) / factor;
    return platform::fits_float32(q) ? static_cast<float>(q) : std::numeric_limits<float>::quiet_NaN();
}

// The base dialog's fields of an axis, with the limits and tick spacing always in decimals + 2.
void show_axis_3d(const axis_parameters& a, const Tplotparameter_dialog::axis_controls& c)
{
    c.text->set_text(a.text.get());
    c.unit->set_text(a.unit.get());
    c.height->set_text(real_to_string(a.height, 4, 1));
    c.decimals->set_text(int_to_string(a.decimals, 2));
    c.factor->set_text(real_to_string(a.factor, 10, scientific));
    // The two extra decimals keep limits that are finer than the axis labels: with decimals 1, a
    // minimum of 2000 and a factor of 1000, the edit gets 2.000.
    const std::int32_t decimals = a.decimals + 2;
    c.minimum->set_text(real_to_string(shown_value(a.minimum, a.factor), 10, decimals));
    c.maximum->set_text(real_to_string(shown_value(a.maximum, a.factor), 10, decimals));
    c.ticks->set_text(real_to_string(shown_value(a.ticks, a.factor), 10, decimals));
    c.offset->set_text(real_to_string(a.offset, 8, 2));
    c.length->set_text(real_to_string(a.length, 8, 2));
}

// Only equal limits are refused, so an axis may run downwards, for example from 4000 to 400. A
// tick spacing of 0 passes too.
bool axis_fits(const axis_parameters& a)
{
    return a.minimum != a.maximum && !(a.ticks < 0);
}

} // namespace

Tplotpara_dialog_3d::Tplotpara_dialog_3d(platform::form* owner) : Tplotparameter_dialog(owner)
{
    set_caption("3D plot parameters");
    set_client_size(531 + 240, 452 + 70);
    // The headings are looked up by control name in the panels the base constructor has already
    // built; a name that is not found, or is not a label, is skipped.
    for (const auto& [panel, heading, text] :
         {std::tuple{x_panel, "x_heading", "Spectral range"}, std::tuple{y_panel, "y_heading", "Spectrum"}})
        if (auto* l = dynamic_cast<platform::label*>(panel->find_control(heading))) l->set_caption(text);
    // build_axis hands back the new controls as one set. They are copied into the members here so
    // that parameter_controls can put the set together again later.
    const axis_controls p = detail::build_axis(*this, "p", "Parameter", 452, 140);
    p_panel = p.panel, p_text = p.text, p_height = p.height, p_unit = p.unit, P_factor = p.factor;
    p_minimum = p.minimum, P_maximum = p.maximum, p_ticks = p.ticks, p_decimals = p.decimals;
    p_offset = p.offset, P_length = p.length;
    p.log->set_visible(false); // the parameter axis has no logarithmic scale
    for (platform::file_dialog* d : {static_cast<platform::file_dialog*>(&OpenDialog1),
                                     static_cast<platform::file_dialog*>(&SaveDialog1)}) {
        d->default_ext = "*.3d";
        d->file_name = "*.3d";
    }
    OpenDialog1.filter = "ZENTO 3D plot parameters|*.3d|all files|*.*";
    SaveDialog1.filter = "ZENTO 3d plot parameters|*.3d|all files|*.*";
}

// The entries follow the member order of axis_controls. Ten of them are edits of the same type, so
// a swapped pair would still compile and cross two fields. The log entry is null because the
// parameter axis offers no such box; show_axis_3d does not touch it.
Tplotparameter_dialog::axis_controls Tplotpara_dialog_3d::parameter_controls() const
{
    return {p_panel,   p_text,  p_height,   p_unit,   P_factor, p_minimum,
            P_maximum, p_ticks, p_decimals, p_offset, P_length, nullptr};
}

void Tplotpara_dialog_3d::copy_3d_parameters(const plot_parameters& record, const axis_parameters& parameter_axis)
{
    detail::show_plot_fields(*this, record);
    show_axis_3d(record.x, axis(0));
    show_axis_3d(record.y, axis(1));
    show_axis_3d(parameter_axis, parameter_controls());
}

bool Tplotpara_dialog_3d::set_new_3d_parameters(plot_parameters& record, axis_parameters& parameter_axis)
{
    // One reader passes through all four calls, so a single entry that fails to convert, on
    // whichever panel, shows up in in.ok at the end.
    detail::number_reader in;
    detail::read_plot_fields(in, *this, record);
    detail::read_axis(in, axis(0), record.x);
    detail::read_axis(in, axis(1), record.y);
    detail::read_axis(in, parameter_controls(), parameter_axis);
    // A negative tick spacing would step the ticks away from the axis end for ever.
    return in.ok && axis_fits(record.x) && axis_fits(record.y) && axis_fits(parameter_axis);
}

void Tplotpara_dialog_3d::load_buttonClick()
{
    if (!OpenDialog1.execute()) return;
    try {
        // The file goes into local records first, so a refused file leaves the edits as they were.
        // A good file changes only the edits; the caller's records follow when the dialog is
        // closed with OK.
        plot_parameters record;
        axis_parameters parameter_axis;
        read_plot3d_file(OpenDialog1.file_name, record, parameter_axis);
        copy_3d_parameters(record, parameter_axis);
    } catch (const platform::stream_error& e) {
        message_box(e.what());
    }
}

void Tplotpara_dialog_3d::Save_buttonClick()
{
    if (!SaveDialog1.execute()) return;
    plot_parameters record;
    axis_parameters parameter_axis;
    if (!set_new_3d_parameters(record, parameter_axis) || !plot_record_problem(record).empty()) return;
    write_plot3d_file(SaveDialog1.file_name, record, parameter_axis);
}

void read_plot3d_file(const std::string& path, plot_parameters& record, axis_parameters& parameter_axis)
{
    const platform::config_stream file = platform::config_stream::from_file(path);
    // The exact size is tested before the spans are formed: bytes 0 to 2379 hold the record and
    // bytes 2380 to 3177 the parameter axis, so both fixed-size spans lie inside the buffer.
    if (file.size() != plot3d_file_size)
        throw platform::stream_error("Error: " + path + " is no 3D plot parameter file (" +
                                     std::to_string(file.size()) + " bytes instead of 3178)!");
    const auto& bytes = file.bytes();
    const plot_parameters r = plot_parameters::from_bytes(
        std::span<const std::uint8_t, plot_parameters::size>(bytes.data(), plot_parameters::size));
    const axis_parameters p = axis_parameters::from_bytes(std::span<const std::uint8_t, axis_parameters::size>(
        bytes.data() + plot_parameters::size, axis_parameters::size));
    // plot_record_problem takes a whole record, so the parameter axis is checked in the x place of
    // a copy.
    plot_parameters check = r;
    check.x = p; // the parameter axis must pass the same checks as the other two
    for (const std::string& problem : {plot_record_problem(r), plot_record_problem(check)})
        if (!problem.empty())
            throw platform::stream_error("Error: the plot parameters in " + path + " are invalid: " + problem + "!");
    // Assigned only after both checks, so an exception leaves the caller's records unchanged.
    record = r;
    parameter_axis = p;
}

void write_plot3d_file(const std::string& path, const plot_parameters& record, const axis_parameters& parameter_axis)
{
    std::vector<std::uint8_t> bytes;
    const auto r = record.to_bytes();
    const auto p = parameter_axis.to_bytes();
    // The record must come first, since read_plot3d_file finds the axis block by its offset.
    bytes.insert(bytes.end(), r.begin(), r.end());
    bytes.insert(bytes.end(), p.begin(), p.end());
    platform::write_file_atomically(path, bytes);
}

bool edit_3d_plot_parameters(platform::form* owner, plot_parameters& record, axis_parameters& parameter_axis)
{
    Tplotpara_dialog_3d dialog(owner);
    dialog.copy_3d_parameters(record, parameter_axis);
    // The edits are filled once, before the loop, so rejected entries are still there to be
    // corrected when the dialog is shown again.
    for (;;) {
        if (dialog.show_modal() != platform::mr::ok) return false;
        // Fresh copies in each round discard what a rejected attempt wrote, and fields without an
        // edit keep the caller's values.
        plot_parameters edited = record;
        axis_parameters edited_axis = parameter_axis;
        if (dialog.set_new_3d_parameters(edited, edited_axis)) {
            record = edited;
            parameter_axis = edited_axis;
            set_full_repaint(10);
            return true;
        }
        message_box(plot_parameters_error_message);
    }
}

} // namespace framework
