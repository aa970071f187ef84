/*
 * Runs the spectrometer window against a driver library held in memory, so initialisation,
 * averaging, storing and the parameter dialog are checked without an instrument. The functions in
 * fake_table reach the running test's fake_library through the global pointer lib, which the
 * fixture sets before a test and clears after it. A test first puts the wanted answers into
 * library, then drives the window, and finally compares the window's fields, the recorded calls
 * and the message texts.
 */
#include <gtest/gtest.h>

#include <deque>

#include "acquisition/acquisition_fixture.h"
#include "acquisition/driver/qva_main.h"
#include "platform/user_input.h"

namespace {

using acquisition::Tqva_main;

/// A driver library in memory: what the window asked and what it answers.
struct fake_library
{
    // Returned by init for a non-empty port. It must not be 0, which is the answer for a failed
    // init.
    vexdrv_handle handle = 3;
    std::int16_t pixels = 512;
    std::int16_t pixels_after_eprom = 0; ///< 0: the memory read leaves the count
    vexdrv_status eprom_status = 0;
    bool increasing = true;
    double level = 1000;
    // One status per measurement call, taken from the front; once the queue is empty, measurements
    // succeed.
    std::deque<vexdrv_status> measurement_statuses;
    // What the window did.
    std::vector<std::int16_t> init_pixels;
    std::string init_port;
    std::vector<vexdrv_handle> closed;
    // The -1 in startpixel and compression means that the function has not been called.
    int eprom_reads = 0, startpixel = -1, compression = -1, wavelength_reads = 0;
};
// The table's functions capture nothing, so this pointer is their way to the test's data. It must
// be set before a window makes a driver call.
fake_library* lib = nullptr;

// Filled once by a lambda called on the spot and shared by the tests; whatever differs between
// them lies in *lib.
const acquisition::vexdrv_functions fake_table = [] {
    acquisition::vexdrv_functions t;
    t.close = [](vexdrv_handle h) -> vexdrv_status {
        lib->closed.push_back(h);
        return 0;
    };
    t.compression = [](vexdrv_handle, std::int32_t f) -> vexdrv_status {
        lib->compression = f;
        return 0;
    };
    t.get_number_of_pixels = [](vexdrv_handle) -> std::int16_t { return lib->pixels; };
    t.get_single_pixel = [](vexdrv_handle, std::int32_t, bool) -> std::int32_t { return -1; };
    // Fills as many entries as the library has pixels at that moment: 512 pixels run from 400 to
    // 655.5. With increasing off, all entries are 400.
    t.get_wavelengths = [](vexdrv_handle, double* w) -> vexdrv_status {
        ++lib->wavelength_reads;
        for (int i = 0; i < lib->pixels; ++i)
            w[i] = lib->increasing ? 400 + 0.5 * i : 400;
        return 0;
    };
    t.init = [](std::int16_t, std::int16_t, const char* port, std::int16_t, std::int16_t pixels, std::int16_t,
                std::int16_t, std::int16_t) -> vexdrv_handle {
        // Count and port are recorded before the port is checked, so a failed attempt leaves its
        // trace too. The library takes over the count only on success.
        lib->init_pixels.push_back(pixels);
        lib->init_port = port;
        if (lib->init_port.empty()) return 0;
        lib->pixels = pixels;
        return lib->handle;
    };
    t.load_parameters_eprom = [](vexdrv_handle) -> vexdrv_status {
        ++lib->eprom_reads;
        // From here on the pixel count, the wavelengths and the measurements follow the new count,
        // as if the controller's memory had overruled the one given to init.
        if (lib->pixels_after_eprom) lib->pixels = lib->pixels_after_eprom;
        return lib->eprom_status;
    };
    t.measurement = [](vexdrv_handle, double* values, std::int32_t) -> vexdrv_status {
        vexdrv_status s = 0;
        if (!lib->measurement_statuses.empty()) {
            s = lib->measurement_statuses.front();
            lib->measurement_statuses.pop_front();
        }
        // A failed measurement leaves the caller's values untouched, so a window that used them
        // anyway would be working on old data.
        if (s == 0)
            for (int i = 0; i < lib->pixels; ++i)
                values[i] = lib->level;
        return s;
    };
    t.set_startpixel = [](vexdrv_handle, std::int32_t p) -> vexdrv_status {
        lib->startpixel = p;
        return 0;
    };
    return t;
}();

class qva_window : public zento_test::acquisition_test
{
  protected:
    void SetUp() override
    {
        acquisition_test::SetUp();
        // googletest makes a new fixture object for each test, so library starts with its default
        // answers.
        lib = &library;
    }
    void TearDown() override
    {
        // A window calls close when it is destroyed, which goes through lib. The windows made in a
        // test body are gone by now, so the pointer can be cleared.
        lib = nullptr;
        acquisition_test::TearDown();
    }
    std::unique_ptr<Tqva_main> window(const std::string& port = "COM2")
    {
        auto w = std::make_unique<Tqva_main>(nullptr, &fake_table);
        w->set_caption("Line");
        w->port = port;
        return w;
    }
    fake_library library;
};

// init answers 0 for an empty port. The click tries to initialise on its own, and the failure is
// reported in three messages, in this order, while the handle stays 0.
TEST_F(qva_window, an_empty_port_cannot_initialise)
{
    auto w = window("");
    EXPECT_EQ(w->no_points, 100);
    EXPECT_EQ(w->xmin, 400);
    EXPECT_EQ(w->xmax, 900);
    w->ReflectanceClick();
    EXPECT_EQ(message_texts(),
              (std::vector<std::string>{"Call qva_init failed!", "Initialization of spectrometer failed!",
                                        "Initialization of spectrometer Line not successful. Try again!"}));
    EXPECT_EQ(w->initialised, 0);
    EXPECT_EQ(w->handle, 0);
}

TEST_F(qva_window, set_up_by_detector_and_controller_memory)
{
    struct setup_case
    {
        const char* what;
        std::int16_t detector;
        std::string port;
        vexdrv_status eprom_status;
        std::int16_t pixels_after_eprom;
        std::int32_t grid, startpixel, compression, eprom_reads;
        std::vector<std::string> messages;
    };
    // For detector 2 the expected start pixel and compression are -1, the initial values of
    // fake_library: neither function may be called.
    const setup_case cases[] = {
        {"detector 1", 1, "COM2", 0, 0, 1024, 512, 1, 1, {}},
        {"detector 2", 2, "COM2", 0, 0, 512, -1, -1, 1, {}},
        {"memory read fails, set-up goes on",
         2,
         "COM2",
         2,
         0,
         512,
         -1,
         -1,
         1,
         {"Reading from controller eprom failed!"}},
        {"memory changes the count", 2, "COM2", 0, 256, 256, -1, -1, 1, {}},
    };
    for (const setup_case& c : cases) {
        SCOPED_TRACE(c.what);
        // Assigned in place, so lib still points at it. The previous round's window has already
        // been destroyed, and the close it recorded is wiped here.
        library = fake_library{};
        library.eprom_status = c.eprom_status;
        library.pixels_after_eprom = c.pixels_after_eprom;
        host().clear_messages();
        auto w = window(c.port);
        w->detector = c.detector;
        ASSERT_TRUE(w->Initialize_spectrometer());
        // The count passed to init depends on the detector alone, while the grid follows the count
        // after the memory read: the last case asks for 512 and ends with 256.
        EXPECT_EQ(library.init_pixels.back(), c.detector == 1 ? 1024 : 512);
        EXPECT_EQ(w->grid_points, c.grid);
        EXPECT_EQ(library.startpixel, c.startpixel);
        EXPECT_EQ(library.compression, c.compression);
        EXPECT_EQ(library.eprom_reads, c.eprom_reads);
        EXPECT_EQ(library.wavelength_reads, 1);
        EXPECT_EQ(message_texts(), c.messages);
        EXPECT_EQ(w->grid_xmin, 400);
        // The grid ends at the last pixel's wavelength: 911.5 for 1024 points, 655.5 for 512 and
        // 527.5 for 256.
        EXPECT_FLOAT_EQ(w->grid_xmax, float(400 + 0.5 * (c.grid - 1)));
        ASSERT_EQ(w->pixel_map.size(), std::size_t(c.grid));
        // The wavelengths are evenly spaced like the grid, so grid point i falls on pixel i, apart
        // from rounding.
        EXPECT_NEAR(w->pixel_map[7], 7, 1e-3);
        EXPECT_EQ(w->pixel_map.back(), c.grid - 1);
        EXPECT_EQ(w->initialised, 1);
    }
}

// With all wavelengths equal no wavelength grid can be formed. The window reports it, still counts
// as initialised and uses the pixel numbers 0 to 511 as its grid.
TEST_F(qva_window, a_wavelength_table_that_does_not_rise_maps_the_pixels_evenly)
{
    library.increasing = false;
    auto w = window();
    ASSERT_TRUE(w->Initialize_spectrometer());
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Error getting wavelengths information!"});
    EXPECT_EQ(w->grid_xmin, 0);
    EXPECT_EQ(w->grid_xmax, 511);
    EXPECT_EQ(w->pixel_map[100], 100);
}

TEST_F(qva_window, averaging_takes_the_mean_of_what_was_measured)
{
    struct averaging_case
    {
        const char* what;
        std::int16_t averaging;
        std::deque<vexdrv_status> statuses;
        float level;
        std::vector<std::string> messages;
        const char* y_title; // the axis names what is shown
    };
    // A failed measurement must drop out of the divisor as well as the sum: {0, 7, 0} gives 2000 /
    // 2 = 1000, whereas dividing by 3 would give about 667.
    const averaging_case cases[] = {
        {"all good", 3, {0, 0, 0}, 1000, {}, "Transmittance"},
        {"one failure", 3, {0, 7, 0}, 1000, {"Error code     7"}, "Transmittance"},
        {"all failing: the spectrum stays",
         3,
         {7, 7, 7},
         0.5f,
         {"Error code     7", "Error code     7", "Error code     7"},
         "Reflectance"},
    };
    for (const averaging_case& c : cases) {
        SCOPED_TRACE(c.what);
        library = fake_library{};
        host().clear_messages();
        auto w = window();
        // Without the scattering correction the expected level is the plain mean.
        w->scattering_factor = 0;
        w->spectra_averaging = c.averaging;
        ASSERT_TRUE(w->Initialize_spectrometer());
        // The 0.5 and the title are marks: after a click whose measurements all fail, both must
        // still be there.
        std::fill(w->y_values.begin(), w->y_values.end(), 0.5f);
        w->plotpara.y.text.set("Reflectance");
        std::fill(w->dark_window->y_values.begin(), w->dark_window->y_values.end(), 0.0f);
        // Queued after the initialisation, right before the click whose measurements are to use
        // them up.
        library.measurement_statuses = c.statuses;
        w->TransmittanceClick();
        EXPECT_EQ(message_texts(), c.messages);
        for (float v : w->y_values)
            ASSERT_FLOAT_EQ(v, c.level);
        EXPECT_EQ(w->plotpara.y.text.get(), c.y_title);
        EXPECT_EQ(w->busy, 0);
    }
    // Each round began with a new library, so a single close is left on record.
    EXPECT_EQ(library.closed, std::vector<vexdrv_handle>{3}); // the last window went
}

// The factor is left at its default, and the expected value takes 0.004 of the mean off each
// pixel: 1000 - 4 = 996.
TEST_F(qva_window, the_scattering_correction_takes_a_share_of_the_mean)
{
    auto w = window();
    ASSERT_TRUE(w->Initialize_spectrometer());
    library.level = 1000;
    ASSERT_TRUE(w->raw_spectrum());
    for (float v : w->raw_window->y_values)
        ASSERT_FLOAT_EQ(v, 1000 - 0.004f * 1000);
}

TEST_F(qva_window, record_words_and_closing)
{
    auto w = window("COM4");
    w->spectra_averaging = 1000;
    w->scans = 32;
    ASSERT_TRUE(w->Initialize_spectrometer());
    ASSERT_TRUE(w->Initialize_spectrometer());
    EXPECT_EQ(library.closed, std::vector<vexdrv_handle>{3}); // each initialisation closes the previous one
    platform::config_stream out;
    w->store_config(out);
    const auto& b = out.bytes();
    // The last 21 bytes are compared: ten bytes of 16-bit words, low byte first, then the port
    // name filled up with zeros to 11 bytes.
    const std::size_t tail = b.size() - 21;
    const std::vector<std::uint8_t> expected = {18,  0,   0xFF, 0x7C, 0x00, 0xE1, 2, 0, 3, 0, 'C',
                                                'O', 'M', '4',  0,    0,    0,    0, 0, 0, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + std::ptrdiff_t(tail), b.end()), expected);

