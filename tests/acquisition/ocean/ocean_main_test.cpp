/*
 * Tests the Ocean Optics window against a simulated converter that records the head of the blocks
 * it is given and answers with chosen statuses and spectra. Initialisation picks the wavelength
 * scale by converter type, from the device's coefficients or from a file, and makes one test scan.
 * Measurements then average the successful scans and resample them from pixels onto an even grid.
 * Further tests cover the parameter dialog, the stored record and the export of the wavelengths.
 * The last fixture goes through the spectrometer list instead, where the device library is a
 * global setting.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>

#include "acquisition/acquisition_fixture.h"
#include "acquisition/ocean/ocean_main.h"
#include "acquisition/spectrometers/ocean_spectrometer.h"
#include "platform/errors.h"
#include "platform/user_input.h"

namespace {

using acquisition::ocean_scan_block;
using acquisition::Tocean_main;

/// A converter of any type: coefficients, a spectrum per scan, and the head of every block it saw.
class simulated_converter : public acquisition::ocean_library
{
  public:
    std::int16_t adc = acquisition::ocean_adc::none;
    std::int32_t coefficients_answer = 1;
    // Coefficients of the wavelength polynomial, constant term first; the default gives each pixel
    // its own number as wavelength.
    float c[4] = {0, 1, 0, 0};
    // One status per scan, taken from the front; once the queue is empty, scans succeed.
    std::deque<std::int16_t> statuses;
    /// The value of pixel i in the enabled channel.
    std::function<float(std::size_t)> spectrum = [](std::size_t i) { return float(i); };
    std::vector<std::array<std::uint8_t, acquisition::ocean_scan_head>> heads;

    std::int16_t get_adc_type() override { return adc; }
    std::int16_t do_scan(ocean_scan_block& block) override
    {
        std::array<std::uint8_t, acquisition::ocean_scan_head> head;
        // The head is copied before the status is looked at, so failed scans are recorded as well.
        std::memcpy(head.data(), block.bytes.data(), head.size());
        heads.push_back(head);
        std::int16_t s = 0;
        if (!statuses.empty()) {
            s = statuses.front();
            statuses.pop_front();
        }
        // A failed scan returns without writing values into the block.
        if (s != 0) return s;
        // The words at offsets 10 and 12 enable the first and the second channel. With neither
        // set, channel is 0 and the loop below does not run.
        const int channel = block.word(10) ? 1 : block.word(12) ? 2 : 0;
        for (std::size_t i = 0; channel && i < acquisition::ocean_pixels; ++i)
            block.set_value(channel, i, spectrum(i));
        return 0;
    }
    std::int32_t get_coefficients(acquisition::ocean_coefficient_block& block) override
    {
        // Four floats in a row from byte 16 on, at 16, 20, 24 and 28. They are copied bytewise
        // because the block is a plain byte buffer.
        for (std::size_t k = 0; k < 4; ++k)
            std::memcpy(block.data() + 16 + 4 * k, &c[k], 4);
        return coefficients_answer;
    }
    std::int16_t word(std::size_t scan, std::size_t offset) const
    {
        std::int16_t v;
        // The offset counts bytes, not words; at() throws when fewer scans were made than a test
        // expects.
        std::memcpy(&v, heads.at(scan).data() + offset, 2);
        return v;
    }
};

class ocean_window : public zento_test::acquisition_test
{
  protected:
    void SetUp() override
    {
        acquisition_test::SetUp();
        // A folder named after the test and emptied at the start, so no wavelength file of another
        // test or an earlier run can be picked up.
        folder = std::filesystem::path(ZENTO_BINARY_DIR) / "ocean_window_test" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    std::unique_ptr<Tocean_main> window()
    {
        // The window keeps a pointer to the fixture's device. Tests may assign a new converter to
        // that object, since its address stays the same, and they set the converter type before
        // calling this because a new window calibrates at once.
        auto w = std::make_unique<Tocean_main>(nullptr, &device);
        w->set_caption("Ocean");
        w->wavelength_folder = folder.string() + "/";
        device.heads.clear(); // the quiet calibration of a new window
        return w;
    }
    void write_file(const std::string& name, const std::string& text)
    {
        // Binary mode keeps the line ends exactly as given, on whatever platform the test runs.
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    /// One line per pixel: "w\r\n" with w = first + i.
    static std::string lines(double first, std::size_t n, const std::string& tail = "")
    {
        std::string out;
        for (std::size_t i = 0; i < n; ++i)
            out += std::to_string(first + double(i)) + tail + "\r\n";
        return out;
    }
    simulated_converter device;
    std::filesystem::path folder;
};

TEST_F(ocean_window, calibration_by_converter_type)
{
    const std::string connect = "No OceanOptics controller found!\n\r\n\rPlease connect and try again.";
    const std::string failed = "Initialization of spectrometer failed!";
    struct calibration_case
    {
        const char* what;
        std::int16_t adc;
        std::int32_t coefficients_answer;
        std::string master_file; ///< written when not empty
        bool result;
        // Wavelengths of pixels 0 and 2047. With the coefficients 200 and 0.5 the last is 200 +
        // 0.5 * 2047 = 1223.5; a file starting at 300 ends at 2347. After a failed calibration the
        // scale is the pixel number, 0 to 2047.
        float first, last;
        std::vector<std::string> messages;
    };
    const std::string missing = "File with wavelength information not found!\n\rMissing file: ";
    const calibration_case cases[] = {
        {"no controller", 255, 1, "", true, 200, 2247, {connect}},
        {"USB2000", 4, 1, "", true, 200, 1223.5f, {}},
        {"USB2000 refuses", 4, 0, "", false, 0, 2047, {"USB2000 connection not established!", failed}},
        {"ADC1000 file with header", 7, 1, "Wavelengths\r\n>>>>>Begin\r\n" + lines(300, 2048, " nm"), true, 300, 2347, {}},
        {"ADC1000 file without header", 7, 1, lines(350, 2048), true, 350, 2397, {}},
        {"ADC1000 file missing", 7, 1, "", false, 0, 2047, {}},
        {"ADC1000 file short", 7, 1, lines(300, 2047), false, 0, 2047, {"Incorrect data file!", failed}},
        {"ADC1000 line not a number", 7, 1, "abc\r\n" + lines(300, 2047), false, 0, 2047, {"Incorrect data file!", failed}},
        {"ADC1000 decimal comma", 7, 1, "300,5\r\n" + lines(301, 2047), false, 0, 2047, {"Incorrect data file!", failed}},
        {"unknown type", 9, 1, "", false, 0, 2047, {"OceanOptics ADC type not supported!", failed}},
    };
    for (const calibration_case& c : cases) {
        SCOPED_TRACE(c.what);
        host().clear_messages();
        // The file of the previous case must go, or the missing-file case would find one.
        std::filesystem::remove(folder / acquisition::ocean_master_file);
        if (!c.master_file.empty()) write_file(acquisition::ocean_master_file, c.master_file);
        // The converter is replaced as a whole, which also drops the heads and settings of the
        // case before.
        device = simulated_converter{};
        device.adc = c.adc;
        device.coefficients_answer = c.coefficients_answer;
        device.c[0] = 200;
        device.c[1] = 0.5f;
        auto w = window();
        EXPECT_EQ(w->Initialize_spectrometer(), c.result);
        // The flag is set after a failed calibration too; success is told by the return value.
        EXPECT_EQ(w->initialised, 1);
        EXPECT_EQ(w->adc_type, c.adc);
        EXPECT_EQ(w->grid_points, 2048);
        EXPECT_FLOAT_EQ(w->grid_xmin, c.first);
        EXPECT_FLOAT_EQ(w->grid_xmax, c.last);
        auto expected = c.messages;
        // The expected text contains the test's folder, so it is put together here and not in the
        // table.
        if (std::string(c.what) == "ADC1000 file missing")
            expected = {missing + (folder / acquisition::ocean_master_file).string(), failed};
        EXPECT_EQ(message_texts(), expected);
        // The test scan: 100 ms, one scan, the master channel.
        ASSERT_EQ(device.heads.size(), 1u);
        // The settings of the test scan are fixed, whatever the window's own integration time and
        // scan count are.
        EXPECT_EQ(device.word(0, 4), 100);
        EXPECT_EQ(device.word(0, 8), 1);
        EXPECT_EQ(device.word(0, 10), 1);
        EXPECT_EQ(device.word(0, 12), 0);
        EXPECT_EQ(device.word(0, 20), 1);
    }
}

TEST_F(ocean_window, the_slave_channel_uses_its_own_file_and_words)
{
    write_file(acquisition::ocean_master_file, lines(300, 2048));
    write_file(acquisition::ocean_slave_file, lines(500, 2048));
    device.adc = 7;
    auto w = window();
    // Channel and scan settings are changed before initialising, because the channel decides which
    // wavelength file is read.
    w->channel = 2;
    w->integration_time = 250;
    w->scans = 3;
    ASSERT_TRUE(w->Initialize_spectrometer());
    EXPECT_FLOAT_EQ(w->grid_xmin, 500);
    EXPECT_EQ(w->wavelength_tables[1][0], 500);
    EXPECT_EQ(w->wavelength_tables[0][0], 0); // the master table stays
    // The spectrum differs from the pixel number, so the values checked at the end must come from
    // the measurement and not from the scale.
    device.spectrum = [](std::size_t i) { return 2.0f * float(i) + 1; };
    w->ReflectanceClick();
    EXPECT_EQ(message_texts(), std::vector<std::string>{});
    ASSERT_EQ(device.heads.size(), 2u);
    // Scan 0 is the test scan of the initialisation, scan 1 the measurement. Both must address the
    // second channel, while the time and scan count set above appear just in the second.
    for (std::size_t scan : {0, 1}) {
        EXPECT_EQ(device.word(scan, 10), 0);
        EXPECT_EQ(device.word(scan, 12), 1);
        EXPECT_EQ(device.word(scan, 20), 1);
        for (std::size_t offset : {0, 2, 6, 14, 16, 18, 22, 24})
            EXPECT_EQ(device.word(scan, offset), 0) << offset;
    }
    EXPECT_EQ(device.word(0, 4), 100);
    EXPECT_EQ(device.word(0, 8), 1);
    EXPECT_EQ(device.word(1, 4), 250);
    EXPECT_EQ(device.word(1, 8), 3);
    // Evenly spaced pixels: the map is the identity, and background 1, dark 0 give the raw spectrum.
    for (std::size_t j : {0, 1, 1000, 2047})
        EXPECT_FLOAT_EQ(w->y_values[j], 2.0f * float(j) + 1) << j;
}

TEST_F(ocean_window, scans_are_resampled_onto_the_grid)
{
    // Pixels whose wavelength grows faster towards the red; the converter measures a spectrum equal to
    // each pixel's wavelength, so every grid point must read its own wavelength.
    const auto wavelength = [](std::size_t i) { return 400.0 + double(i) + double(i) * double(i) / 4096.0; };
    // The pixel spacing grows from about 1 nm to about 2 nm, whereas the grid runs evenly from 400
    // to 3470 in steps of about 1.5 nm.
    std::string file;
    for (std::size_t i = 0; i < 2048; ++i)
        file += std::to_string(wavelength(i)) + "\n";
    write_file(acquisition::ocean_master_file, file);
    device.adc = 7;
    device.spectrum = [&](std::size_t i) { return float(wavelength(i)); };
    auto w = window();
    ASSERT_TRUE(w->Initialize_spectrometer());
    w->EmissionClick();
    // Without resampling, grid point 1000 would show the 1644 of pixel 1000 instead of its own
    // wavelength of about 1900, far outside the tolerance of 0.2 %.
    for (std::int32_t j = 0; j < w->grid_points; j += 97)
        EXPECT_NEAR(w->y_values[std::size_t(j)], w->xval(j), 2e-3 * w->xval(j)) << j;
    // The last grid point falls on the last pixel, so the map must reach the end of the table
    // without reading beyond it.
    EXPECT_NEAR(w->y_values.back(), wavelength(2047), 1e-2);
}

TEST_F(ocean_window, averaging_counts_the_scans_that_succeeded)
{
    auto w = window();
    w->spectra_averaging = 3;
    device.spectrum = [](std::size_t) { return 600.0f; };
    // The second of three scans fails. The mean over the two good ones is 600; dividing by all
    // three would give 400.
    device.statuses = {0, 5, 0};
    w->TransmittanceClick();
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Error code     5"});
    EXPECT_EQ(w->last_error, 5);
    EXPECT_FLOAT_EQ(w->y_values[10], 600);

    // Every scan failing, or an integration time below 1 ms: the spectrum stays.
    host().clear_messages();
    // With no good scan there is nothing to divide by, so the earlier spectrum stays. Each failure
    // is still reported, and the averaging does not stop at the first.
    device.statuses = {7, 7, 7};
    w->TransmittanceClick();
    EXPECT_EQ(message_texts().size(), 3u);
    EXPECT_FLOAT_EQ(w->y_values[10], 600);
    const std::size_t scans = device.heads.size();
    w->integration_time = 0;
    w->TransmittanceClick();
    // The scan count is unchanged: the zero integration time is caught before the device is
    // called.
    EXPECT_EQ(device.heads.size(), scans);
    EXPECT_FLOAT_EQ(w->y_values[10], 600);
}

TEST_F(ocean_window, the_dialog_follows_the_converter)
{
    struct dialog_case
    {
        std::int16_t adc;
        bool port_enabled, channel_enabled;
        std::int16_t channel_after;
    };
    // A converter of type 4 has neither a port nor a second channel to choose, so channel 2 is set
    // back to 1. Type 7 offers the channels, and type 255 leaves both choices open.
    const dialog_case cases[] = {{4, false, false, 1}, {7, false, true, 2}, {255, true, true, 2}};
    write_file(acquisition::ocean_slave_file, lines(300, 2048));
    for (const dialog_case& c : cases) {
        SCOPED_TRACE(c.adc);
        device = simulated_converter{};
        device.adc = c.adc;
        auto w = window();
        w->channel = 2;
        int shown = 0;
        const auto user = [&](const std::string& time, bool ok) {
            // The script runs later, when the dialog opens, so the answer is captured by value;
            // the counter and the case outlive the call and are captured by reference.
            host().script_modal([&, time, ok](platform::form& f) {
                ++shown;
                auto& d = dynamic_cast<acquisition::Tocean_parameter_dialog&>(f);
                EXPECT_EQ(d.port_box->enabled(), c.port_enabled);
                EXPECT_EQ(d.baud_box->enabled(), c.port_enabled);
                EXPECT_EQ(d.master_box->enabled(), c.channel_enabled);
                EXPECT_EQ(d.slave_box->enabled(), c.channel_enabled);
                EXPECT_EQ(d.master_box->checked(), c.adc == 4);
                EXPECT_EQ(d.port_box->text(), "Com 1");
                platform::type_text(*d.integration_time_edit, time);
                platform::click(ok ? *d.OKBtn : *d.CancelBtn);
                return d.modal_result();
            });
        };
        // The user's answers in turn (a time typed, then OK or Cancel); each but the last is refused and
        // its message confirmed.
        const auto edit = [&](const std::vector<std::pair<std::string, bool>>& answers) {
            host().clear_messages();
            shown = 0;
            for (std::size_t k = 0; k < answers.size(); ++k) {
                user(answers[k].first, answers[k].second);
                // A refused entry raises a message box before the dialog returns, so an OK is
                // queued between two answers but not after the last.
                if (k + 1 < answers.size()) host().script_ok();
            }
            w->edit_parameters();
        };
        // Cancel, also after a refused entry, keeps the settings and initialises nothing.
        edit({{"0", true}, {"50", false}});
        EXPECT_EQ(shown, 2);
        EXPECT_NE(w->integration_time, 50);
        EXPECT_EQ(w->channel, c.channel_after); // a USB2000 has its one channel before the dialog
        // No scan was made: cancelling leaves the instrument uninitialised.
        EXPECT_TRUE(device.heads.empty());

        // The accepted range ends at 32767, the largest 16-bit signed value; one more is refused,
        // and so is 0.
        edit({{"0", true}, {"32768", true}, {"32767", true}});
        EXPECT_EQ(shown, 3);
        EXPECT_EQ(w->integration_time, 32767);
        EXPECT_EQ(w->channel, c.channel_after);
        EXPECT_EQ(w->port, "COM1");
        const auto texts = message_texts();
        // The initialisation that follows may add messages, for example when no controller is
        // found, so two is a lower limit.
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(texts[0], "Error: Check integration time input!");
        EXPECT_EQ(texts[1], "Error: Check integration time input!");
        // Then the instrument is initialised.
        EXPECT_EQ(device.heads.size(), 1u);
    }
}

TEST_F(ocean_window, choosing_slave_1_calibrates_from_its_file)
{
    write_file(acquisition::ocean_master_file, lines(300, 2048));
    write_file(acquisition::ocean_slave_file, lines(500, 2048));
    device.adc = 7;
    auto w = window();
    host().script_modal([](platform::form& f) {
        auto& d = dynamic_cast<acquisition::Tocean_parameter_dialog&>(f);
        EXPECT_TRUE(d.master_box->checked());
        // The two boxes behave as a pair with exactly one checked. Checking the slave clears the
        // master, checking the master clears the slave, and clearing the master by a second click
        // checks the slave, which is the state OK accepts.
        platform::toggle(*d.slave_box);
        EXPECT_FALSE(d.master_box->checked());
        platform::toggle(*d.master_box);
        EXPECT_FALSE(d.slave_box->checked());
        platform::toggle(*d.master_box);
        EXPECT_TRUE(d.slave_box->checked());
        platform::click(*d.OKBtn);
        return d.modal_result();
    });
    w->Parameters1Click();
    EXPECT_EQ(w->channel, 2);
    // 500 is the start of the slave file; the master file would have given 300.
    EXPECT_FLOAT_EQ(w->grid_xmin, 500);
    EXPECT_EQ(message_texts(), std::vector<std::string>{});
}

TEST_F(ocean_window, the_record_and_its_damage)
{
    auto w = window();
    w->integration_time = 250;
    w->spectra_averaging = 3;
    w->scans = 2;
    w->port = "COM3";
    w->channel = 2;
    platform::config_stream out;
    w->store_config(out);
    const auto bytes = out.bytes();
    // The end of the record, in little-endian order: it starts with the integration time of 250
    // and closes with the port name, padded with zeros to 11 bytes, and the channel in two bytes.
    const std::vector<std::uint8_t> tail = {250, 0, 65, 0, 0x00, 0xE1, 'C', 'O', 'M', '3', 0, 0, 0, 0, 0, 0, 0, 2, 0};
    ASSERT_GT(bytes.size(), tail.size());
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - std::ptrdiff_t(tail.size()), bytes.end()), tail);

    framework::read_version = framework::program_version;
    auto copy = window();
    platform::config_stream in(bytes);
    copy->load_config(in);
    EXPECT_EQ(in.remaining(), 0u);
    EXPECT_EQ(copy->integration_time, 250);
    EXPECT_EQ(copy->spectra_averaging, 3);
    EXPECT_EQ(copy->scans, 2);
    EXPECT_EQ(copy->baud_rate, w->baud_rate);
    EXPECT_EQ(copy->port, "COM3");
    EXPECT_EQ(copy->channel, 2);
    // The map from pixels to grid points must exist after loading, with one entry for each grid
    // point.
    EXPECT_EQ(copy->pixel_map.size(), std::size_t(copy->grid_points));

    struct damage_case
    {
        const char* what;
        std::size_t from_end;
        std::uint8_t value;
    };
    const damage_case damages[] = {{"channel 3", 2, 3}, {"port without its zero", 3, 'x'}};
    for (const damage_case& d : damages) {
        auto damaged = bytes;
        // Here 3 marks the port case instead of a single byte: the 11 bytes before the channel are
        // filled, so the name has no terminating zero. The other case overwrites the low byte of
        // the channel, turning 2 into 3.
        if (d.from_end == 3)
            std::fill(damaged.end() - 13, damaged.end() - 2, d.value);
        else
            damaged[damaged.size() - d.from_end] = d.value;
        platform::config_stream bad(damaged);
        // A new window for each damaged record, so a half-finished load cannot influence the next
        // case.
        auto target = window();
        EXPECT_THROW(target->load_config(bad), platform::stream_error) << d.what;
    }
}

TEST_F(ocean_window, export_of_the_original_wavelengths)
{
    device.adc = 255;
    auto w = window();
    w->Initialize_spectrometer();
    platform::spreadsheet& book = workbook_window.book();
    // The export starts at the current cell and runs down its column, one row per pixel: rows 3 to
    // 2050 are filled and the next stays empty.
    book.current().set_current(3, 2);
    w->Exportoriginalwavelength1Click();
    EXPECT_EQ(book.current().number(3, 2), 200);
    EXPECT_EQ(book.current().number(3 + 2047, 2), 2247);
    EXPECT_EQ(book.current().text(3 + 2048, 2), "");
}

class ocean_spectrometers : public zento_test::acquisition_test
{
  protected:
    void TearDown() override
    {
        // The library pointer is global and may refer to a converter local to a test, so it is
        // reset before another test can use it.
        acquisition::set_ocean_library(nullptr);
        acquisition_test::TearDown();
    }
};

TEST_F(ocean_spectrometers, without_a_device_library_no_controller_is_found)
{
    const std::string connect = "No OceanOptics controller found!\n\r\n\rPlease connect and try again.";
    for (const char* type : {"Ocean Optics reflectance", "Ocean Optics transmittance"}) {
        SCOPED_TRACE(type);
        host().clear_messages();
        auto& s = dynamic_cast<acquisition::ocean_spectrometer&>(add(type));
        // The recording takes its name from the spectrometer type, the transmittance type being
        // recognised here by "trans".
        EXPECT_EQ(s.recording_name(1), std::string(type).find("trans") != std::string::npos ? "Transmittance"
                                                                                             : "Reflectance");
        EXPECT_EQ(s.recordings, 1);
        // A new window takes the stand-in's scale without a message.
        EXPECT_EQ(s.acquisition_window().grid_points, 2048);
        EXPECT_EQ(s.acquisition_window().grid_xmax, 2247);
        EXPECT_EQ(message_texts(), std::vector<std::string>{});
        const auto bytes = item_bytes(list.index_of_spectrometer(&s), framework::program_version);
        acquisition::Tspectrometer_list copy(&main);
        platform::config_stream in(bytes);
        framework::read_version = framework::program_version;
        copy.load_action(0, in);
        // Loading initialises the instrument: the stand-in reports no controller.
        EXPECT_EQ(message_texts(), std::vector<std::string>{connect});
        auto& loaded = dynamic_cast<acquisition::ocean_spectrometer&>(*copy.spectrometer(0));
        EXPECT_EQ(loaded.acquisition_window().grid_xmin, 200);
        host().clear_messages();
        loaded.measure();
        loaded.measure_dark();
        loaded.measure_reference();
        EXPECT_EQ(message_texts(), (std::vector<std::string>{"Error code     1", "Error code     1", "Dark spectrum recorded!",
                                                            "Error code     1", "Reference spectrum recorded!"}));
    }
}

TEST_F(ocean_spectrometers, measurements_reach_the_recording)
{
    simulated_converter device;
    device.spectrum = [](std::size_t) { return 40.0f; };
    // Installed before the spectrometer is added, because the window that comes with it calibrates
    // on creation.
    acquisition::set_ocean_library(&device);
    auto& s = dynamic_cast<acquisition::ocean_spectrometer&>(add("Ocean Optics reflectance"));
    device.spectrum = [](std::size_t) { return 4.0f; };
    // Dark and reference have to be recorded before the measurement, which is scaled with them:
    // (204 - 4) / (404 - 4) = 0.5.
    s.measure_dark();
    device.spectrum = [](std::size_t) { return 404.0f; };
    s.measure_reference();
    device.spectrum = [](std::size_t) { return 204.0f; };
    s.measure();
    layers::spectrometer_recording r;
    ASSERT_TRUE(s.get_recording(1, r));
    ASSERT_EQ(r.values.size(), 2048u);
    EXPECT_FLOAT_EQ(r.values[100], 0.5f);
    EXPECT_EQ(message_texts(), (std::vector<std::string>{"Dark spectrum recorded!", "Reference spectrum recorded!"}));
}

} // namespace
