#pragma once
// The parameter dialog of an Ocean Optics spectrometer: port and baud rate (shown only), the channel,
// integration time and averaging.
#include "platform/basic_controls.h"
#include "platform/choice_controls.h"
#include "platform/form.h"

namespace acquisition {

class Tocean_parameter_dialog : public platform::form
{
  public:
    explicit Tocean_parameter_dialog(platform::form* owner = nullptr);

    platform::combo_box* port_box = nullptr;
    platform::combo_box* baud_box = nullptr;
    platform::check_box* master_box = nullptr;
    platform::check_box* slave_box = nullptr;
    platform::edit* integration_time_edit = nullptr;
    platform::edit* spectra_edit = nullptr;
    platform::edit* scans_edit = nullptr;
    platform::button* OKBtn = nullptr;
    platform::button* CancelBtn = nullptr;
    platform::button* HelpBtn = nullptr;
};

} // namespace acquisition