    // The loader goes by this global, so it is set to the program's own version before the record
    // is read back.
    framework::read_version = framework::program_version;
    auto copy = window("");
    platform::config_stream in(b);
    copy->load_config(in);
    EXPECT_EQ(copy->spectra_averaging, 1000);
    EXPECT_EQ(copy->scans, 32);
    // 57600 lies above 32767, the largest signed 16-bit value, so the comparison is made unsigned.
    // In the record it is the pair 0x00, 0xE1.
    EXPECT_EQ(std::uint16_t(copy->baud_rate), 57600);
    EXPECT_EQ(copy->port, "COM4");
    // Loading brings back the settings but does not start the instrument.
    EXPECT_EQ(copy->initialised, 0);

    // auto drops the reference, so this is a copy and the good record in b stays whole.
    auto damaged = b;
    damaged.back() = 'x';
    // Fills the whole port field, leaving no zero to end the name; the loader has to refuse such a
    // record.
    for (std::size_t k = tail + 10; k < damaged.size(); ++k)
        damaged[k] = 'x';
    platform::config_stream bad(damaged);
    EXPECT_THROW(copy->load_config(bad), platform::stream_error);

    // Destroying the window closes its second handle. copy was never initialised and adds nothing
    // to the list.
    w.reset();
    EXPECT_EQ(library.closed, (std::vector<vexdrv_handle>{3, 3}));
}

