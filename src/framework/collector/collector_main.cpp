/*
 * Gathers spectra as records in the list window and draws, stores and recalculates them together.
 * An imported file, a dropped spectrum or a computed curve first becomes the window's own spectrum
 * (points, values, range, unit), and take_grid then copies that into a new or selected record.
 * Drawing runs the other way: the overlay resamples each active record onto the window's grid,
 * using the window's value array as its workspace. The frame mode in plotpara decides between
 * overlay and three-dimensional picture, and the view buttons change either that mode or the eye
 * position before asking for a redraw.
 */
#include "framework/collector/collector_main.h"

#include <cmath>
#include <exception>
#include <span>

#include "framework/collector/legend_dialog.h"
#include "framework/collector/plot_dialog_3d.h"
#include "framework/navigation/spectrum_drag.h"
#include "framework/objects/print_page.h"
#include "framework/objects/stream_version.h"
#include "framework/plot/plot_2d.h"
#include "framework/plot/plot_markers.h"
#include "framework/spc/spc_files.h"
#include "framework/spectrum/formula_values.h"
#include "framework/spectrum/range_dialog.h"
#include "framework/text/number_text.h"
#include "framework/text/user_messages.h"
#include "platform/float32.h"
#include "platform/input_dialogs.h"
#include "platform/strict_number.h"
#include "platform/threads.h"

