// The About window: a centred read-only text that the main window fills, and "OK".
#pragma once
#include <string>
#include <vector>

#include "platform/basic_controls.h"
#include "platform/form.h"

namespace application {

class TAboutBox : public platform::form
{
  public:
    explicit TAboutBox(platform::form* owner = nullptr);

    platform::memo* Memo1 = nullptr;
    platform::button* OKButton = nullptr;
};

/// What the About box says of the program: its name and its version.
std::vector<std::string> about_program_lines();

/// Shows the About box with these lines modally; the window is released when it is closed.
void show_about_box(const std::vector<std::string>& lines);

} // namespace application
