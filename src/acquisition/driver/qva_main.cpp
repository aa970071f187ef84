/*
 * Runs a spectrometer through a table of driver functions and resamples its pixels onto the
 * window's evenly spaced grid. Opening goes from Initialize_spectrometer through open_driver to
 * setup_pixels, which reads the wavelengths, sets the grid and has the pixel map built;
 * raw_spectrum then needs a map that fits the grid. A handle of 0 stands for no open instrument.
 * Accepted dialog entries reopen the instrument at once, while a loaded configuration closes it
 * and leaves opening to the next record_data.
 */
#include "acquisition/driver/qva_main.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "acquisition/window/averaging_entries.h"
#include "acquisition/window/scan_mean.h"
#include "framework/text/number_text.h"
#include "framework/text/user_messages.h"
#include "framework/workbook/report_window.h"
#include "platform/errors.h"
#include "platform/strict_number.h"

namespace acquisition {

namespace {

// Bytes of the port in the stored record: up to 10 characters and the closing zero that
// load_config insists on.
constexpr std::size_t port_field = 11;

std::optional<std::int64_t> integer_of(const std::string& text)
{
    return platform::parse_int(platform::trim_blanks(text));
}

} // namespace

// The low five bits hold scans - 1 and the rest averaging - 1, so scans of 1 to 32 and averaging
// of 1 to 2048 survive the round trip. Averaging 3 with 5 scans gives 2 * 32 + 4 = 68.
std::int16_t pack_averaging(std::int16_t averaging, std::int16_t scans)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>((averaging - 1) * 32 + (scans - 1)));
}

void unpack_averaging(std::int16_t word, std::int16_t& averaging, std::int16_t& scans)
{
    // Words from 32768 up are negative as int16; dividing them unsigned keeps both parts positive.
    // A word of -1 is read as 65535 and gives averaging 2048 and scans 32.
    const auto w = static_cast<std::uint16_t>(word);
    averaging = static_cast<std::int16_t>(w / 32 + 1);
    scans = static_cast<std::int16_t>(w % 32 + 1);
}

Tqva_main::Tqva_main(platform::form* owner, const vexdrv_functions* functions)
    : Tmain(owner), driver(functions)
{
    set_caption("Qva spectrometer");
    dialog = std::make_unique<Tqva_parameter_dialog>(this);
    // A provisional grid of 100 points until setup_pixels sets one from the instrument.
    set_instrument_grid(400, 900, 100, framework::spectral_units::nanometre);
    set_range(grid_points, grid_unit, grid_xmin, grid_xmax);
    clear_raw_spectrum();
    OpenDialog1.default_ext = "qva";
    OpenDialog1.filter = "QVA  configuration|*.qva|All files|*.*";
    SaveDialog1.default_ext = "qva";
    SaveDialog1.filter = "QVA configuration|*.qva|All files|*.*";
    if (exchange.Workbook1)
        exchange.Workbook1->add("Export last raw data", [this] { Exportlastrawdata1Click(); });
}

Tqva_main::~Tqva_main()
{
    close_instrument();
}

void Tqva_main::close_instrument()
{
    // The library has ten instrument slots: every window gives its own back.
    if (handle != 0 && driver && driver->close) driver->close(handle);
    // With the handle at 0 a second call closes nothing, so the destructor may follow an earlier
    // close.
    handle = 0;
}

void Tqva_main::open_driver()
{
    // Without a table or an init function the handle is 0, the same as a failed init. A nonzero
    // handle therefore implies a driver table, which setup_pixels relies on.
    handle = driver && driver->init
                 ? driver->init(detector, controller, port.c_str(), 1, static_cast<std::int16_t>(grid_points),
                                integration_time, scans, 0)
                 : 0;
    if (handle == 0) framework::message_box("Call qva_init failed!");
    pixel_count = handle != 0 ? driver->get_number_of_pixels(handle) : 0;
}

bool Tqva_main::Initialize_spectrometer()
{
    if (handle != 0 && driver && driver->close) driver->close(handle);
    handle = 0;
    // Must precede open_driver, which passes grid_points to init as the pixel count to open with.
    // Detector 1 is the dialog's second entry.
    grid_points = detector == 1 ? 1024 : 512;
    open_driver();
    initialised = handle != 0 ? 1 : 0;
    if (!initialised) {
        framework::message_box("Initialization of spectrometer failed!");
        return false;
    }
    setup_pixels();
    return true;
}

