/*
 * Runs a 31-point colorimeter as a spectrum window: it fixes the grid and axes, guards against
 * overlapping measurements and turns percent readings into plotted fractions. A click goes through
 * acquire_data to measure_once, which talks to the instrument, and then to show_values, which
 * fills and redraws the window. The busy flag is shared state: it is set for the length of a
 * reading, and a second request meanwhile ends in a message.
 */
#include "acquisition/miniscan/miniscan_data.h"

#include "framework/text/user_messages.h"

namespace acquisition {

void set_miniscan_grid(framework::Tgeneric_y_field& w, const char* title, const char* y_text)
{
    w.set_range(std::int32_t(miniscan_points), framework::spectral_units::nanometre, miniscan_wavelength(0),
                miniscan_wavelength(miniscan_points - 1));
    w.plotpara.title.set(title);
    auto& x = w.plotpara.x;
    x.text.set("Wavelength");
    x.unit.set("nm");
    x.minimum = 400;
    x.maximum = 700;
    x.ticks = 50;
    auto& y = w.plotpara.y;
    y.text.set(y_text);
    y.unit.set("");
    y.minimum = 0;
    y.maximum = 1;
    y.ticks = 0.2f;
}

Tminiscan_data::Tminiscan_data(platform::form* owner) : framework::Tgeneric_y_field(owner)
{
    set_caption("MiniScan spectrometer");
    set_miniscan_grid(*this, "MiniScan spectrum", "Spectrum");
    serial_port.set_ResponseTime(10000);
    serial_port.set_Baud(9600);
    serial_port.set_Port(1);
    // ShowErrors belongs to the port component; the failure texts of a reading come from
    // miniscan_measurement.
    serial_port.ShowErrors = true;
    // The instrument sets the grid: the window offers no import and no range of its own.
    for (platform::menu_item* m : {Import1, Range1, exchange.Import2, exchange.Importxyfromlefttoright1})
        if (m) m->visible = false;
    Connectionparameters1 = &menu().add("Connection parameters", [this] { serial_port.pick_port(); });
}

bool Tminiscan_data::refused_while_measuring()
{
    if (!measuring()) return false;
    framework::message_box("Spectrometer " + caption() + " busy");
    return true;
}

std::optional<miniscan_values> Tminiscan_data::measure_once()
{
    if (refused_while_measuring()) return std::nullopt;
    busy = true;
    // The guard clears the flag on each way out of the function, an exception included; otherwise
    // the window would refuse further measurements.
    struct clear_busy
    {
        bool& flag;
        ~clear_busy() { flag = false; }
    } guard{busy};
    return miniscan_measurement(serial_port);
}

void Tminiscan_data::show_values(const miniscan_values& fractions)
{
    // The grid is set again just when it differs, for example after a loaded configuration brought
    // another range.
    if (no_points != std::int32_t(miniscan_points) || xmin != miniscan_wavelength(0) ||
        xmax != miniscan_wavelength(miniscan_points - 1) || spectral_unit != framework::spectral_units::nanometre)
        set_range(std::int32_t(miniscan_points), framework::spectral_units::nanometre, miniscan_wavelength(0),
                  miniscan_wavelength(miniscan_points - 1));
    y_values.assign(fractions.begin(), fractions.end());
    update_plot();
}

void Tminiscan_data::acquire_data()
{
    if (refused_while_measuring()) return;
    framework::message_box("Prepare the MiniScan spectrometer for the measurement!\n\r\n\rWhen ready, press OK!");
    // measure_once checks again for a running measurement, since one may have started while the
    // prompt was open.
    const auto percent = measure_once();
    if (percent) show_values(percent_to_fractions(*percent));
}

void Tminiscan_data::store_config(platform::config_stream& stream)
{
    framework::Tgeneric_y_field::store_config(stream);
    // The port number follows the base class's data as one 32-bit integer; load_config must read
    // in the same order.
    stream.write_int32(serial_port.Port());
}

void Tminiscan_data::load_config(platform::config_stream& stream)
{
    framework::Tgeneric_y_field::load_config(stream);
    serial_port.set_Port(stream.read_int32());
}

} // namespace acquisition
