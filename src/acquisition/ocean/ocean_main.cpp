/*
 * Drives a fibre spectrometer through the device library: it calibrates the wavelength scale,
 * measures averaged spectra and keeps the settings. Calibration fills the wavelength table of the
 * selected channel from the device's coefficients, a file or a default, depending on the converter
 * type. The grid's ends are then taken from that table, and the pixel map tells where each evenly
 * spaced grid point lies among the unevenly spaced pixels. raw_spectrum uses that map, so table,
 * grid and map must change together. Changed dialog settings lead to a new calibration.
 */
#include "acquisition/ocean/ocean_main.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>
#include <optional>

#include "acquisition/driver/qva_main.h"
#include "acquisition/window/averaging_entries.h"
#include "acquisition/window/scan_mean.h"
#include "framework/text/user_messages.h"
#include "framework/workbook/report_window.h"
#include "platform/config_stream.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/strict_number.h"

namespace acquisition {

namespace {

// Bytes of the port name in the configuration: up to ten characters and a terminating zero.
constexpr std::size_t port_field = 11;

namespace offsets {
// Byte offsets of 16-bit words in the head of the scan block.
constexpr std::size_t integration_time = 4;
constexpr std::size_t scans = 8;
constexpr std::size_t master = 10;
constexpr std::size_t slave = 12;
constexpr std::size_t fixed_one = 20;
} // namespace offsets

/// True when the first n entries are finite and rise strictly: the pixel map needs that.
bool rising(const std::array<double, ocean_pixels>& table, std::size_t n)
{
    // Equal neighbours fail as well: 200, 201, 201 is refused, because two pixels would share one
    // wavelength.
    for (std::size_t i = 0; i < n; ++i)
        if (!std::isfinite(table[i]) || (i > 0 && !(table[i] > table[i - 1]))) return false;
    return true;
}

/// The number a line of a wavelength file starts with.
std::optional<double> leading_number(std::string line)
{
    // std::getline removes the line feed but leaves the carriage return of a Windows text file.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) return std::nullopt;
    const std::size_t end = line.find_first_of(" \t", start);
    // If the number runs to the end of the line, end is npos and the huge length is cut to what is
    // left. Text after the first blank or tab is ignored.
    return platform::parse_double(std::string_view(line).substr(start, end - start));
}

} // namespace

void Tocean_main::report(const std::string& text) const
{
    if (!quiet_) framework::message_box(text);
}

Tocean_main::Tocean_main(platform::form* owner, ocean_library* library)
    : Tmain(owner), baud_rate(baud_pattern(57600)), wavelength_folder(platform::program_folder()),
      library_(library ? library : &ocean_library_in_use())
{
    set_caption("Ocean optics spectrometer");
    dialog = std::make_unique<Tocean_parameter_dialog>(this);
    // Pixel numbers serve as provisional wavelengths, so the tables rise strictly even if the
    // calibration fails.
    for (auto& table : wavelength_tables)
        for (std::size_t i = 0; i < table.size(); ++i)
            table[i] = double(i);
    // The grid comes before the calibration, which takes its number of pixels from grid_points.
    set_instrument_grid(0, float(ocean_pixels - 1), std::int32_t(ocean_pixels), framework::spectral_units::nanometre);
    set_range(grid_points, grid_unit, grid_xmin, grid_xmax);
    clear_raw_spectrum();
    // The instrument's own scale from the start, without messages: on the table 0 .. 2047 nm a
    // reflectance would divide by the wavelength 0, and a loaded window calibrates again anyway.
    quiet_ = true;
    adc_type = library_->get_adc_type();
    calibrate();
    quiet_ = false;
    initialised = 1;
    OpenDialog1.default_ext = "qva";
    OpenDialog1.filter = "QVA  configuration|*.qva|All files|*.*";
    SaveDialog1.default_ext = "qva";
    SaveDialog1.filter = "QVA configuration|*.qva|All files|*.*";
    if (exchange.Workbook1)
        exchange.Workbook1->add("Export original wavelength", [this] { Exportoriginalwavelength1Click(); });
}

void Tocean_main::fill_scan_block(std::int16_t time, std::int16_t scan_count)
{
    // These words are cleared on each call because the block is also handed to the library for
    // writing.
    for (std::size_t offset : {0, 2, 6, 14, 16, 22})
        scan_block.set_word(offset, 0);
    scan_block.set_word(offsets::integration_time, time);
    scan_block.set_word(offsets::scans, scan_count);
    // One of the two channel flags at most is 1, matching the channel whose array raw_spectrum
    // reads.
    scan_block.set_word(offsets::master, channel == 1 ? 1 : 0);
    scan_block.set_word(offsets::slave, channel == 2 ? 1 : 0);
    scan_block.set_word(offsets::fixed_one, 1);
}

bool Tocean_main::Initialize_spectrometer()
{
    adc_type = library_->get_adc_type();
    const bool calibrated = calibrate();
    if (!calibrated) report("Initialization of spectrometer failed!");
    // Set whether or not the calibration succeeded; the return value tells the difference.
    initialised = 1;
    return calibrated;
}

bool Tocean_main::calibrate()
{
    fill_scan_block(100, 1);
    library_->do_scan(scan_block); // the test scan: only the library's own state depends on it
    bool calibrated = false;
    switch (adc_type) {
    case ocean_adc::usb2000:
        calibrated = read_coefficients();
        break;
    case ocean_adc::adc1000_usb:
        calibrated = read_wavelength_file();
        break;
    case ocean_adc::none: {
        auto& table = selected_table();
        for (std::size_t i = 0; i < table.size(); ++i)
            table[i] = double(i) + 200;
        // Without a controller the window still works on this table; the user is asked to connect one.
        report("No OceanOptics controller found!\n\r\n\rPlease connect and try again.");
        calibrated = true;
        break;
    }
    default:
        report("OceanOptics ADC type not supported!");
        break;
    }
    // Done after a failure too: the readers leave the table untouched then, so grid and pixel map
    // still agree with it.
    take_grid_from_table();
    return calibrated;
}

bool Tocean_main::read_coefficients()
{
    ocean_coefficient_block block{};
    // Success is 1 here, whereas do_scan reports success with 0.
    if (library_->get_coefficients(block) != 1) {
        report("USB2000 connection not established!");
        return false;
    }
    double c[4];
    for (std::size_t k = 0; k < 4; ++k) {
        float v = 0;
        // The coefficients are 4-byte floats in a plain byte array, so they are copied rather than
        // read through a cast pointer.
        std::memcpy(&v, block.data() + 16 + 4 * k, sizeof v);
        c[k] = v;
    }
    std::array<double, ocean_pixels> table = selected_table();
    const std::size_t n = std::size_t(grid_points);
    for (std::size_t i = 0; i < n; ++i) {
        const double x = double(i);
        // A cubic in the pixel number: with c0 = 200, c1 = 0.4 and the others 0, pixel 100 lies at
        // 240 nm. The sum is formed in double to limit rounding at high pixel numbers.
        table[i] = c[0] + c[1] * x + c[2] * x * x + c[3] * x * x * x;
    }
    // Coefficients that give no rising scale cannot place the pixels: the table stays as it was.
    if (!rising(table, n)) {
        report("USB2000 connection not established!");
        return false;
    }
    selected_table() = table;
    return true;
}

bool Tocean_main::read_wavelength_file()
{
    const std::string path = wavelength_folder + (channel == 2 ? ocean_slave_file : ocean_master_file);
    std::string text;
    try {
        text = platform::read_file_text(path);
    } catch (const platform::stream_error&) {
        // The whole path: the framework's box would cut it.
        if (!quiet_) platform::message_box("File with wavelength information not found!\n\rMissing file: " + path);
        return false;
    }
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(std::move(line));
    // Data start after the first line that begins with the marker; with the marker in lines[16],
    // first is 17. Without a marker the file is read from its first line.
    std::size_t first = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].compare(0, 5, ">>>>>") == 0) {
            first = i + 1;
            break;
        }
    // Read into a copy: a short or damaged file leaves the table as it was.
    std::array<double, ocean_pixels> table = selected_table();
    const std::size_t n = std::size_t(grid_points);
    // One line is needed for each pixel in use; further lines are ignored.
    bool complete = lines.size() >= first + n;
    for (std::size_t i = 0; complete && i < n; ++i) {
        const auto value = leading_number(lines[first + i]);
        if (value)
            table[i] = *value;
        else
            complete = false;
    }
    if (!complete || !rising(table, n)) {
        report("Incorrect data file!");
        return false;
    }
    selected_table() = table;
    return true;
}

