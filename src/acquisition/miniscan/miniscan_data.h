#pragma once
// The window of the MiniScan colorimeter: a reflectance spectrum of 31 points from 400 to 700 nm, read
// over its serial component.
#include <optional>

#include "acquisition/miniscan/miniscan_measurement.h"
#include "acquisition/serial/t_qccom32.h"
#include "framework/spectrum/generic_y_field.h"

namespace acquisition {

/// A window on the MiniScan grid (31 points, 400 to 700 nm) with its title and axes.
void set_miniscan_grid(framework::Tgeneric_y_field& w, const char* title, const char* y_text);

class Tminiscan_data : public framework::Tgeneric_y_field
{
  public:
    explicit Tminiscan_data(platform::form* owner = nullptr);

    // Fields.
    T_QCCom32 serial_port;
    /// Set while a measurement talks to the instrument.
    bool busy = false;
    platform::menu_item* Connectionparameters1 = nullptr;

    /// The prompt, then one measurement into the window's values as fractions.
    virtual void acquire_data();
    bool measuring() const { return busy || serial_port.InUse(); }

    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;

  protected:
    /// True (after the message) while a measurement runs.
    bool refused_while_measuring();
    /// One measurement in percent; refused while another one runs (the waits let clicks and timers in).
    std::optional<miniscan_values> measure_once();
    /// The window's values become `fractions` on the MiniScan grid, and it is redrawn.
    void show_values(const miniscan_values& fractions);
};

} // namespace acquisition
