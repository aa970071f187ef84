/*
 * Lays out a form with port, baud rate, channel, integration time and averaging entries, leaving
 * pointers to the controls in public members. It neither fills nor reads the entries, so the code
 * that opens the form does both.
 */
#include "acquisition/ocean/ocean_parameter_dialog.h"

#include "acquisition/window/parameter_rows.h"

namespace acquisition {

Tocean_parameter_dialog::Tocean_parameter_dialog(platform::form* owner) : platform::form(owner)
{
    name = "Tocean_parameter_dialog";
    set_caption("Ocean optics spectrometer parameters");
    set_client_size(380, 330);
    parameter_rows rows(*this, "Ocean optics spectrometer");
    rows.port_and_baud(port_box, baud_box);

    // This row is placed by hand at rows.top: Master spans 170 to 250 and Slave 1 starts at 260.
    // next_row must follow, or the averaging rows would land on it.
    rows.caption("Channel");
    master_box = &add<platform::check_box>("master_box");
    master_box->set_caption("Master");
    master_box->set_bounds(170, rows.top, 80, 21);
    slave_box = &add<platform::check_box>("slave_box");
    slave_box->set_caption("Slave 1");
    slave_box->set_bounds(260, rows.top, 80, 21);
    // One channel at a time: either box sets the other to the opposite state.
    master_box->on_click = [this] { slave_box->set_checked(!master_box->checked()); };
    slave_box->on_click = [this] { master_box->set_checked(!slave_box->checked()); };
    rows.next_row();

    rows.averaging(integration_time_edit, spectra_edit, scans_edit);
    rows.buttons(OKBtn, CancelBtn, HelpBtn);
}

} // namespace acquisition
