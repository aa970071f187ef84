/*
 * Computes the electric field modulus over the height z in a layer stack, one curve per spectral
 * position, and shows the curves in a collector window. recalc drives the work: it prepares the
 * stack, reads the controls, rebuilds profile_ for each position and samples it on the z grid into
 * pending_. publish then moves these curves into the window on the GUI thread, so pending_,
 * interfaces_ and messages_ are working storage of one computation. In report mode the same loop
 * also writes its numbers to a workbook sheet. Derived monitors change the result through the
 * virtual operations.
 */
#include "layers/distributions/electric_field_distribution.h"

#include <algorithm>
#include <cmath>

#include "framework/objects/stream_version.h"
#include "framework/plot/graphic_objects.h"
#include "framework/plot/plot_2d.h"
#include "framework/spectrum/range_dialog.h"
#include "framework/text/number_text.h"
#include "framework/text/user_messages.h"
#include "framework/workbook/report_window.h"
#include "layers/distributions/front_preparation.h"
#include "layers/rows/simple_layer.h"
#include "layers/stack/layer_controller.h"
#include "layers/stack/layer_stack_owner.h"
#include "layers/stack/stack_drags.h"
#include "platform/basic_controls.h"
#include "platform/choice_controls.h"
#include "platform/errors.h"
#include "platform/float32.h"
#include "platform/panels.h"
#include "platform/strict_number.h"
#include "platform/threads.h"

