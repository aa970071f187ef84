#include "acquisition/driver/qva_parameter_dialog.h"

#include "framework/dialogs/ok_cancel_buttons.h"
#include "framework/objects/generic_zento_object.h"
#include "platform/programs.h"

namespace acquisition {

Tqva_parameter_dialog::Tqva_parameter_dialog(platform::form* owner) : platform::form(owner)
{
    name = "Tqva_parameter_dialog";
    set_caption("Qvalumina spectrometer parameters");
    set_client_size(380, 330);
    auto& heading = add<platform::label>("heading");
    heading.set_caption("Qvalumina spectrometer");
    heading.set_bounds(16, 8, 200, 17);
    int top = 36;
    const auto caption = [&](const char* text) {
        auto& l = add<platform::label>(std::string("label_") + text);
        l.set_caption(text);
        l.set_bounds(16, top + 4, 140, 17);
    };
    const auto choice = [&](const char* name, const char* text, std::vector<std::string> items) {
        caption(text);
        auto& c = add<platform::combo_box>(name);
        c.set_items(std::move(items));
        c.set_bounds(170, top, 120, 21);
        top += 28;
        return &c;
    };
    const auto entry = [&](const char* name, const char* text) {
        caption(text);
        auto& e = add<platform::edit>(name);
        e.set_bounds(170, top, 120, 21);
        top += 28;
        return &e;
    };
    port_box = choice("port_box", "Port", {"Com 1", "Com 2", "Com 3", "Com 4", ""});
    baud_box = choice("baud_box", "Baudrate", {"2400", "4800", "9600", "19200", "38400", "57600"});
    baud_box->style = platform::combo_style::drop_down_list;
    detector_box = choice("detector_box", "Detector", {"Test dummy", "QVA_D1", "QVA_D2", "QVA_D3 "});
    detector_box->style = platform::combo_style::drop_down_list;
    controller_box =
        choice("controller_box", "Controller", {"QVA_DUMMY", "QVA_C1", "QVA_C2", "QVA_C3", "QVA_C4"});
    controller_box->style = platform::combo_style::drop_down_list;
    integration_time_edit = entry("integration_time_edit", "Integration time [ms]");
    spectra_edit = entry("spectra_edit", "Averaging over ");
    auto& spectra_unit = add<platform::label>("spectra_unit");
    spectra_unit.set_caption("spectra");
    spectra_unit.set_bounds(300, top - 24, 60, 17);
    scans_edit = entry("scans_edit", "");
    auto& scans_unit = add<platform::label>("scans_unit");
    scans_unit.set_caption("scans");
    scans_unit.set_bounds(300, top - 24, 60, 17);
    scattering_edit = entry("scattering_edit", "Scattering correction");
    const auto buttons = framework::add_ok_cancel_buttons(*this, 40, top + 12);
    OKBtn = buttons.ok;
    CancelBtn = buttons.cancel;
    HelpBtn = &add<platform::button>("HelpBtn");
    HelpBtn->set_caption("&Help");
    HelpBtn->set_bounds(220, top + 12, 75, 25);
    HelpBtn->on_click = [] { platform::open_help_file(framework::program_help_file); };
}

} // namespace acquisition