void Tqva_main::setup_pixels()
{
    // The eeprom is read only when a port is set. A failure here or in the two calls below is
    // reported, but the setup goes on.
    if (!port.empty() && driver->load_parameters_eprom(handle) != 0)
        framework::message_box("Reading from controller eprom failed!");
    if (detector == 1) {
        if (driver->set_startpixel(handle, 512) != 0) framework::message_box("Setting startpixel failed!");
        if (driver->compression(handle, 1) != 0) framework::message_box("Setting compression failed!");
    }
    // The controller memory or the detector settings may have changed the count: the grid follows it.
    const std::int32_t n = driver->get_number_of_pixels(handle);
    // Clamped to 2 ... 2048: a count of 0 becomes 2 and 3000 becomes 2048. The upper end keeps
    // indexing inside the fixed buffers, the lower one gives the grid two distinct ends.
    pixel_count = n >= 2 && n <= max_pixels ? n : (n > max_pixels ? max_pixels : 2);
    // If the driver fills in nothing, the zeros do not rise, so the loop below falls back to the
    // even map.
    wavelengths.fill(0);
    bool reported = false;
    if (driver->get_wavelengths(handle, wavelengths.data()) != 0) {
        framework::message_box("Error getting wavelengths information!");
        reported = true;
    }
    even_pixel_map_ = false;
    // Interpolation divides by the difference of neighbouring wavelengths, so these must rise
    // strictly. The negated comparison also catches NaN, which a plain <= would let through.
    for (std::int32_t i = 1; i < pixel_count; ++i)
        if (!(wavelengths[std::size_t(i)] > wavelengths[std::size_t(i - 1)]) ||
            !std::isfinite(wavelengths[std::size_t(i)]))
            even_pixel_map_ = true;
    if (even_pixel_map_ && !reported) framework::message_box("Error getting wavelengths information!");
    const double first = wavelengths[0];
    const double last = wavelengths[std::size_t(pixel_count - 1)];
    // With usable end wavelengths the even map still spans them; otherwise the axis is the pixel
    // index, 0 to 511 for 512 pixels.
    if (even_pixel_map_ && !(std::isfinite(first) && std::isfinite(last) && last > first))
        set_instrument_grid(0, float(pixel_count - 1), pixel_count, framework::spectral_units::nanometre);
    else
        set_instrument_grid(float(first), float(last), pixel_count, framework::spectral_units::nanometre);
    build_pixel_map();
}

void Tqva_main::build_pixel_map()
{
    const std::int32_t points = grid_points;
    const std::int32_t n = std::max<std::int32_t>(pixel_count, 1);
    pixel_map.assign(std::size_t(points), 0.0f);
    if (points < 2) return;
    // Both ends are pinned, the first to pixel 0 by the assign above, so rounding of the grid
    // limits cannot move them.
    pixel_map.back() = float(n - 1);
    for (std::int32_t j = 1; j < points - 1; ++j) {
        if (even_pixel_map_) {
            // With as many grid points as pixels this is simply j.
            pixel_map[std::size_t(j)] = float(double(j) * (n - 1) / (points - 1));
            continue;
        }
        const double a = grid_xmin + double(grid_xmax - grid_xmin) / (points - 1) * j;
        float position = float(n - 1);
        // Finds the first pixel at or above the grid wavelength and interpolates from the one
        // before it. For wavelengths 400, 402 and 406 on three grid points, j = 1 lies at 403 and
        // gives (403 - 402) / 4 + 1 = 1.25. If no pixel reaches the wavelength, the last one
        // stands.
        for (std::int32_t i = 1; i < n; ++i) {
            const double w1 = wavelengths[std::size_t(i)];
            if (w1 < a) continue;
            const double w0 = wavelengths[std::size_t(i - 1)];
            position = float((a - w0) / (w1 - w0) + (i - 1));
            break;
        }
        pixel_map[std::size_t(j)] = position;
    }
}

bool Tqva_main::raw_spectrum()
{
    clear_raw_spectrum();
    std::vector<float>& raw = raw_window->y_values;
    const std::size_t points = raw.size();
    // The map holds one position per grid point, so a grid changed since build_pixel_map is
    // refused here.
    if (pixel_map.size() != points || points < 2 || pixel_count < 1) return false;
    // Zeroing first keeps values of the previous scan out of this one. Afterwards data holds the
    // latest single scan, not the mean, and that is what the export writes.
    const auto scan = [this] {
        data.fill(0);
        return std::int32_t(driver->measurement(handle, data.data(), 0));
    };
    // The mean of what was measured; with nothing measured the window keeps its spectrum.
    if (!mean_of_scans(raw, pixel_map, std::size_t(pixel_count - 1), spectra_averaging, last_error, scan,
                       [this](std::size_t p) { return data[p]; }))
        return false;
    // The scattered light is taken as a fixed share of the mean signal: a mean of 1000 with the
    // factor 0.004 lowers every point by 4.
    double sum = 0;
    for (float v : raw)
        sum += v;
    const float scattering = float(sum / double(points)) * scattering_factor;
    for (float& v : raw)
        v -= scattering;
    return true;
}

void Tqva_main::record_data()
{
    if (!initialised && !Initialize_spectrometer()) {
        framework::message_box("Initialization of spectrometer " + caption() + " not successful. Try again!");
        return;
    }
    Tmain::record_data();
}