namespace layers {

namespace {

/// More spectral positions than a record or a dialog can sensibly ask for.
constexpr std::int32_t max_positions = 100000;
/// More z points than a window can sensibly show.
constexpr std::int32_t max_points = 1000000;

// Accepts whole numbers from 0 to max_points, so "200" gives 200 while "-1" and "abc" give
// nothing. Zero passes here; point_count raises it to 2 for the computation.
std::optional<std::int32_t> edit_integer(const std::string& text)
{
    const auto v = platform::parse_int(platform::trim_blanks(text));
    if (!v || *v < 0 || *v > max_points) return std::nullopt;
    return static_cast<std::int32_t>(*v);
}

} // namespace

std::optional<float> edit_number(const std::string& text)
{
    const auto v = platform::parse_double(platform::trim_blanks(text));
    // The range is tested on the double because converting a value beyond the float range would be
    // undefined.
    if (!v || !platform::fits_float32(*v)) return std::nullopt;
    return static_cast<float>(*v);
}

void set_axis(framework::axis_parameters& axis, const char* text, const char* unit, float minimum,
              float maximum, float ticks, std::int16_t decimals)
{
    axis.text.set(text);
    axis.unit.set(unit);
    axis.minimum = minimum;
    axis.maximum = maximum;
    axis.ticks = ticks;
    axis.decimals = decimals;
}

TElectric_field_distribution::TElectric_field_distribution(platform::form* owner) : Tcollector_main(owner)
{
    // The controls must exist before the defaults are set, since set_defaults ends in
    // parameters_to_controls, which writes to the edits without a null check.
    build_controls();
    set_defaults();
}

TElectric_field_distribution::~TElectric_field_distribution() = default;

void TElectric_field_distribution::set_defaults()
{
    type_name = field_distribution_type_name;
    set_caption("Electric field distribution");
    angle = 0;
    polarization = 0;
    first_position = 200;
    last_position = 800;
    position_unit = framework::spectral_units::nanometre;
    position_count = 10;
    spectral_unit = framework::spectral_units::none;
    // The z range is in µm with 0 at the interface of the exit medium, so the default window
    // begins 1 µm inside that medium.
    xmin = -1.0f;
    xmax = 5.0f;
    plotpara.title.set("Field distribution");
    set_axis(plotpara.x, "z", "|m|m", -1, 5, 1.0f, 0);
    set_axis(plotpara.y, "Electric field amplitude", "", 0, 2, 0.5f, 1);
    // The backup is taken after title and axes are set, so that it holds the defaults of this
    // window and not those of the base class.
    plotpara_backup = plotpara;
    parameters_to_controls();
}

void TElectric_field_distribution::build_controls()
{
    // What the collector imports or creates does not belong to a computed window.
    for (platform::menu_item* item : {Import1, Importxy1y21, Importp1p2xy1y21, Importxy1y2fromlefttoright1,
                                      Importp1p2xy1y2fromlefttoright1, exchange.Import2,
                                      exchange.Importxyfromlefttoright1, Clearlist1, New1})
        if (item) item->visible = false;
    for (platform::tool_button* b : {SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6, SpeedButton7,
                                     SpeedButton8, SpeedButton9, SpeedButton10, SpeedButton11, SpeedButton12})
        if (b) b->set_visible(false);

    parameter_panel = &add<platform::panel>("parameter_panel");
    parameter_panel->set_align(platform::align::top);
    parameter_panel->set_height(30);
    auto& p = *parameter_panel;
    const auto label = [&](const char* name, const char* text, int left) {
        auto& l = p.add<platform::label>(name);
        l.set_caption(text);
        l.set_bounds(left, 8, 60, 16);
        return &l;
    };
    const auto editor = [&](const char* name, int left, int width) {
        auto& e = p.add<platform::edit>(name);
        e.set_bounds(left, 4, width, 21);
        return &e;
    };
    stack_caption_label = label("stack_caption_label", "Layer stack:", 4);
    stack_label = label("stack_label", no_stack_caption, 72);
    stack_label->set_width(120);
    // The layer-stack list binds a stack dropped here; the label takes every drag.
    stack_label->drop.on_drag_over = [](const platform::drop_info&) { return true; };
    // Every drag is accepted, but only one that carries a stack changes anything; other data falls
    // through without effect.
    stack_label->drop.on_drop = [this](const platform::drop_info& info) {
        if (const stack_drag* d = stack_drag_of(info.data)) set_stack(d->stack);
    };
    angle_label = label("angle_label", "Angle:", 196);
    angle_edit = editor("angle_edit", 236, 50);
    pol_label = label("pol_label", "Pol.:", 292);
    pol_box = &p.add<platform::combo_box>("pol_box");
    pol_box->set_bounds(322, 4, 64, 21);
    // The order of the items is part of the data: the item index is used directly as polarization,
    // 0 for s and 1 for p.
    pol_box->set_items({"s-pol", "p-pol"});
    pol_box->set_item_index(0);
    range_label = label("range_label", "z-range:", 392);
    range_label->set_width(90);
    zmin_edit = editor("zmin_edit", 484, 56);
    dots_label = label("dots_label", "...", 542);
    zmax_edit = editor("zmax_edit", 556, 56);
    points_label = label("points_label", "Number of points:", 618);
    points_label->set_width(100);
    points_edit = editor("points_edit", 720, 44);

    Update1->on_click = [this] { Update1Click(); };
    Report1->on_click = [this] { Report1Click(); };
    Range1->on_click = [this] { Range1Click(); };
    // The menu item toggles through the setter, which keeps the flag and the check mark equal.
    Automaticupdate1 =
        &Options1->add("Automatic update", [this] { set_automatic_update(!automatic_update_); });
    Automaticupdate1->name = "Automaticupdate1";
    menu().changed();
}

void TElectric_field_distribution::set_automatic_update(bool on)
{
    automatic_update_ = on;
    if (Automaticupdate1) Automaticupdate1->set_checked(on);
}

// Only the pointer and the caption change here; the curves stay as they are until the next recalc.
void TElectric_field_distribution::set_stack(Tlayer_controller* s)
{
    stack = s;
    if (stack_label) stack_label->set_caption(s ? s->caption() : no_stack_caption);
}

// Controls.

void TElectric_field_distribution::controls_to_parameters()
{
    // A negative index, as a box without a selection gives, becomes 0 and therefore s
    // polarisation.
    polarization = std::max(0, pol_box->item_index());
    if (const auto a = edit_number(angle_edit->text())) {
        angle = *a;
        // An angle outside the range is reported but still used. The field depends on the squared
        // sine only, so -10 gives the same curves as 10.
        if (angle < 0) framework::message_box("Error: Angle of incidence negative");
        if (angle > 180) framework::message_box("Error: Angle of incidence larger than 180°!");
    } else {
        angle = 0;
        framework::message_box("Check angle of incidence!");
    }
    if (const auto v = edit_number(zmin_edit->text())) {
        xmin = *v;
    } else {
        xmin = 0;
        framework::message_box("Check z_min!");
    }
    if (const auto v = edit_number(zmax_edit->text())) {
        xmax = *v;
    } else {
        xmax = 0;
        framework::message_box("Check z_max!");
    }
    // 200 points are the fallback when the text is not a whole number in the accepted range.
    std::int32_t n = 200;
    if (const auto v = edit_integer(points_edit->text()))
        n = *v;
    else
        framework::message_box("Check number of points!");
    // The grid is resized only when the count really differs.
    if (n != no_points) change_no_points(n);
}

void TElectric_field_distribution::parameters_to_controls()
{
    // Any value other than 1 is shown as s-pol, in agreement with field_profile::build, which
    // treats only 1 as p.
    pol_box->set_item_index(polarization == 1 ? 1 : 0);
    angle_edit->set_text(framework::real_to_string(angle, 6, 2));
    zmin_edit->set_text(framework::real_to_string(xmin, 6, 4));
    zmax_edit->set_text(framework::real_to_string(xmax, 6, 4));
    points_edit->set_text(framework::int_to_string(no_points, 4));
    // Without a stack the label keeps its text, which set_stack or load_config has chosen.
    if (stack) stack_label->set_caption(stack->caption());
}

// The values are written back after reading, so a text that could not be read is replaced by the
// default the computation really uses.
void TElectric_field_distribution::take_controls()
{
    if (!platform::is_gui_thread()) return;
    controls_to_parameters();
    parameters_to_controls();
}

// Stream.

void TElectric_field_distribution::store_config(platform::config_stream& stream)
{
    // The order and widths of these writes must match the reads in load_config exactly; a new
    // field needs a version test on both sides.
    Tcollector_main::store_config(stream);
    stream.write_int32(polarization);
    stream.write_float32(angle);
    stream.write_float32(first_position);
    stream.write_float32(last_position);
    stream.write_int32(position_count);
    stream.write_byte(position_unit);
    // The stack is stored as its index in stack_list, with -1 when there is no stack or no list.
    stream.write_int32(stack && stack_list ? stack_list->index_of_stack(stack) : -1);
    if (framework::version_above(framework::write_version, 1.9L))
        stream.write_byte(automatic_update_ ? 1 : 0);
    framework::write_section_end(stream);
}

void TElectric_field_distribution::load_config(platform::config_stream& stream)
{
    Tcollector_main::load_config(stream);
    polarization = stream.read_int32();
    angle = stream.read_float32();
    first_position = stream.read_float32();
    last_position = stream.read_float32();
    // The count is checked before it is assigned, so a bad record throws with position_count
    // unchanged, although the fields read before it are already replaced.
    const std::int32_t count = stream.read_int32();
    if (count < 0 || count > max_positions)
        throw platform::stream_error("Error: Number of spectral positions of " + caption() +
                                     " out of range!");
    position_count = count;
    position_unit = stream.read_byte();
    const std::int32_t index = stream.read_int32();
    // stack_list has to be set before loading; without it the stored index is read but the stack
    // becomes null.
    Tlayer_controller* s = stack_list ? stack_list->stack_at(index) : nullptr;
    stack = s;
    stack_label->set_caption(s ? s->caption() : "");
    // Older records lack this byte. Reading it anyway would shift everything after it, so the flag
    // keeps its present value for them.
    if (framework::version_above(framework::read_version, 1.9L))
        set_automatic_update(stream.read_byte() != 0);
    framework::read_section_end(stream);
    parameters_to_controls();
}

// Computation.

bool TElectric_field_distribution::prepare_computation()
{
    if (!stack) return false;
    return prepare_front(*stack, platform::is_gui_thread(), front_);
}

std::int32_t TElectric_field_distribution::point_count() const
{
    // The minimum of 2 keeps the divisor n - 1 in recalc from being zero.
    return std::max(2, no_points);
}

// Positions are evenly spaced with both ends included: from 200 to 800 with 10 positions, k = 1
// gives 200 + 600 / 9 = 266.67 and k = 9 gives 800. Fewer than two positions return the first one,
// which also avoids a division by zero.
float TElectric_field_distribution::position(std::int32_t k) const
{
    if (position_count < 2) return first_position;
    return static_cast<float>(first_position +
                              double(last_position - first_position) * k / (position_count - 1));
}

void TElectric_field_distribution::note(const std::string& text)
{
    // The same failure can occur at many spectral positions; the search keeps the user from
    // getting one message box for each.
    if (std::find(messages_.begin(), messages_.end(), text) == messages_.end()) messages_.push_back(text);
}

void TElectric_field_distribution::start_report()
{
    if (!report_mode || !framework::report_window) return;
    auto& book = *framework::report_window;
    book.select_or_create_sheet(last_distribution_sheet);
    book.clear_sheet();
}

// Does nothing outside report mode, so the computation can call it unconditionally. In the sheet,
// row 1 holds the spectral positions, column 1 the heights, and column k + 2 the curve of position
// k.
void TElectric_field_distribution::report_cell(int row, int col, double value)
{
    if (report_mode && framework::report_window)
        framework::report_window->write_cell_number(last_distribution_sheet, row, col, value);
}

void TElectric_field_distribution::report_text(int row, int col, const std::string& text)
{
    if (report_mode && framework::report_window)
        framework::report_window->write_cell_text(last_distribution_sheet, row, col, text);
}

// The returned reference is valid only until the next call, because growing pending_ may move its
// elements. The range is copied from xmin and xmax, so the controls must have been taken before.
TElectric_field_distribution::curve& TElectric_field_distribution::add_pending(std::int32_t k, std::int32_t n)
{
    curve& c = pending_.emplace_back();
    c.grid.xmin = xmin;
    c.grid.xmax = xmax;
    c.grid.y_values.assign(std::size_t(n), 0.0f);
    const std::string number = framework::real_to_string(position(k), 10, parameter_axis.decimals);
    c.name = number + " " + std::string(framework::spectral_unit_name(position_unit));
    c.parameter = number;
    report_cell(1, k + 2, position(k));
    return c;
}

// The answer refers to the elements last put into profile_, so a computation must have filled it
// first.
std::int32_t TElectric_field_distribution::calc_index_of_layer(double z)
{
    return profile_.index_of_layer(z);
}

float TElectric_field_distribution::recompute(float value, float, double)
{
    return value;
}

void TElectric_field_distribution::recalc()
{
    // Returning before anything is cleared leaves the curves already in the window untouched.
    if (!prepare_computation()) return;
    messages_.clear();
    pending_.clear();
    start_report();
    // This may change the range and the number of points, so it has to run before point_count.
    take_controls();
    const std::int32_t n = point_count();
    for (std::int32_t k = 0; k < position_count; ++k) {
        const float x = framework::to_wavenumber_safe(position_unit, position(k));
        // Permittivities depend on the wavenumber, so the stack is prepared first, then its data
        // goes into profile_, and only then are the matrices built. Another order would mix the
        // data of two spectral positions.
        stack->prepare_wavenumber(x);
        fill_elements(front_, profile_);
        profile_.build(x, angle, polarization);
        curve& c = add_pending(k, n);
        // The curve added above stays in pending_ with its zeros, so this position still appears
        // in the window under its own name.
        if (!profile_.usable()) {
            note(transmittance_too_low);
            continue;
        }
        for (std::int32_t i = 0; i < n; ++i) {
            // Height in µm with both ends of the range included: from -1 to 5 with n = 7 the step
            // is 1, so i = 1 lies at z = 0. The division by 10000 below turns it into the cm that
            // profile_ expects.
            const double z_um = xmin + double(xmax - xmin) * i / (n - 1);
            const double z = z_um / 10000;
            std::int32_t j = 0;
            const float value = recompute(float(std::sqrt(profile_.field_squared(z, j))), x, z);
            c.grid.y_values[std::size_t(i)] = value;
            // The heights are rewritten for each usable position; the numbers are the same, and
            // the column is filled even if the first position was unusable.
            report_cell(i + 2, 1, z_um);
            report_cell(i + 2, k + 2, value);
        }
    }
    find_layer_tops();
    publish();
}

void TElectric_field_distribution::find_layer_tops()
{
    interfaces_.clear();
    double top = 0;
    // The first and last elements are left out. Comparing k + 1 with the size, rather than
    // subtracting from it, keeps an empty list from wrapping around to a huge bound.
    for (std::size_t k = 1; k + 1 < front_.size(); ++k) {
        top += front_[k].layer->thickness * 1e4;
        interfaces_.push_back(top);
    }
}

void TElectric_field_distribution::publish()
{
    const std::int32_t n = point_count();
    platform::synchronize([&] {
        // The old curves go first; each new one is then loaded into the window's own grid and
        // copied from there into the list. The grid is resized before its values are assigned.
        spectra_list->clear();
        for (const curve& c : pending_) {
            xmin = c.grid.xmin;
            xmax = c.grid.xmax;
            change_no_points(c.grid.no_points());
            y_values = c.grid.y_values;
            copy_to_new_object_3(c.name, c.parameter);
        }
        // With no spectral positions the loop sets no grid size, so the window gets the point
        // count here.
        if (pending_.empty()) change_no_points(n);
        parameter_axis.unit.set(std::string(framework::spectral_unit_name(position_unit)));
        parameter_axis.text.set("Spectral position");
        sort();
        show_interfaces = 1;
        // Drawing uses this copy, which changes only inside the synchronized block, while
        // interfaces_ may be rewritten by a computation on another thread.
        shown_interfaces_ = interfaces_;
        full_redraw();
    });
    pending_.clear();
    if (messages_.empty()) return;
    if (platform::is_gui_thread()) {
        for (const auto& m : messages_)
            framework::message_box(m);
    } else {
        // The computation goes on; the user reads the messages when the GUI thread comes to them.
        platform::post_to_gui([texts = messages_] {
            for (const auto& m : texts)
                framework::message_box(m);
        });
    }
    // The posted function holds its own copy of the texts, so the list can be emptied before they
    // have been shown.
    messages_.clear();
}

void TElectric_field_distribution::update_data()
{
    recalc();
    platform::synchronize([this] { update_plot(); });
}

// Drawing.

void TElectric_field_distribution::do_plot()
{
    // With fewer than two positions the frame mode is set before the base class draws: a saved
    // mode up to 30 is restored, a larger one such as 35 becomes 1.
    if (position_count < 2) plotpara.frame_mode = saved_frame_mode <= 30 ? std::int16_t(saved_frame_mode) : 1;
    Tcollector_main::do_plot();
    if (show_interfaces && plotpara.frame_mode < 31) plot_interfaces();
}

void TElectric_field_distribution::plot_interfaces()
{
    const auto& ax = plotpara.x;
    // An axis may run from high to low, so the limits are sorted before positions are compared
    // with them.
    const double lo = std::min(ax.minimum, ax.maximum);
    const double hi = std::max(ax.minimum, ax.maximum);
    const double y1 = framework::axis_to_page(plotpara.y, plotpara.y.minimum);
    const double y2 = framework::axis_to_page(plotpara.y, plotpara.y.maximum);
    const auto line = [&](double v) {
        const double px = framework::axis_to_page(ax, v);
        // A position that cannot be mapped to the page comes back as NaN and is skipped.
        if (std::isnan(px) || std::isnan(y1) || std::isnan(y2)) return;
        framework::tline(1, float(px), float(y1), float(px), float(y2), 1).draw();
    };
    // The line at 0 is drawn separately because find_layer_tops adds no entry for the start of its
    // sum. The strict comparisons leave out lines that would fall on the frame.
    if (lo < 0 && hi > 0) line(0);
    for (const double v : shown_interfaces_)
        if (v > lo && v < hi) line(v);
}

// Menu commands.

void TElectric_field_distribution::Update1Click()
{
    update_data();
}

void TElectric_field_distribution::Report1Click()
{
    // The mode is on only during this one recalc. It is reset on an exception too, since otherwise
    // every later update would also write to the sheet.
    report_mode = 1;
    try {
        recalc();
    } catch (...) {
        report_mode = 0;
        throw;
    }
    report_mode = 0;
    full_redraw();
    update_plot();
}

void TElectric_field_distribution::Range1Click()
{
    // The dialog works on copies, so cancelling it or entering a count out of range leaves all
    // four settings unchanged. Accepted values take effect at the next recalc.
    float lo = first_position, hi = last_position;
    std::int32_t n = position_count;
    framework::spectral_unit unit = position_unit;
    if (!plain_range_dialog(framework::range_dialog_modes::everything, lo, hi, n, unit)) return;
    if (n < 0 || n > max_positions) return;
    first_position = lo;
    last_position = hi;
    position_count = n;
    position_unit = unit;
}

} // namespace layers