void Tocean_main::take_grid_from_table()
{
    const auto& table = selected_table();
    // The grid runs from the first to the last pixel's wavelength with the same number of points,
    // but evenly spaced.
    set_instrument_grid(float(table[0]), float(table[std::size_t(grid_points - 1)]), grid_points, grid_unit);
    build_pixel_map();
}

// Entry j becomes the fractional pixel position of grid point j, found by linear interpolation
// between neighbouring pixels. The ends are fixed: entry 0 stays 0 and the last entry is the last
// pixel.
void Tocean_main::build_pixel_map()
{
    const std::int32_t points = grid_points;
    const auto& table = selected_table();
    pixel_map.assign(std::size_t(std::max(points, 0)), 0.0f);
    // With fewer than two points there is no interval, and last would be 0 or wrap around.
    if (points < 2) return;
    const std::size_t last = std::size_t(points - 1);
    pixel_map.back() = float(last);
    for (std::size_t j = 1; j < last; ++j) {
        const double a = grid_xmin + double(grid_xmax - grid_xmin) / double(last) * double(j);
        double position = double(last);
        for (std::size_t i = 1; i <= last; ++i) {
            const double w1 = table[i];
            if (!(w1 >= a)) continue;
            const double w0 = table[i - 1];
            // For pixels at 200, 201 and 203 nm the middle grid point is 201.5 nm. It lies between
            // pixels 1 and 2, at 0.5 / 2 + 1 = 1.25. Equal wavelengths would divide by zero, so
            // the upper pixel is taken then.
            position = w1 > w0 ? (a - w0) / (w1 - w0) + double(i - 1) : double(i);
            break;
        }
        pixel_map[j] = float(std::clamp(position, 0.0, double(last)));
    }
}