void Tqva_main::fill_dialog()
{
    Tqva_parameter_dialog& d = *dialog;
    // Turns "COM3" into the list's form "Com 3"; take_dialog_entries turns it back. Other port
    // texts are shown as stored.
    d.port_box->set_text(port.size() == 4 && port.compare(0, 3, "COM") == 0 ? "Com " + port.substr(3) : port);
    // 57600 is negative as int16, so the cast to unsigned is needed to find "57600" in the list.
    const int baud_index = d.baud_box->index_of(std::to_string(static_cast<std::uint16_t>(baud_rate)));
    d.baud_box->set_item_index(baud_index);
    d.detector_box->set_item_index(detector);
    d.controller_box->set_item_index(controller);
    d.integration_time_edit->set_text(std::to_string(integration_time));
    d.spectra_edit->set_text(std::to_string(spectra_averaging));
    d.scans_edit->set_text(std::to_string(scans));
    d.scattering_edit->set_text(framework::real_to_string(scattering_factor, 10, 6));
}

bool Tqva_main::take_dialog_entries()
{
    Tqva_parameter_dialog& d = *dialog;
    averaging_entries e;
    if (!take_averaging_entries(*d.integration_time_edit, *d.spectra_edit, *d.scans_edit, e)) return false;
    const auto factor = platform::parse_double(platform::trim_blanks(d.scattering_edit->text()));
    if (!factor) {
        framework::message_box("Error: Check scattering factor input!");
        return false;
    }
    if (*factor < 0 || *factor > 1) {
        framework::message_box("Error: Check scattering factor input! Allowed range: 0 ... 1");
        return false;
    }
    // Nothing is assigned before all numeric entries have passed, so a refused dialog leaves the
    // settings untouched.
    integration_time = e.integration_time;
    spectra_averaging = e.spectra_averaging;
    scans = e.scans;
    scattering_factor = static_cast<float>(*factor);
    // An index of -1 means no selection and keeps the present setting.
    if (d.detector_box->item_index() >= 0) detector = static_cast<std::int16_t>(d.detector_box->item_index());
    if (d.controller_box->item_index() >= 0)
        controller = static_cast<std::int16_t>(d.controller_box->item_index());
    if (const auto baud = integer_of(d.baud_box->text()))
        baud_rate = baud_pattern(static_cast<std::int32_t>(*baud));
    // Empty text clears the port and "Com 1" to "Com 6" set it; with other text the stored port
    // stays.
    const std::string& p = d.port_box->text();
    if (p.empty())
        port.clear();
    else if (p.size() == 5 && p.compare(0, 4, "Com ") == 0 && p[4] >= '1' && p[4] <= '6')
        port = "COM" + p.substr(4);
    return true;
}

void Tqva_main::edit_parameters()
{
    fill_dialog();
    // OK with an entry that is refused shows the dialog again; Cancel leaves the settings and the
    // instrument as they were.
    for (;;) {
        if (dialog->show_modal() != platform::mr::ok) return;
        if (take_dialog_entries()) break;
    }
    Initialize_spectrometer();
}

void Tqva_main::Exportlastrawdata1Click()
{
    if (!framework::report_window) return;
    platform::spreadsheet& book = framework::report_window->book();
    const int row = book.row();
    const int col = book.col();
    // Wavelengths and data are buffers of max_pixels entries, so the row count is limited to them;
    // a negative grid size gives no rows.
    const std::size_t n =
        std::min<std::size_t>(std::size_t(std::max(grid_points, 0)), std::size_t(max_pixels));
    for (std::size_t i = 0; i < n; ++i) {
        book.current().set_number(row + int(i), col, wavelengths[i]);
        book.current().set_number(row + int(i), col + 1, data[i]);
    }
}

void Tqva_main::store_config(platform::config_stream& stream)
{
    Tmain::store_config(stream);
    stream.write_int16(integration_time);
    stream.write_int16(pack_averaging(spectra_averaging, scans));
    stream.write_int16(baud_rate);
    stream.write_int16(detector);
    stream.write_int16(controller);
    // Cut to 10 characters so that a zero still fits into the field. The order of these writes
    // must match the reads in load_config.
    stream.write_fixed(port.substr(0, port_field - 1), port_field);
}

void Tqva_main::load_config(platform::config_stream& stream)
{
    Tmain::load_config(stream);
    integration_time = stream.read_int16();
    unpack_averaging(stream.read_int16(), spectra_averaging, scans);
    baud_rate = stream.read_int16();
    detector = stream.read_int16();
    controller = stream.read_int16();
    const std::string field = stream.read_string_bytes(port_field);
    const std::size_t end = field.find('\0');
    if (end == std::string::npos)
        throw platform::stream_error("The port of the spectrometer " + caption() + " is damaged.");
    port = field.substr(0, end);
    // A loaded window opens its instrument at the first measurement.
    close_instrument();
    // Makes record_data open the instrument again, now with the loaded settings.
    initialised = 0;
}

} // namespace acquisition
