#include "acquisition/ocean/ocean_parameter_dialog.h"

#include "framework/dialogs/ok_cancel_buttons.h"
#include "framework/objects/generic_zento_object.h"
#include "platform/programs.h"

namespace acquisition {

Tocean_parameter_dialog::Tocean_parameter_dialog(platform::form* owner) : platform::form(owner)
{
    name = "Tocean_parameter_dialog";
    set_caption("Ocean optics spectrometer parameters");
    set_client_size(380, 330);
    auto& heading = add<platform::label>("heading");
    heading.set_caption("Ocean optics spectrometer");
    heading.set_bounds(16, 8, 200, 17);
    int top = 36;
    const auto caption = [&](const std::string& text, int left, int width) {
        auto& l = add<platform::label>("label_" + std::to_string(top) + "_" + std::to_string(left));
        l.set_caption(text);
        l.set_bounds(left, top + 4, width, 17);
    };
    const auto choice = [&](const char* name, const char* text, std::vector<std::string> items) {
        caption(text, 16, 140);
        auto& c = add<platform::combo_box>(name);
        c.set_items(std::move(items));
        c.set_bounds(170, top, 120, 21);
        top += 28;
        return &c;
    };
    const auto entry = [&](const char* name, const char* text, const char* unit) {
        caption(text, 16, 140);
        if (*unit) caption(unit, 300, 60);
        auto& e = add<platform::edit>(name);
        e.set_bounds(170, top, 120, 21);
        top += 28;
        return &e;
    };
    port_box = choice("port_box", "Port", {"Com 1", "Com 2", "Com 3", "Com 4", ""});
    baud_box = choice("baud_box", "Baudrate", {"2400", "4800", "9600", "19200", "38400", "57600"});
    baud_box->style = platform::combo_style::drop_down_list;

    caption("Channel", 16, 140);
    master_box = &add<platform::check_box>("master_box");
    master_box->set_caption("Master");
    master_box->set_bounds(170, top, 80, 21);
    slave_box = &add<platform::check_box>("slave_box");
    slave_box->set_caption("Slave 1");
    slave_box->set_bounds(260, top, 80, 21);
    // One channel at a time: either box sets the other to the opposite state.
    master_box->on_click = [this] { slave_box->set_checked(!master_box->checked()); };
    slave_box->on_click = [this] { master_box->set_checked(!slave_box->checked()); };
    top += 28;

    integration_time_edit = entry("integration_time_edit", "Integration time [ms]", "");
    spectra_edit = entry("spectra_edit", "Averaging over ", "spectra");
    scans_edit = entry("scans_edit", "", "scans");
    const auto buttons = framework::add_ok_cancel_buttons(*this, 40, top + 12);
    OKBtn = buttons.ok;
    CancelBtn = buttons.cancel;
    HelpBtn = &add<platform::button>("HelpBtn");
    HelpBtn->set_caption("&Help");
    HelpBtn->set_bounds(220, top + 12, 75, 25);
    HelpBtn->on_click = [] { platform::open_help_file(framework::program_help_file); };
}

} // namespace acquisition