bool Tocean_main::raw_spectrum()
{
    // An integration time below 1 ms measures nothing: the window keeps its spectrum.
    if (integration_time < 1) return false;
    // The block is filled anew before measuring, since the calibration left its test settings of
    // 100 and 1 in it.
    fill_scan_block(integration_time, scans);
    clear_raw_spectrum();
    std::vector<float>& raw = raw_window->y_values;
    const std::size_t points = raw.size();
    // The map must have one entry for each raw value, and no more than the 2048 pixels a channel's
    // array holds.
    if (pixel_map.size() != points || points < 2 || points > ocean_pixels) return false;
    const int ch = channel == 2 ? 2 : 1;
    // The mean of the scans that succeeded; with none the window keeps its spectrum.
    return mean_of_scans(
        raw, pixel_map, points - 1, spectra_averaging, last_error,
        [this] { return std::int32_t(library_->do_scan(scan_block)); },
        [this, ch](std::size_t p) { return scan_block.value(ch, p); });
}

void Tocean_main::fill_dialog()
{
    Tocean_parameter_dialog& d = *dialog;
    // The stored name "COM3" is shown as "Com 3"; take_dialog_entries converts it back. Other
    // names are shown unchanged.
    d.port_box->set_text(port.size() == 4 && port.compare(0, 3, "COM") == 0 ? "Com " + port.substr(3) : port);
    // 57600 does not fit a signed 16-bit number and is held as -7936; the unsigned cast recovers
    // 57600 for the search in the list.
    d.baud_box->set_item_index(d.baud_box->index_of(std::to_string(static_cast<std::uint16_t>(baud_rate))));
    d.master_box->set_checked(channel == 1);
    d.slave_box->set_checked(channel != 1);
    d.integration_time_edit->set_text(std::to_string(integration_time));
    d.spectra_edit->set_text(std::to_string(spectra_averaging));
    d.scans_edit->set_text(std::to_string(scans));
}

