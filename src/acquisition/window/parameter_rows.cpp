/*
 * Builds a parameter dialog from top to bottom. The member top holds the y position of the current
 * row: choice and entry put a caption and a control there and then move it on by one row. Rows
 * therefore have to be added in the order they should appear, and the buttons last. The controls
 * are created through the dialog, and callers get plain pointers to them.
 */
#include "acquisition/window/parameter_rows.h"

#include "framework/dialogs/ok_cancel_buttons.h"
#include "framework/objects/generic_zento_object.h"
#include "platform/programs.h"

namespace acquisition {

parameter_rows::parameter_rows(platform::form& dialog, const char* heading) : dialog_(dialog)
{
    auto& h = dialog_.add<platform::label>("heading");
    h.set_caption(heading);
    h.set_bounds(16, 8, 200, 17);
}

void parameter_rows::caption(const std::string& text, int left, int width)
{
    // The position makes the names differ: the caption and the unit of the first row become
    // label_36_16 and label_36_300.
    auto& l = dialog_.add<platform::label>("label_" + std::to_string(top) + "_" + std::to_string(left));
    l.set_caption(text);
    l.set_bounds(left, top + 4, width, 17);
}

platform::combo_box* parameter_rows::choice(const char* name, const char* text, std::vector<std::string> items)
{
    caption(text);
    auto& c = dialog_.add<platform::combo_box>(name);
    c.set_items(std::move(items));
    c.set_bounds(170, top, 120, 21);
    next_row();
    return &c;
}

platform::edit* parameter_rows::entry(const char* name, const char* text, const char* unit)
{
    caption(text);
    // Looks at the first character, so an empty string gives no label, and a null pointer must not
    // be passed.
    if (*unit) caption(unit, 300, 60);
    auto& e = dialog_.add<platform::edit>(name);
    e.set_bounds(170, top, 120, 21);
    next_row();
    return &e;
}

void parameter_rows::port_and_baud(platform::combo_box*& port, platform::combo_box*& baud)
{
    port = choice("port_box", "Port", {"Com 1", "Com 2", "Com 3", "Com 4", ""});
    baud = choice("baud_box", "Baudrate", {"2400", "4800", "9600", "19200", "38400", "57600"});
    // Limits the baud rate to the listed values; the port box keeps its default style.
    baud->style = platform::combo_style::drop_down_list;
}

void parameter_rows::averaging(platform::edit*& time, platform::edit*& spectra, platform::edit*& scans)
{
    time = entry("integration_time_edit", "Integration time [ms]");
    spectra = entry("spectra_edit", "Averaging over ", "spectra");
    scans = entry("scans_edit", "", "scans");
}

void parameter_rows::buttons(platform::button*& ok, platform::button*& cancel, platform::button*& help)
{
    // Placed 12 below the current row: after three rows top is 36 + 3 * 28 = 120 and the buttons
    // start at 132.
    const auto b = framework::add_ok_cancel_buttons(dialog_, 40, top + 12);
    ok = b.ok;
    cancel = b.cancel;
    help = &dialog_.add<platform::button>("HelpBtn");
    help->set_caption("&Help");
    help->set_bounds(220, top + 12, 75, 25);
    help->on_click = [] { platform::open_help_file(framework::program_help_file); };
}

} // namespace acquisition
