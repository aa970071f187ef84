#pragma once
// A source of measured spectra in the spectrometer list: its name, type name, recordings and colour, the
// record of the configuration, and the operations the list, the spectra and the main window call.
#include <cstdint>
#include <string>

#include "layers/spectra/spectrometer_source.h"
#include "platform/config_stream.h"
#include "views/objects/object_sources.h"

namespace acquisition {

class Tspectrometer_list;

/// The longest name a record holds.
inline constexpr std::size_t spectrometer_name_length = 60;
/// The colour of a new spectrometer's row.
inline constexpr std::uint32_t spectrometer_default_color = 0xC0C0C0;
inline constexpr const char* dummy_spectrometer_type = "Dummy spectrometer";

// A spectrometer view element shows it and clicks it through views::view_spectrometer.
class generic_spectrometer : public views::view_spectrometer, public layers::spectrometer_source
{
  public:
    explicit generic_spectrometer(Tspectrometer_list* owner);
    ~generic_spectrometer() override = default;

    // Fields.
    std::string name = "Dummy name";
    Tspectrometer_list* owner_list = nullptr;
    std::string type_name = dummy_spectrometer_type;
    std::int32_t recordings = 2;
    std::uint32_t color = spectrometer_default_color;

    // The operations, in slot order.
    virtual void store_config(platform::config_stream& stream);
    virtual void load_config(platform::config_stream& stream);
    virtual void edit();
    /// Column 1 renames (cut to 60 characters); true when something changed.
    virtual bool set_cell_text(std::int32_t column, const std::string& text);
    std::string recording_name(std::int32_t index) const override;
    virtual void measure() {}
    virtual void export_data() {}
    void measure_dark() override {}
    void measure_reference() override {}
    /// Hands one recording over: the grid, and the values resized to its count and zero-filled first.
    bool get_recording(std::int32_t index, layers::spectrometer_recording& out) override;

    std::string spectrometer_name() const override { return name; }
    void edit_spectrometer() override { edit(); }
    /// True while the spectrometer measures: it must not go away then.
    virtual bool busy() const { return false; }

  protected:
    /// The caption of the owned window follows the name.
    virtual void name_changed() {}
};

/// Reads the name and (from version 2.26 on) the colour; a name longer than its field is a damaged record.
void read_spectrometer_head(platform::config_stream& stream, generic_spectrometer& s);
void write_spectrometer_head(platform::config_stream& stream, const generic_spectrometer& s);

} // namespace acquisition
