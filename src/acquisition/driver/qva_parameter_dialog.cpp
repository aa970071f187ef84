/*
 * Builds the dialog's rows from top to bottom and keeps pointers to the controls, through which
 * the spectrometer window fills in and reads its settings.
 */
#include "acquisition/driver/qva_parameter_dialog.h"

#include "acquisition/window/parameter_rows.h"

namespace acquisition {

Tqva_parameter_dialog::Tqva_parameter_dialog(platform::form* owner) : platform::form(owner)
{
    name = "Tqva_parameter_dialog";
    set_caption("Qvalumina spectrometer parameters");
    set_client_size(380, 330);
    parameter_rows rows(*this, "Qvalumina spectrometer");
    rows.port_and_baud(port_box, baud_box);
    // The position in this list is stored as the detector number, and likewise for the controller
    // below, so reordering entries would change the meaning of saved configurations.
    detector_box = rows.choice("detector_box", "Detector", {"Test dummy", "QVA_D1", "QVA_D2", "QVA_D3 "});
    detector_box->style = platform::combo_style::drop_down_list;
    controller_box =
        rows.choice("controller_box", "Controller", {"QVA_DUMMY", "QVA_C1", "QVA_C2", "QVA_C3", "QVA_C4"});
    controller_box->style = platform::combo_style::drop_down_list;
    rows.averaging(integration_time_edit, spectra_edit, scans_edit);
    scattering_edit = rows.entry("scattering_edit", "Scattering correction");
    rows.buttons(OKBtn, CancelBtn, HelpBtn);
}

} // namespace acquisition
