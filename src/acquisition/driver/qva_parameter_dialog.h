#pragma once
// The parameter dialog of a driver-library spectrometer: port, baud rate, detector, controller,
// integration time, averaging and the scattering correction.
#include "platform/basic_controls.h"
#include "platform/choice_controls.h"
#include "platform/form.h"

namespace acquisition {

class Tqva_parameter_dialog : public platform::form
{
  public:
    explicit Tqva_parameter_dialog(platform::form* owner = nullptr);

    platform::combo_box* port_box = nullptr;
    platform::combo_box* baud_box = nullptr;
    platform::combo_box* detector_box = nullptr;
    platform::combo_box* controller_box = nullptr;
    platform::edit* integration_time_edit = nullptr;
    platform::edit* spectra_edit = nullptr;
    platform::edit* scans_edit = nullptr;
    platform::edit* scattering_edit = nullptr;
    platform::button* OKBtn = nullptr;
    platform::button* CancelBtn = nullptr;
    platform::button* HelpBtn = nullptr;
};

} // namespace acquisition
