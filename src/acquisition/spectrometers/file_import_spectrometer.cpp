/*
 * Wraps a plot window as a spectrometer whose one recording is an imported spectrum. The window is
 * built with its range and axes before the base class takes ownership of it. Export goes to the
 * window's own command, and the configuration record joins the spectrometer head, the import
 * dialog's state and the window's settings.
 */
#include "acquisition/spectrometers/file_import_spectrometer.h"

#include "acquisition/list/spectrometer_list.h"
#include "framework/text/stream_strings.h"

namespace acquisition {

namespace {

std::unique_ptr<framework::Tgeneric_y_field> import_window(Tspectrometer_list* owner)
{
    auto w = std::make_unique<framework::Tgeneric_y_field>(owner);
    w->set_range(100, framework::spectral_units::nanometre, 200, 2500);
    w->plotpara.title.set("Imported spectrum");
    const auto axis = [](framework::axis_parameters& a, const char* text, const char* unit, float lo,
                         float hi, float ticks) {
        a.text.set(text);
        a.unit.set(unit);
        a.minimum = lo;
        a.maximum = hi;
        a.ticks = ticks;
    };
    axis(w->plotpara.x, "Wavelength", "nm", 200, 2500, 500);
    axis(w->plotpara.y, "Reflectance/Transmittance", "", 0, 1, 0.2f);
    return w;
}

} // namespace

file_import_spectrometer::file_import_spectrometer(Tspectrometer_list* owner)
    : window_spectrometer(owner, import_window(owner))
{
    type_name = file_import_type;
}

std::string file_import_spectrometer::recording_name(std::int32_t index) const
{
    return index == 1 ? "Imported spectrum" : std::string();
}

void file_import_spectrometer::export_data()
{
    window().Export1Click();
}

// The order is the record's format: head, file name, filter index, window settings. load_config
// must read the same sequence, or every later field is misread.
void file_import_spectrometer::store_config(platform::config_stream& stream)
{
    generic_spectrometer::store_config(stream);
    framework::write_long_string(window().Importdialog.file_name, stream);
    stream.write_int32(window().Importdialog.filter_index);
    window().store_config(stream);
}

void file_import_spectrometer::load_config(platform::config_stream& stream)
{
    generic_spectrometer::load_config(stream);
    window().Importdialog.file_name = framework::read_long_string(stream);
    window().Importdialog.filter_index = stream.read_int32();
    window().load_config(stream);
    // The generic load already made this call, but before the window's settings were read;
    // repeating it applies the name after them.
    name_changed();
}

} // namespace acquisition