namespace framework {

namespace {

// Radians per degree, because view_angle is kept in whole degrees while std::cos and std::sin take
// radians.
constexpr double degrees = 3.14159265358979323846 / 180.0;

/// A parameter text as a number, when it is one.
std::optional<float> parameter_of(const std::string& text)
{
    const auto v = platform::parse_double(platform::trim_blanks(text));
    // The range test has to precede the cast: 1e39 is a valid double but lies above the float
    // maximum of about 3.4e38, and converting such a value is undefined behaviour.
    if (!v || !platform::fits_float32(*v)) return std::nullopt;
    return static_cast<float>(*v);
}

// Fills one axis record. Factor 1 and height 7 are the same for the three default axes, so they
// are fixed here instead of being passed in.
void set_axis(axis_parameters& a, const char* name, std::int16_t decimals, float lo, float hi, float ticks,
              float offset, float length, const char* text, const char* unit)
{
    a.name.set(name);
    a.decimals = decimals;
    a.minimum = lo;
    a.maximum = hi;
    a.ticks = ticks;
    a.offset = offset;
    a.length = length;
    a.text.set(text);
    a.unit.set(unit);
    a.factor = 1;
    a.height = 7;
}

// Replaces a whole record by the next N bytes of the stream. N has to be the record's own stored
// size, since it sets both how far the stream advances and the fixed extent of the span given to
// from_bytes.
template <std::size_t N> void read_block(platform::config_stream& stream, auto& record)
{
    const std::vector<std::uint8_t> bytes = stream.read_bytes(N);
    record = std::remove_reference_t<decltype(record)>::from_bytes(std::span<const std::uint8_t, N>(bytes.data(), N));
}

} // namespace

Tcollector_main::Tcollector_main(platform::form* owner) : Ty_field(owner)
{
    set_caption("Collector");
    spectra_list = std::make_unique<Tcollector_list>(this);
    // Both handlers capture this window, so the list must not outlive it. The index passed to
    // on_import names the record that the chosen file overwrites.
    spectra_list->on_new_and_import = [this] { Import1Click(); };
    spectra_list->on_import = [this](int index) { onlyimport(index); };
    build_controls();
    set_defaults();
}

// spectra_list is the first member declared in this class, so without the reset it would be the
// last of them destroyed, after the legend, the axis and the other fields.
Tcollector_main::~Tcollector_main()
{
    // The list's handlers and the controls' refer to this window: release them while it is whole.
    spectra_list.reset();
}

void Tcollector_main::set_defaults()
{
    legend.top = 200;
    legend.left = 205;
    legend.letter_height = 4;
    legend.mode = 1;
    legend.width = 85;

    plotpara.title.set("Title");
    plotpara.title_height = 7;
    plotpara.frame_mode = 1;
    plotpara.line_mode = 1;
    plotpara.grid_line_mode = 3;
    plotpara.pen_data = 4;
    plotpara.pen_frame = 1;
    plotpara.pen_grid = 2;
    set_axis(plotpara.x, "Wavenumber", 0, 500, 5000, 1000, 50, 150, "x-axis", "");
    set_axis(plotpara.y, "y-axis", 1, 0, 1, 0.2f, 50, 140, "y-axis", "");
    set_axis(parameter_axis, "Parameter", 1, 0, 1, 0.2f, 35, 150, "p-axis", "");
    set_range(200, spectral_units::wavenumber, 500, 5000); // the x axis takes the unit's texts
    // Taken after set_range, so that the backup already holds the range and unit texts set there.
    plotpara_backup = plotpara;

    view_angle = -45;
    // The same relation as in place_eye, written out because place_eye would also start a redraw
    // during construction.
    eye_distance = 5;
    eye_point = {static_cast<float>(5 * std::cos(-45 * degrees)), static_cast<float>(5 * std::sin(-45 * degrees)),
                 2};
    // The overlay mode that the "2D" button returns to until a picture button saves another one.
    saved_frame_mode = plotpara.frame_mode;
}

void Tcollector_main::build_controls()
{
    // The formula controls are only hidden, not removed: recalc still takes its text from
    // formula_editor. Each pointer is tested because the controls may be absent.
    for (platform::control* c : {static_cast<platform::control*>(formula_label),
                                 static_cast<platform::control*>(formula_editor),
                                 static_cast<platform::control*>(apply_formula)})
        if (c) c->set_visible(false);
    OpenDialog1.filter = "Collector|*.col|All files|*.*";
    OpenDialog1.default_ext = "col";
    SaveDialog1.filter = "Collector object|*.col|All files|*.*";
    SaveDialog1.default_ext = "col";

    // The spectrum window's handlers that the collector replaces by its own.
    Import1->caption = "New and import";
    Import1->on_click = [this] { Import1Click(); };
    Range1->on_click = [this] { Range1Click(); };
    drop.on_drop = [this](const platform::drop_info& d) {
        if (d.data.what == platform::drag_data::kind::files) DragDropProcessDropped(d.data.files);
    };
    if (exchange.drag_button)
        exchange.drag_button->on_mouse_down = [this](platform::mouse_button, platform::shift_state, int, int) {
            drag_buttonMouseDown();
        };

    auto& bar = menu();
    // Hands the item back by reference so that its address can be kept in the matching member.
    const auto add = [](platform::menu_item& item, const char* name) -> platform::menu_item& {
        item.name = name;
        return item;
    };
    ShowList1 = &add(bar.add("&Show List", [this] { ShowList1Click(); }), "ShowList1");
    Clearlist1 = &add(bar.add("Clear list", [this] { Clearlist1Click(); }), "Clearlist1");
    Autocolor1 = &add(bar.add("Autocolor", [this] { Autocolor1Click(); }), "Autocolor1");
    Editlegendparameters1 = &add(graphics1->add("Edit legend parameters", [this] { Editlegendparameters1Click(); }),
                                 "Editlegendparameters1");

    // The workbook menu: the spectrum window's items with the collector's captions and handlers, and
    // the block layouts beside them.
    auto& book = *exchange.Workbook1;
    exchange.Import2->caption = "Import xy downwards";
    exchange.Import2->on_click = [this] { Import2Click(); };
    Importxy1y21 = &add(book.insert(1, "Import x y1 y2 ... downwards", [this] { Importxy1y21Click(); }),
                        "Importxy1y21");
    Importp1p2xy1y21 = &add(book.insert(2, "Import _ p1 p2 ... x y1 y2 ... downwards",
                                        [this] { Importp1p2xy1y21Click(); }),
                            "Importp1p2xy1y21");
    exchange.Export2->caption = "Export _ p1 p2 ... x y1 y2 ... downwards";
    exchange.Importxyfromlefttoright1->on_click = [this] { Importxyfromlefttoright1Click(); };
    // Positions refer to the menu as already extended: the inserts at 1 and 2 moved the later
    // items down by two, so position 6 is the place of the item that was at 4. Reordering the
    // inserts changes the layout.
    Importxy1y2fromlefttoright1 =
        &add(book.insert(6, "Import x y1 y2 ... from left to right", [this] { Importxy1y2fromlefttoright1Click(); }),
             "Importxy1y2fromlefttoright1");
    Importp1p2xy1y2fromlefttoright1 = &add(book.insert(7, "Import _ p1 p2 ... x y1 y2 ... from left to right",
                                                       [this] { Importp1p2xy1y2fromlefttoright1Click(); }),
                                           "Importp1p2xy1y2fromlefttoright1");
    exchange.Exportxyfromlefttoright1->caption = "Export _ p1 p2 ... x y1 y2 ... from left to right";
    bar.changed();

    // Without a toolbar the SpeedButton pointers stay nullptr; the menu above is complete either
    // way.
    if (!toolbar) return;
    // One row of the button table: slot is the address of the member that receives the created
    // button, click the method it runs.
    struct button_spec
    {
        platform::tool_button** slot;
        const char* name;
        const char* caption;
        const char* hint;
        void (Tcollector_main::*click)();
    };
    const button_spec buttons[] = {
        {&SpeedButton3, "SpeedButton3", "Up", "Move the eye up", &Tcollector_main::SpeedButton3Click},
        {&SpeedButton4, "SpeedButton4", "Down", "Move the eye down", &Tcollector_main::SpeedButton4Click},
        {&SpeedButton5, "SpeedButton5", "Left", "Turn the view to the left", &Tcollector_main::SpeedButton5Click},
        {&SpeedButton6, "SpeedButton6", "Right", "Turn the view to the right", &Tcollector_main::SpeedButton6Click},
        {&SpeedButton7, "SpeedButton7", "Forw.", "Move the eye closer", &Tcollector_main::SpeedButton7Click},
        {&SpeedButton8, "SpeedButton8", "Backw.", "Move the eye away", &Tcollector_main::SpeedButton8Click},
        {&SpeedButton9, "SpeedButton9", "2D", "2-D overlay", &Tcollector_main::SpeedButton9Click},
        {&SpeedButton10, "SpeedButton10", "3D", "3-D waterfall", &Tcollector_main::SpeedButton10Click},
        {&SpeedButton11, "SpeedButton11", "Mesh", "3-D mesh", &Tcollector_main::SpeedButton11Click},
        {&SpeedButton12, "SpeedButton12", "Test", "Test picture", &Tcollector_main::SpeedButton12Click},
    };
    // Buttons are 38 wide at a pitch of 40: the first spans 256 to 294, the second 296 to 334, the
    // tenth 616 to 654.
    int x = 256;
    // The method pointer is copied into each handler, because the table is a local array that is
    // gone by the time a button is pressed.
    for (const auto& b : buttons) {
        *b.slot = &add_tool_button(*toolbar, b.name, b.caption, b.hint, {x, 2, x + 38, 27},
                                   [this, click = b.click] { (this->*click)(); });
        x += 40;
    }
    SpeedButton12->set_visible(false);
}

// Stream.

void Tcollector_main::store_config(platform::config_stream& stream)
{
    // The order of writes is the stream format: base window, list, legend, the 3-D block for newer
    // versions, section end. load_config has to read the same sequence with the same widths.
    Ty_field::store_config(stream);
    spectra_list->store_config(stream);
    stream.write_bytes(legend.to_bytes());
    // A 32-bit 1.655 lies below the decimal 1.655: such a stream has no 3-D block.
    if (version_above(write_version, 1.655L)) {
        stream.write_float32(eye_distance);
        stream.write_float32(eye_point.x);
        stream.write_float32(eye_point.y);
        stream.write_float32(eye_point.z);
        stream.write_int32(view_angle);
        stream.write_bytes(parameter_axis.to_bytes());
        stream.write_int32(saved_frame_mode);
    }
    write_section_end(stream);
}

void Tcollector_main::load_config(platform::config_stream& stream)
{
    // A stream without the 3-D block leaves the eye, the view angle, the parameter axis and the
    // saved frame mode at their present values.
    Ty_field::load_config(stream);
    spectra_list->load_config(stream);
    read_block<legend_parameters::size>(stream, legend);
    if (version_above(read_version, 1.655L)) {
        eye_distance = stream.read_float32();
        eye_point.x = stream.read_float32();
        eye_point.y = stream.read_float32();
        eye_point.z = stream.read_float32();
        view_angle = stream.read_int32();
        read_block<axis_parameters::size>(stream, parameter_axis);
        saved_frame_mode = stream.read_int32();
    }
    read_section_end(stream);
}

// Records.

void Tcollector_main::take_grid(Tspectrum_object& s)
{
    // Point count, values, unit and range belong together and are all taken at once. The values
    // are a copy, so later imports into the window do not alter the record.
    s.no_points = no_points;
    s.values = y_values;
    s.unit = spectral_unit;
    s.xmin = xmin;
    s.xmax = xmax;
    spectra_list->grid->invalidate();
}

Tspectrum_object* Tcollector_main::add_record()
{
    Tspectrum_object* s = spectra_list->new_item_and_pointer(spectrum_object_type_name);
    if (!s) return nullptr;
    const int count = spectra_list->item_count();
    // The count already includes the new record, so colours run from 1 to 8 and start again: the
    // 1st record gets 1, the 8th gets 8, the 9th gets 1. The count decides, not the row where the
    // record was inserted.
    s->colour = static_cast<std::int16_t>((count - 1) % 8 + 1);
    s->line_type = 1;
    s->active = true;
    s->comment = comment;
    take_grid(*s);
    return s;
}

void Tcollector_main::copy_to_new_object(const std::string& file_name)
{
    if (Tspectrum_object* s = add_record()) {
        s->name = "no name";
        s->file_name = file_name;
        s->parameter = 0;
    }
}

void Tcollector_main::copy_to_new_object_2()
{
    Tspectrum_object* s = add_record();
    if (!s) return;
    s->file_name = "Dropped";
    // The record is already in the list with its grid while the questions are open; cancelling
    // them does not remove it.
    s->name = platform::input_box(collector_entry_caption, "New name", "no name");
    // Asked again until the answer is a number; Cancel stops asking and keeps the parameter 0.
    std::string value;
    while (platform::input_query(collector_entry_caption, "New value", value)) {
        if (const auto p = parameter_of(value)) {
            s->parameter = *p;
            break;
        }
        value.clear();
    }
    // take_grid asked for a repaint before the name and parameter were known, so the list needs
    // another one.
    spectra_list->grid->invalidate();
}

void Tcollector_main::copy_to_new_object_3(const std::string& name, const std::string& parameter_text)
{
    Tspectrum_object* s = add_record();
    if (!s) return;
    const auto p = parameter_of(parameter_text);
    // With name "a", the text "12.5" gives a record named "a" with parameter 12.5, while the text
    // "blank" gives a record named "blank" with parameter 0. The file name is "a" in both cases.
    s->name = p ? name : parameter_text;
    s->file_name = name;
    s->parameter = p.value_or(0.0f);
}

void Tcollector_main::copy_to_selected_object(std::int32_t index, const std::string& file_name)
{
    // An index outside the list changes nothing. For a valid one the record keeps its name,
    // parameter, colour, line type and activity.
    Tspectrum_object* s = spectra_list->spectrum(index);
    if (!s) return;
    take_grid(*s);
    s->type_name = spectrum_object_type_name;
    s->file_name = file_name;
}

void Tcollector_main::add_curve(const equidistant_grid& curve, const std::string& name,
                                const std::string& parameter_text)
{
    // The list's grid and the window's spectrum belong to the GUI thread.
    platform::synchronize([&] {
        // Range, point count and values must all be the curve's before the record is made, since
        // take_grid copies them from the window. The unit is not set here, so the record gets the
        // window's current one.
        xmin = curve.xmin;
        xmax = curve.xmax;
        change_no_points(curve.no_points());
        y_values = curve.y_values;
        copy_to_new_object_3(name, parameter_text);
        full_redraw();
    });
}

void Tcollector_main::clearlist()
{
    spectra_list->clear();
    change_no_points(0);
    full_redraw();
}

void Tcollector_main::sort()
{
    spectra_list->sort();
}

// File imports, drops and drags.

bool Tcollector_main::read_spectrum(const std::string& file_name, std::int32_t filter_index)
{
    // An import that a subclass replaces without going through the readers counts as read.
    last_import_status = import_status::read;
    // True means failure, so callers add a record only on false. An exception is reported to the
    // user here; a reader that signals failure through last_import_status returns true without a
    // message from this method.
    try {
        import_with_operation(filter_index, file_name);
    } catch (const std::exception&) {
        message_box(collector_read_error);
        return true;
    }
    return last_import_status != import_status::read;
}

void Tcollector_main::Import1Click()
{
    // Multiple selection is on just for this call, because onlyimport uses the same dialog and
    // expects a single file.
    Importdialog.allow_multi_select = true;
    const bool chosen = Importdialog.execute();
    Importdialog.allow_multi_select = false;
    if (!chosen) return;
    const std::vector<std::string> files = Importdialog.files;
    const std::int32_t format = Importdialog.filter_index;
    // Each file passes through the window's own spectrum on its way to a record. A file that fails
    // is skipped and the remaining ones are still read.
    for (const std::string& file : files)
        if (!read_spectrum(file, format)) copy_to_new_object(file);
    invalidate();
}

void Tcollector_main::onlyimport(std::int32_t index)
{
    Importdialog.allow_multi_select = false;
    if (!Importdialog.execute()) return;
    const std::string file = Importdialog.file_name;
    // The file replaces the window's spectrum first and is then copied into the record; a failed
    // read leaves the record untouched.
    if (!read_spectrum(file, Importdialog.filter_index)) copy_to_selected_object(index, file);
    invalidate();
}

void Tcollector_main::DragDropProcessDropped(const std::vector<std::string>& names)
{
    if (names.empty()) return;
    // Reading the dropped file overwrites the window's grid and unit, so they are kept here and
    // put back by set_range at the end.
    const std::int32_t n = no_points;
    // The type needs its namespace because the window's member spectral_unit hides it inside the
    // class.
    const framework::spectral_unit unit = spectral_unit;
    const float lo = xmin, hi = xmax;
    // A drop that begins with the marker carries the file in the second entry and, optionally, the
    // unit's text in the third. Otherwise the first entry is itself the file.
    if (names[0] == object_information_marker) {
        show(); // to the front
        // A file that cannot be read adds no record.
        if (names.size() >= 2 && !read_spectrum(names[1], spc::spc_import_format)) {
            // The unit has to be in place before the record is made, as take_grid copies it from
            // the window.
            if (names.size() > 2 && !names[2].empty()) spectral_unit = spectral_unit_code(names[2]);
            copy_to_new_object_2();
        }
    } else if (const std::int32_t format = drop_format(names[0]); format != 0) {
        // Format 0 means the file name matches no import, and the drop is then ignored.
        if (!read_spectrum(names[0], format)) copy_to_new_object(names[0]);
    }
    set_range(n, unit, lo, hi);
    set_active_control(nullptr);
    full_redraw();
}

void Tcollector_main::drag_buttonMouseDown()
{
    // The selected spectrum goes out with its own grid; the window's spectrum stays as it is.
    const Tspectrum_object* s = spectra_list->spectrum(spectra_list->selected_row() - 1);
    // Spectra start at grid row 1, so row 3 is index 2. Row 0 gives index -1, hence nullptr, and
    // no drag starts.
    if (s && exchange.drag_button) {
        equidistant_grid grid;
        grid.xmin = s->xmin;
        grid.xmax = s->xmax;
        grid.y_values = s->values;
        start_spectrum_drag(*exchange.drag_button, drag_file, grid, s->unit);
    }
    set_active_control(nullptr);
    full_redraw();
}

// Dialogs and menus.

void Tcollector_main::Range1Click()
{
    // The gathered spectra keep their own grids.
    do_range_dialog(range_dialog_modes::everything);
}

void Tcollector_main::ShowList1Click()
{
    spectra_list->show();
}

void Tcollector_main::Autocolor1Click()
{
    spectra_list->Autocolor1Click();
    full_redraw();
}

void Tcollector_main::Editlegendparameters1Click()
{
    edit_legend_parameters(this, legend);
    update_plot();
}

void Tcollector_main::edit_plotparameters()
{
    edit_3d_plot_parameters(this, plotpara, parameter_axis);
    backup_plotparas();
    if (!auto_redraw)
        full_redraw();
    else
        invalidate(); // the paint that follows redraws the page
}

void Tcollector_main::recalc()
{
    const std::string text = formula_editor->text();
    std::vector<float> none;
    // A trial run on an empty array tests the formula before any record is touched, so a faulty
    // formula leaves every spectrum as it was.
    if (!apply_formula_to_values(text, formula, 0, 1, none)) {
        message_box(formula_error_message);
        return;
    }
    // Each record is computed over its own range, inactive ones included.
    for (int k = 0; k < spectra_list->item_count(); ++k) {
        Tspectrum_object& s = *spectra_list->spectrum(k);
        apply_formula_to_values(text, formula, s.xmin, s.xmax, s.values);
    }
    changed = 1;
}

// Drawing.

void Tcollector_main::update_plot()
{
    set_full_repaint(10);
    Ty_field::update_plot();
}

void Tcollector_main::do_plot()
{
    plot_parameters copy = plotpara; // drawing leaves the window's record as it is
    // The picture buttons set 31 (mesh), 32 (waterfall) and 33 (test); modes up to 30 draw the
    // overlay.
    if (copy.frame_mode >= 31)
        plot_picture(copy);
    else
        plot_overlay(copy);
}

void Tcollector_main::plot_overlay(plot_parameters& copy)
{
    const field_view own(y_values);
    plot_report report = plot_2d(own, own, true, xmin, xmax, 0, copy); // frame, axes and title
    // The frame has been drawn by the call with 0 points; clearing the mode keeps the curve calls
    // from drawing it again.
    copy.frame_mode = 0;
    const int count = spectra_list->item_count();
    for (int k = 0; k < count; ++k) {
        if (!spectra_list->active(k)) continue;
        // Resampling writes into y_values itself, so after the loop the window's spectrum holds
        // the last active record on the window's grid.
        y_values = spectra_list->give_selected_field(k, no_points, xmin, xmax, spectral_unit);
        spectra_list->set_plotpara(k, copy);
        const field_view values(y_values);
        plot_report curve = plot_2d(values, values, true, xmin, xmax, no_points, copy);
        // The first message is kept: a later curve's report takes over only while none has been
        // found.
        if (report.message.empty()) report = std::move(curve);
    }
    report_plot(report, plotpara);

    // entry_flags is indexed by record, so the count must stay below the number of entries. The
    // highest index used is then entries - 2, which is also the last flag cleared below. A mode of
    // 0 or less draws no legend.
    if (count >= static_cast<int>(legend_parameters::entries) || legend.mode <= 0) return;
    for (std::size_t j = 0; j + 1 < legend_parameters::entries; ++j)
        legend.entry_flags[j] = 0;
    // These four run in parallel, one element for each active record, whereas entry_flags keeps
    // the list's numbering with gaps for inactive ones.
    std::vector<std::string> names, values;
    std::vector<std::int16_t> pens, modes;
    for (int k = 0; k < count; ++k) {
        const Tspectrum_object& s = *spectra_list->spectrum(k);
        legend.entry_flags[static_cast<std::size_t>(k)] = s.active ? 1 : 0;
        if (!s.active) continue;
        names.push_back(s.name);
        values.push_back(real_to_string(s.parameter, 10, parameter_axis.decimals));
        pens.push_back(s.colour);
        modes.push_back(s.line_type);
    }
    draw_legend(legend, names, values, pens, modes);
}

// View buttons.

void Tcollector_main::place_eye()
{
    // eye_distance is measured in the horizontal plane; the height z stays as it is. Distance 5 at
    // -45 degrees gives x = 3.54 and y = -3.54.
    eye_point.x = static_cast<float>(eye_distance * std::cos(view_angle * degrees));
    eye_point.y = static_cast<float>(eye_distance * std::sin(view_angle * degrees));
    update_plot();
}

void Tcollector_main::SpeedButton3Click()
{
    eye_point.z += 0.5f;
    update_plot();
}

void Tcollector_main::SpeedButton4Click()
{
    // The height stops at 0: from 0.3 the step gives 0, not -0.2.
    eye_point.z = std::max(0.0f, eye_point.z - 0.5f);
    update_plot();
}

void Tcollector_main::SpeedButton5Click()
{
    // The turn is made only if the eye's x stays above 1 afterwards. At distance 5, -75 degrees is
    // allowed (x = 1.29) but -80 is not (0.87). For a distant eye the first test ends the turn at
    // -85.
    if (view_angle >= -84 && std::cos((view_angle - 5) * degrees) * eye_distance > 1) view_angle -= 5;
    place_eye();
}

void Tcollector_main::SpeedButton6Click()
{
    // In steps of 5 from -45 the last turn goes from -10 to -5, so the angle stays negative.
    if (view_angle < -5) view_angle += 5;
    place_eye();
}

void Tcollector_main::SpeedButton7Click()
{
    // Tests the distance after the step, again keeping x above 1. At -45 degrees the eye goes 5,
    // 4, 3, 2 and stops there by the 2.5 limit; at -75 degrees it stops at 4, because 3 would give
    // x = 0.78.
    if (eye_distance > 2.5f && std::cos(view_angle * degrees) * (eye_distance - 1) > 1) eye_distance -= 1;
    place_eye();
}

void Tcollector_main::SpeedButton8Click()
{
    // There is no upper limit. A greater distance also lets the view turn further to the left.
    eye_distance += 1;
    place_eye();
}

void Tcollector_main::SpeedButton9Click()
{
    // The saved mode may come from a stream as any 32-bit number. Values outside 0 to 30 become 1,
    // which also keeps the result below the picture modes and within 16 bits.
    plotpara.frame_mode = saved_frame_mode > 30 || saved_frame_mode < 0 ? 1 : static_cast<std::int16_t>(saved_frame_mode);
    update_plot();
}

void Tcollector_main::switch_picture(std::int16_t mode)
{
    // Must run before frame_mode is overwritten. A mode above 29 is saved as 1, so that switching
    // from one picture to another never records a picture as the mode to return to.
    saved_frame_mode = plotpara.frame_mode > 29 ? 1 : plotpara.frame_mode;
    plotpara.frame_mode = mode;
    update_plot();
}

void Tcollector_main::SpeedButton10Click()
{
    switch_picture(32);
}
void Tcollector_main::SpeedButton11Click()
{
    switch_picture(31);
}
void Tcollector_main::SpeedButton12Click()
{
    switch_picture(33);
}

} // namespace framework
