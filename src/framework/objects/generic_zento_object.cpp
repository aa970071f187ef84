/*
 * Gives object windows their common behaviour: defaults, file handling, printing, reports, and the
 * passing on of keys and mouse clicks to the view methods. Opening runs from open_file through
 * load_configuration to load_config, with a snapshot taken first so that a failed read can be
 * undone. OpenDialog1 holds the name of the current file and SaveDialog1 the name that
 * save_configuration writes to, so the handlers bring the two together before saving. The record
 * methods depend on read_version and write_version, which must be right before a record is read or
 * written.
 */
#include "framework/objects/generic_zento_object.h"

#include <algorithm>

#include "framework/objects/print_page.h"
#include "framework/objects/stream_strings.h"
#include "framework/objects/stream_version.h"
#include "framework/plot/drawing_state.h"
#include "framework/text/program_files.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/print_dialogs.h"
#include "platform/printer.h"
#include "platform/programs.h"

namespace framework {

namespace {
// Passed both when the caption is written and when it is read; the two must agree.
constexpr std::size_t caption_field = 101;
constexpr const char* object_info_sheet = "Object info";

// Window positions are stored in 16 bits. A value out of range goes to the nearest limit, 40000 to
// 32767, where a bare cast would make it negative.
std::int16_t to_int16(int v)
{
    return static_cast<std::int16_t>(std::clamp(v, -32768, 32767));
}
} // namespace

Tgeneric_zento_object::Tgeneric_zento_object(platform::form* owner) : platform::form(owner)
{
    build_window();
    // The creation handler of the base.
    type_name = "Zento object";
    auto_redraw = true;
    object_color = button_face_color;
    changed = 0;
    check_position_on_screen();
    // Entries that get no colour of their own below, such as 0 and 1, stay black.
    color_table.fill(platform::colors::black);
    color_table[2] = platform::rgb(255, 0, 0);
    color_table[3] = platform::rgb(0, 255, 0);
    color_table[4] = platform::rgb(0, 0, 255);
    color_table[5] = platform::rgb(255, 255, 0);
    color_table[6] = platform::rgb(0, 255, 255);
    color_table[7] = platform::rgb(255, 0, 255);
    color_table[8] = platform::rgb(255, 255, 255);
    color_table[9] = platform::rgb(100, 100, 100);
    color_table[10] = platform::rgb(192, 192, 192);
}

Tgeneric_zento_object::~Tgeneric_zento_object()
{
    // The handlers capture this object; none may run while the members go.
    on_paint = nullptr;
    on_resize = nullptr;
    on_show = nullptr;
    on_hide = nullptr;
    on_close = nullptr;
    on_hint = nullptr;
}

void Tgeneric_zento_object::dopaint()
{
    // full_repaint() must be 0 or 10 for a repaint to update the plot; printersetupbuttonClick
    // sets 10.
    if (auto_redraw && (full_repaint() == 0 || full_repaint() == 10)) update_plot();
}

void Tgeneric_zento_object::SaveAs1Click()
{
    if (!SaveDialog1.execute()) return;
    // The chosen file becomes the current one, so that the next Save1Click writes to it without
    // asking.
    OpenDialog1.file_name = SaveDialog1.file_name;
    save_configuration();
}

bool Tgeneric_zento_object::load_configuration()
{
    platform::hourglass busy;
    auto stream = platform::config_stream::from_file(OpenDialog1.file_name);
    // The version stands before the record and decides which fields the record has, so it is read
    // and checked first. A refused version returns false before the object is touched; a record
    // that cannot be read throws.
    read_version = stream.read_float32();
    if (!readable_version(read_version)) {
        platform::message_box(
            version_refusal_text(read_version, "Error: Object version in file younger than program version!"));
        return false;
    }
    load_config_all_or_nothing(stream);
    return true;
}

// Writes the object to memory before `read` runs and loads it back when `read` throws or returns
// false. The copy is made with store_config and load_config, so it covers just the state that
// these two carry.
bool Tgeneric_zento_object::read_all_or_nothing(const std::function<bool()>& read)
{
    platform::config_stream before;
    {
        // Written in the program's own version, whatever version is set for saving: in an older
        // one, fields such as the colour, stored from 2.23 on, would be missing from the copy.
        scoped_write_version version(program_version);
        store_config(before);
    }
    // The record was written by this program a moment ago: read back, it restores every field.
    const auto restore = [&] {
        // load_config goes by read_version, which still holds the file's version. It is switched
        // for the copy and put back afterwards.
        const float file_version = read_version;
        read_version = program_version;
        platform::config_stream copy(before.bytes());
        load_config(copy);
        read_version = file_version;
    };
    bool done = false;
    try {
        done = read();
    } catch (...) {
        restore();
        throw;
    }
    if (!done) restore();
    return done;
}

void Tgeneric_zento_object::load_config_all_or_nothing(platform::config_stream& stream)
{
    read_all_or_nothing([&] {
        load_config(stream);
        // load_config reports a failure only by throwing, so coming back from it counts as
        // success.
        return true;
    });
}

bool Tgeneric_zento_object::open_file(const std::string& file_name)
{
    // load_configuration takes the name from OpenDialog1, so it is set before the load and put
    // back when the load throws or is refused. Otherwise the next Save1Click would write this
    // object over the file that was not loaded.
    const std::string before = OpenDialog1.file_name;
    OpenDialog1.file_name = file_name;
    bool loaded = false;
    try {
        loaded = load_configuration();
    } catch (...) {
        OpenDialog1.file_name = before;
        throw;
    }
    if (!loaded) OpenDialog1.file_name = before;
    return loaded;
}

void Tgeneric_zento_object::save_configuration()
{
    platform::hourglass busy;
    // The whole record is built in memory first. If store_config throws, as a list with too many
    // items does, the file is never reached.
    platform::config_stream stream;
    stream.write_float32(write_version);
    store_config(stream);
    // A failed write leaves the old file as it was.
    stream.save_to_file(SaveDialog1.file_name);
}

// The order and width of these fields are the file format, and load_config must read the same
// sequence. A derived class calls this first and writes its own fields after the section end.
void Tgeneric_zento_object::store_config(platform::config_stream& stream)
{
    write_type_name(stream, type_name);
    write_short_string(stream, caption(), caption_field);
    stream.write_int16(to_int16(left()));
    stream.write_int16(to_int16(top()));
    stream.write_int16(to_int16(width()));
    stream.write_int16(to_int16(height()));
    stream.write_byte(visible() ? 1 : 0);
    stream.write_byte(auto_redraw ? 1 : 0);
    if (version_at_least(write_version, 2.23L)) stream.write_int32(static_cast<std::int32_t>(object_color));
    write_section_end(stream);
}

void Tgeneric_zento_object::load_config(platform::config_stream& stream)
{
    // A record of another class has another layout behind this level: it is refused before anything of
    // this object changes (every object window opens every object file).
    const std::string stored = read_type_name(stream);
    if (stored != stored_type_name(type_name))
        throw platform::stream_error("Error: The file holds an object of type " + stored + ", not of type " +
                                     type_name + "! Nothing was loaded.");
    set_caption(read_short_string(stream, caption_field));
    const int l = stream.read_int16();
    const int t = stream.read_int16();
    const int w = stream.read_int16();
    const int h = stream.read_int16();
    set_bounds(l, t, w, h);
    // Only remembered here; loading neither shows nor hides the window.
    stored_visible = stream.read_byte();
    // The stored place may come from a larger screen, so it is checked once the bounds are set.
    check_position_on_screen();
    auto_redraw = stream.read_byte() != 0;
    // A record older than 2.23 has no colour field, and the object keeps the colour it has.
    if (version_at_least(read_version, 2.23L)) object_color = static_cast<std::uint32_t>(stream.read_int32());
    read_section_end(stream);
}

// A window that starts beyond the right or lower edge is moved to a tenth of the screen, each
// direction by itself: on a screen 1920 wide, left 2500 becomes 192.
void Tgeneric_zento_object::check_position_on_screen()
{
    const platform::size screen = platform::screen_size();
    if (left() > screen.width) set_left(screen.width / 10);
    if (top() > screen.height) set_top(screen.height / 10);
}

void Tgeneric_zento_object::process_key_input(platform::key_code key, platform::shift_state shift)
{
    namespace vk = platform::vk;
    const platform::shift_state keys = platform::ss::keys_only(shift);
    // Alt alone or Ctrl alone blocks the letters A and R, while Shift or both together let them
    // pass. The keys with a case of their own act whatever is held down.
    const bool alt_or_ctrl_alone = keys == platform::ss::alt || keys == platform::ss::ctrl;
    switch (key) {
    case vk::page_up:
        move_graphic_view_right_up();
        break;
    case vk::page_down:
        move_graphic_view_right_down();
        break;
    case vk::end:
        move_graphic_view_left_down();
        break;
    case vk::home:
        move_graphic_view_left_up();
        break;
    case vk::left:
        move_graphic_view_left();
        break;
    case vk::up:
        move_graphic_view_up();
        break;
    case vk::right:
        move_graphic_view_right();
        break;
    case vk::down:
        move_graphic_view_down();
        break;
    case vk::add:
        key_zoom();
        break;
    case vk::subtract:
        key_dezoom();
        break;
    default:
        if (key == vk::letter('A') && !alt_or_ctrl_alone) auto_scale_graphics();
        if (key == vk::letter('R') && !alt_or_ctrl_alone) restore_graphics_parameters();
        break;
    }
}

std::string Tgeneric_zento_object::name_of_fit_parameter(std::int32_t)
{
    return "noname";
}

fit_parameter_value Tgeneric_zento_object::get_fit_parameter(std::int32_t)
{
    return {3, 0.0f};
}

void Tgeneric_zento_object::set_fit_parameter(std::int32_t, float) {}

void Tgeneric_zento_object::write_report(Treport_window&, std::uint8_t mode)
{
    if (!report_window || !report_window->select_or_create_sheet(object_info_sheet)) {
        platform::message_box("Worksheet Object info not found");
        return;
    }
    // The sheet is already selected at this point; any mode other than 1 writes nothing to it.
    if (mode != 1) return;
    Report_line("_____ ZENTO object report _____");
    Report_line("");
    Report_line("Name: " + caption());
    Report_line("Type: " + type_name);
}

void Tgeneric_zento_object::Report_line(std::string_view text)
{
    if (report_window) report_window->line(text);
}

void Tgeneric_zento_object::print()
{
    auto& printer = platform::current_printer();
    // Checked before begin_doc, so that a page of the wrong size starts no print job.
    if (!framework::printer_takes_page(printer)) {
        platform::message_box(
            "Printer paper dimensions different from ZENTO paper dimensions! Do printer setup!");
        return;
    }
    printer.begin_doc(caption());
    // Once begun, the document has to be ended on either path: end_doc after a complete plot,
    // abort_doc when drawing throws. The exception still reaches the caller.
    try {
        // The whole page at the printer's resolution, as the window lays it out on the screen.
        const platform::size page = printer.page_size();
        scoped_drawing_device keep;
        set_drawing_device(&printer.canvas(), &printer.canvas(), 0, 0, page.width, page.height);
        scoped_output output({&printer.canvas(), 0, 0, page.width, page.height});
        do_plot();
    } catch (...) {
        printer.abort_doc();
        throw;
    }
    printer.end_doc();
}

void Tgeneric_zento_object::mouse_zoom(int, int) {}

void Tgeneric_zento_object::mouse_dezoom(int, int) {}

bool Tgeneric_zento_object::can_this_object_be_deleted(const list_object* object)
{
    // The question climbs through the owners to the outermost object window, and delete_ok starts
    // there. Asked only here, it would miss objects in other branches that refer to this one.
    if (auto* up = dynamic_cast<Tgeneric_zento_object*>(owner()))
        return up->can_this_object_be_deleted(object);
    return delete_ok(object);
}

bool Tgeneric_zento_object::delete_ok(const list_object*)
{
    return true;
}

void Tgeneric_zento_object::free_resources()
{
    if (visible()) hide();
}

void Tgeneric_zento_object::restore_resources()
{
    // FormShow calls this method, so show() is called only for a window that is not yet visible;
    // otherwise the two could call each other in a circle.
    if (!visible()) show();
}

void Tgeneric_zento_object::rescale_graph(double, double, double, double) {}

std::string Tgeneric_zento_object::cursor_position(double, double)
{
    return {};
}

void Tgeneric_zento_object::Open1Click()
{
    const std::string before = OpenDialog1.file_name;
    if (OpenDialog1.execute()) {
        const std::string chosen = OpenDialog1.file_name;
        // The dialog has already replaced the name of the current file. The old name is put back
        // first, because open_file takes the name it finds as the one to return to when the load
        // fails.
        OpenDialog1.file_name = before;
        try {
            if (open_file(chosen)) SaveDialog1.file_name = chosen;
        } catch (...) {
            // The object has its earlier state back by now, so the plot is redrawn from it before
            // the error goes on.
            update_plot();
            throw;
        }
    }
    update_plot();
}

void Tgeneric_zento_object::Save1Click()
{
    // Saves without asking only while the current file exists; a new object, or one whose file is
    // gone, goes through the dialog.
    if (file_exists(OpenDialog1.file_name)) {
        SaveDialog1.file_name = OpenDialog1.file_name;
        save_configuration();
    } else {
        SaveAs1Click();
    }
}

void Tgeneric_zento_object::savebuttonClick()
{
    if (!SaveDialog1.execute()) return;
    OpenDialog1.file_name = SaveDialog1.file_name;
    save_configuration();
}

void Tgeneric_zento_object::Update1Click()
{
    update_data();
    update_plot();
}

void Tgeneric_zento_object::Report1Click()
{
    Treport_window* target = report_window;
    if (!target) {
        platform::message_box("Worksheet Object info not found");
        return;
    }
    write_report(*target, 1);
    target->show();
    // Shown before, the window would still show the sheet as it was.
    target->refresh_grid();
}

void Tgeneric_zento_object::printerbuttonClick()
{
    platform::print_dialog dialog;
    if (dialog.execute()) print();
}

void Tgeneric_zento_object::printersetupbuttonClick()
{
    platform::printer_setup_dialog dialog;
    dialog.execute();
    // The page size is taken from the printer whether the dialog was confirmed or cancelled.
    auto& printer = platform::current_printer();
    set_page_size(printer.paper_width_mm(), printer.paper_height_mm());
    set_full_repaint(10);
    update_plot();
}

void Tgeneric_zento_object::Exit1Click()
{
    close();
}

void Tgeneric_zento_object::Help1Click()
{
    const auto started = platform::open_help_file(program_help_file);
    if (!started) platform::message_box(started.message);
}

void Tgeneric_zento_object::FormMouseDown(platform::mouse_button button, int x, int y)
{
    // Other buttons do nothing, and in this class both zoom methods are empty.
    if (button == platform::mouse_button::left)
        mouse_zoom(x, y);
    else if (button == platform::mouse_button::right)
        mouse_dezoom(x, y);
}

void Tgeneric_zento_object::FormClose()
{
    free_resources();
}

void Tgeneric_zento_object::FormShow()
{
    restore_resources();
}

} // namespace framework
