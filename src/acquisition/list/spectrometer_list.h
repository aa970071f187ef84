#pragma once
// The list window "Spectrometers": owns the spectrometer objects, shows their recordings, stores them in
// the configuration and binds recordings to simulated spectra by dragging.
#include <cstdint>
#include <string>

#include "application/main_window/main_window_parts.h"
#include "framework/objects/generic_list.h"
#include "layers/spectra/recording_drag.h"

namespace acquisition {

class generic_spectrometer;

inline constexpr const char* spectrometer_list_caption = "Spectrometers";

class Tspectrometer_list : public framework::Tgeneric_list, public application::spectrometer_list_part
{
  public:
    explicit Tspectrometer_list(platform::form* owner = nullptr);
    ~Tspectrometer_list() override;

    /// The spectrometer at a 0-based position, or nullptr.
    generic_spectrometer* spectrometer(std::int32_t index) const;

    // The main window's part.
    framework::Tgeneric_list& window() override { return *this; }
    std::int32_t spectrometer_count() const override { return item_count(); }
    layers::spectrometer_source* spectrometer_at(std::int32_t index) const override;
    std::int32_t index_of_spectrometer(const layers::spectrometer_source* source) const override;
    void measure_all() override;
    void export_all() override;
    bool refuse_while_busy() override;

    // The list window.
    std::string column_name(int column) override;
    std::string cell_name(int row, int column) override;
    std::uint32_t cell_color(int row, int column) override;
    const framework::list_item_factory& factory() const override;
    void edit_item() override;
    void delete_item() override;
    void clear() override;
    void gridSetEditText(int column, int row, const std::string& text) override;
    void save_color(std::uint32_t colour, int row) override;
    void load_action(int index, platform::config_stream& stream) override;
    void store_action(int index, platform::config_stream& stream) override;
    void load_config(platform::config_stream& stream) override;

    /// A left button on a recording cell starts its drag; the right button edits the row's object.
    void spectrometer_grid_mouse_down(platform::mouse_button button, int x, int y);

  private:
    const generic_spectrometer* busy_spectrometer() const;
    layers::recording_drag last_drag_;
};

} // namespace acquisition
