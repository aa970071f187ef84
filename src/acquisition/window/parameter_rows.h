#pragma once
// The layout the acquisition parameter dialogs share: a heading, rows of a caption at the left and a
// control beside it, and the OK, Cancel and Help buttons below the last row.
#include <string>
#include <vector>

#include "platform/basic_controls.h"
#include "platform/choice_controls.h"
#include "platform/form.h"

namespace acquisition {

class parameter_rows
{
  public:
    parameter_rows(platform::form& dialog, const char* heading);

    /// A label on the current row.
    void caption(const std::string& text, int left = 16, int width = 140);
    /// A captioned combo box; the row is then done.
    platform::combo_box* choice(const char* name, const char* text, std::vector<std::string> items);
    /// A captioned edit with its unit at the right (none when empty); the row is then done.
    platform::edit* entry(const char* name, const char* text, const char* unit = "");
    void next_row() { top += 28; }
    /// The rows "Port" and "Baudrate".
    void port_and_baud(platform::combo_box*& port, platform::combo_box*& baud);
    /// The rows of the integration time, the spectra averaged and the scans.
    void averaging(platform::edit*& time, platform::edit*& spectra, platform::edit*& scans);
    /// OK, Cancel and Help below the rows.
    void buttons(platform::button*& ok, platform::button*& cancel, platform::button*& help);

    int top = 36; ///< the current row

  private:
    platform::form& dialog_;
};

} // namespace acquisition