bool Tocean_main::take_dialog_entries()
{
    Tocean_parameter_dialog& d = *dialog;
    averaging_entries e;
    // The checked entries arrive in a separate structure, so a refused one leaves the settings
    // unchanged.
    if (!take_averaging_entries(*d.integration_time_edit, *d.spectra_edit, *d.scans_edit, e)) return false;
    integration_time = e.integration_time;
    spectra_averaging = e.spectra_averaging;
    scans = e.scans;
    // Text that is not a number keeps the previous baud rate.
    if (const auto baud = platform::parse_int(platform::trim_blanks(d.baud_box->text())))
        baud_rate = baud_pattern(static_cast<std::int32_t>(*baud));
    const std::string& p = d.port_box->text();
    if (p.empty())
        port.clear();
    else if (p.size() == 5 && p.compare(0, 4, "Com ") == 0 && p[4] >= '1' && p[4] <= '8')
        port = "COM" + p.substr(4);
    channel = d.master_box->checked() ? 1 : 2;
    return true;
}

void Tocean_main::edit_parameters()
{
    adc_type = library_->get_adc_type();
    Tocean_parameter_dialog& d = *dialog;
    const bool usb2000 = adc_type == ocean_adc::usb2000;
    const bool shown_only = usb2000 || adc_type == ocean_adc::adc1000_usb;
    // The USB2000 has only the master channel.
    if (usb2000) channel = 1;
    // Filled after the channel is forced to 1, so that the boxes show the channel that will be
    // used.
    fill_dialog();
    d.port_box->set_enabled(!shown_only);
    d.baud_box->set_enabled(!shown_only);
    d.master_box->set_enabled(!usb2000);
    d.slave_box->set_enabled(!usb2000);
    // OK with an entry that is refused shows the dialog again; Cancel leaves the settings and the
    // instrument as they were.
    for (;;) {
        if (d.show_modal() != platform::mr::ok) return;
        if (take_dialog_entries()) break;
    }
    // The channel decides which wavelength file is read, so new settings require a new
    // calibration.
    Initialize_spectrometer();
}

void Tocean_main::Exportoriginalwavelength1Click()
{
    // Without a report window there is nowhere to write, and the command does nothing.
    if (!framework::report_window) return;
    platform::spreadsheet& book = framework::report_window->book();
    const int row = book.row();
    const int col = book.col();
    const std::size_t n = std::min(std::size_t(std::max(grid_points, 0)), ocean_pixels);
    // The values go down one column from the workbook's current cell. They are the wavelengths of
    // the first table, not the evenly spaced grid.
    for (std::size_t i = 0; i < n; ++i)
        book.current().set_number(row + int(i), col, wavelength_tables[0][i]);
}

void Tocean_main::store_config(platform::config_stream& stream)
{
    Tmain::store_config(stream);
    stream.write_int16(integration_time);
    // Both averaging counts share one 16-bit word; load_config separates them with
    // unpack_averaging.
    stream.write_int16(pack_averaging(spectra_averaging, scans));
    stream.write_int16(baud_rate);
    // A longer name is cut to ten characters so that the field keeps its terminating zero, which
    // load_config insists on.
    stream.write_fixed(port.substr(0, port_field - 1), port_field);
    stream.write_int16(channel);
}

void Tocean_main::load_config(platform::config_stream& stream)
{
    Tmain::load_config(stream);
    // The order and widths mirror store_config. Values go into local variables first, so a damaged
    // block throws before these settings change.
    const std::int16_t time = stream.read_int16();
    std::int16_t averaging = 1, scan_count = 1;
    unpack_averaging(stream.read_int16(), averaging, scan_count);
    const std::int16_t baud = stream.read_int16();
    const std::string field = stream.read_string_bytes(port_field);
    const std::size_t end = field.find('\0');
    const std::int16_t ch = stream.read_int16();
    // A port field without a zero byte, or a channel other than 1 or 2, marks the block as
    // damaged.
    if (end == std::string::npos || (ch != 1 && ch != 2))
        throw platform::stream_error("The settings of the spectrometer " + caption() + " are damaged.");
    integration_time = time;
    spectra_averaging = averaging;
    scans = scan_count;
    baud_rate = baud;
    port = field.substr(0, end);
    channel = ch;
    // The stored grid meets the table it was measured with once the spectrometer is initialised again.
    build_pixel_map();
}

} // namespace acquisition