TEST_F(qva_window, the_last_raw_data_go_into_the_workbook)
{
    // The count drops to 8 after the memory read, which keeps the exported table short enough to
    // check where it ends.
    library.pixels_after_eprom = 8;
    auto w = window();
    w->detector = 2;
    ASSERT_TRUE(w->Initialize_spectrometer());
    library.level = 42;
    ASSERT_TRUE(w->raw_spectrum());
    // The workbook's current cell decides where the export begins: wavelengths go down from row 3
    // in column 2, the measured values beside them in column 3.
    workbook_window.book().set_row(3);
    workbook_window.book().set_col(2);
    ASSERT_TRUE(platform::click_menu(*w, "Workbook/Export last raw data"));
    EXPECT_EQ(w->grid_points, 8);
    // Row 10 holds the last pair, 403.5 and 42; the four rows below must stay empty. The 42 is the
    // driver's own value, since the default scattering correction would have made it 41.832.
    for (int i = 0; i < 12; ++i) {
        ASSERT_EQ(workbook_window.book().current().number(3 + i, 2), i < 8 ? 400 + 0.5 * i : 0) << i;
        ASSERT_EQ(workbook_window.book().current().number(3 + i, 3), i < 8 ? 42 : 0) << i;
    }
}

TEST_F(qva_window, the_dialog_closes_with_valid_entries_or_cancel)
{
    auto w = window("");
    int shown = 0;
    // Queues the entries for one showing of the dialog. The lambda runs later, so it copies its
    // arguments; the text pointers stay valid because the callers pass literals. shown is taken by
    // reference to count the showings.
    const auto fill = [&](const char* time, const char* spectra, const char* scans, const char* scattering,
                          bool ok) {
        host().script_modal([=, &shown](platform::form& f) {
            ++shown;
            auto& d = dynamic_cast<acquisition::Tqva_parameter_dialog&>(f);
            platform::type_text(*d.integration_time_edit, time);
            platform::type_text(*d.spectra_edit, spectra);
            platform::type_text(*d.scans_edit, scans);
            platform::type_text(*d.scattering_edit, scattering);
            platform::pick_item(*d.port_box, 2);
            platform::pick_item(*d.detector_box, 1);
            platform::click(ok ? *d.OKBtn : *d.CancelBtn);
            return d.modal_result();
        });
    };
    // Cancel after a refused entry: the settings and the instrument stay as they were.
    fill("0", "2", "3", "0.01", true);
    // Answers the message box that follows the refused entry. The queued answers have to stand in
    // the order in which the windows open.
    host().script_ok();
    fill("20", "2", "3", "0.01", false);
    w->Parameters1Click();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(w->port, "");
    EXPECT_EQ(w->initialised, 0);
    EXPECT_EQ(library.init_port, "");
    host().clear_messages();
    shown = 0;

    // Four attempts, each with one wrong field, are refused in turn: time 0, 1001 spectra, scans
    // "x" and scattering 2. The dialog comes back after each, and the fifth, valid attempt closes
    // it.
    fill("0", "2", "3", "0.01", true);
    host().script_ok();
    fill("20", "1001", "3", "0.01", true);
    host().script_ok();
    fill("20", "2", "x", "0.01", true);
    host().script_ok();
    fill("20", "2", "3", "2", true);
    host().script_ok();
    fill("20", "2", "3", "0.01", true);
    w->Parameters1Click();
    EXPECT_EQ(shown, 5);
    EXPECT_EQ(message_texts(),
              (std::vector<std::string>{"Error: Check integration time input!",
                                        "Error: Check spectrum aveaging input! Allowed range: 1 ... 1000",
                                        "Error: Check scan aveaging input!",
                                        "Error: Check scattering factor input! Allowed range: 0 ... 1"}));
    EXPECT_EQ(w->integration_time, 20);
    EXPECT_EQ(w->spectra_averaging, 2);
    EXPECT_EQ(w->scans, 3);
    EXPECT_FLOAT_EQ(w->scattering_factor, 0.01f);
    EXPECT_EQ(w->port, "COM3");
    EXPECT_EQ(w->detector, 1);
    // Accepting the dialog also initialises the instrument with the new settings: port COM3 and,
    // for detector 1, 1024 pixels.
    EXPECT_EQ(library.init_port, "COM3");
    EXPECT_EQ(w->initialised, 1);
    EXPECT_EQ(w->grid_points, 1024);
}

} // namespace
