/*
 * Builds a fixed-size window around a read-only memo and shows it modally with the lines the
 * caller passes.
 */
#include "application/sliders/about_box.h"

#include <memory>

#include "platform/desktop.h"

namespace application {

TAboutBox::TAboutBox(platform::form* owner) : platform::form(owner)
{
    name = "AboutBox";
    set_caption("About ...");
    set_client_size(298, 186);
    centred_on_screen = true;
    Memo1 = &add<platform::memo>("Memo1");
    Memo1->read_only = true;
    Memo1->colour = platform::colors::silver;
    Memo1->set_bounds(8, 8, 282, 130);
    OKButton = &add<platform::button>("OKButton");
    OKButton->set_caption("OK");
    OKButton->modal_result = platform::mr::ok;
    OKButton->is_default = true;
    // Centred in the client width of 298: (298 - 75) / 2 gives 111.
    OKButton->set_bounds(111, 150, 75, 25);
}

std::vector<std::string> about_program_lines() { return {"ZENTO", "Version 2.31"}; }

void show_about_box(const std::vector<std::string>& lines)
{
    // The window is held here until the modal call returns, and is then destroyed with this
    // pointer.
    auto box = std::make_unique<TAboutBox>();
    box->Memo1->set_lines(lines);
    box->show_modal();
}

} // namespace application
