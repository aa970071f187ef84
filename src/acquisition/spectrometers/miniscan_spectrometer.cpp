/*
 * Connects the list's operations to MiniScan windows. The plain class offers one acquired
 * spectrum; the customer 1 class puts a special window in the same base and replaces the names,
 * export and recordings, while measuring, the busy state and the configuration record still run
 * through the base class.
 */
#include "acquisition/spectrometers/miniscan_spectrometer.h"

#include <algorithm>

#include "acquisition/list/spectrometer_list.h"

namespace acquisition {

miniscan_spectrometer::miniscan_spectrometer(Tspectrometer_list* owner)
    : miniscan_spectrometer(owner, std::make_unique<Tminiscan_data>(owner))
{
}

// Lets a derived class supply its own window. The unchecked cast in miniscan_window() relies on
// the Tminiscan_data type required here.
miniscan_spectrometer::miniscan_spectrometer(Tspectrometer_list* owner, std::unique_ptr<Tminiscan_data> window)
    : window_spectrometer(owner, std::move(window))
{
    type_name = miniscan_type;
}

Tminiscan_data& miniscan_spectrometer::miniscan_window() const
{
    return static_cast<Tminiscan_data&>(window());
}

std::string miniscan_spectrometer::recording_name(std::int32_t index) const
{
    return index == 1 ? "Acquired spectrum" : std::string();
}

void miniscan_spectrometer::measure()
{
    miniscan_window().acquire_data();
}

void miniscan_spectrometer::export_data()
{
    miniscan_window().Export1Click();
}

bool miniscan_spectrometer::busy() const
{
    return miniscan_window().measuring();
}

void miniscan_spectrometer::store_config(platform::config_stream& stream)
{
    generic_spectrometer::store_config(stream);
    miniscan_window().store_config(stream);
}

void miniscan_spectrometer::load_config(platform::config_stream& stream)
{
    generic_spectrometer::load_config(stream);
    miniscan_window().load_config(stream);
    name_changed();
}

miniscan_spectrometer_c1::miniscan_spectrometer_c1(Tspectrometer_list* owner)
    : miniscan_spectrometer(owner, std::make_unique<Tminiscan_special1>(owner))
{
    // Runs after the base constructor and replaces the type name set there.
    type_name = miniscan_c1_type;
    recordings = 3;
}

Tminiscan_special1& miniscan_spectrometer_c1::special_window() const
{
    // Valid because this class's only constructor always creates a Tminiscan_special1.
    return static_cast<Tminiscan_special1&>(window());
}

std::string miniscan_spectrometer_c1::recording_name(std::int32_t index) const
{
    switch (index) {
    case 1:
        return "RF";
    case 2:
        return "T";
    case 3:
        return "RG";
    default:
        return {};
    }
}

void miniscan_spectrometer_c1::export_data()
{
    special_window().save_spectra();
}

bool miniscan_spectrometer_c1::get_recording(std::int32_t index, layers::spectrometer_recording& out)
{
    window_spectrometer::get_recording(0, out); // the grid, zero-filled
    const Tminiscan_special1& w = special_window();
    // The order must match recording_name: 1 is RF, 2 is T, 3 is RG.
    const miniscan_values* results[] = {&w.rf, &w.t, &w.rg};
    if (index >= 1 && index <= 3) {
        const miniscan_values& r = *results[index - 1];
        // Copies no more than the shorter of the two holds: a grid of 100 points takes the first
        // 100 results, and a longer grid keeps zeros at its end. An index outside 1 to 3 skips the
        // copy and hands over zeros, still with true.
        std::copy_n(r.begin(), std::min(out.values.size(), r.size()), out.values.begin());
    }
    return true;
}

} // namespace acquisition
