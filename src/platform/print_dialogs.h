// The print dialog and the printer-setup dialog; both act on the host's printer (printer.h).
#pragma once

namespace platform {

class print_dialog
{
  public:
    int copies = 1;
    /// Runs the dialog through the host; true when the user chose to print.
    bool execute();
};

class printer_setup_dialog
{
  public:
    /// Runs the dialog through the host; true on OK. The printer's paper may change either way only
    /// through the user's choice in the dialog.
    bool execute();
};

} // namespace platform
