/*
 * Declares two list entries that share one implementation: the base forwards measuring, export and
 * settings to its window, and the derived class swaps in a window with three results. Each class
 * pairs with one window type, fixed at construction, and the typed accessors depend on that
 * pairing.
 */
#pragma once
// The MiniScan spectrometers: one reading, and the three-reading procedure of customer 1.
#include "acquisition/miniscan/miniscan_data.h"
#include "acquisition/miniscan/miniscan_special1.h"
#include "acquisition/spectrometers/window_spectrometer.h"

namespace acquisition {

inline constexpr const char* miniscan_type = "MiniScan";
inline constexpr const char* miniscan_c1_type = "MiniScan (customer 1)";

class miniscan_spectrometer : public window_spectrometer
{
  public:
    explicit miniscan_spectrometer(Tspectrometer_list* owner);

    Tminiscan_data& miniscan_window() const;
    void store_config(platform::config_stream& stream) override;
    void load_config(platform::config_stream& stream) override;
    std::string recording_name(std::int32_t index) const override;
    void measure() override;
    void export_data() override;
    bool busy() const override;

  protected:
    // Protected, so only a derived class can choose the window; outside code gets the matching one
    // from the public constructor.
    miniscan_spectrometer(Tspectrometer_list* owner, std::unique_ptr<Tminiscan_data> window);
};

class miniscan_spectrometer_c1 : public miniscan_spectrometer
{
  public:
    explicit miniscan_spectrometer_c1(Tspectrometer_list* owner);

    // The same object as miniscan_window(), seen as its derived type to reach the three results.
    Tminiscan_special1& special_window() const;
    std::string recording_name(std::int32_t index) const override;
    void export_data() override;
    /// Recordings 1 to 3: Rf, T and Rg on the window's grid.
    bool get_recording(std::int32_t index, layers::spectrometer_recording& out) override;
};

} // namespace acquisition
