/*
 * Runs the MiniScan windows against a simulated instrument on a pseudo-terminal, from the prompt
 * to the user through the serial exchange to the converted spectrum. The plain window takes one
 * reading; the customer window takes three and computes a transmittance from them and a stored
 * mirror spectrum. Replies are queued before a measurement starts, because acquire_data returns
 * when the measurement is over. Time-outs run on the host's virtual clock, while bytes travel in
 * real time through the simulator's thread, so checks on received bytes wait for them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "acquisition/acquisition_fixture.h"
#include "acquisition/miniscan/miniscan_data.h"
#include "acquisition/miniscan/miniscan_special1.h"
#include "acquisition/miniscan/simulated_miniscan.h"
#include "acquisition/spectrometers/miniscan_spectrometer.h"

namespace {

using acquisition::Tminiscan_data;
using acquisition::Tminiscan_special1;
using zento_test::miniscan_reply;

const std::string prepare = "Prepare the MiniScan spectrometer for the measurement!\n\r\n\rWhen ready, press OK!";
const std::string conversion_failed = "Error converting MiniScan output!";
// What the instrument sees in one full measurement: the two-byte ready query, then the four-byte
// command with its line feed, 2 + 5 = 7 bytes.
const std::string ready_and_command = std::string("\xAA\n\x01\x40\x45\x86\n", 7);

std::vector<double> constant(double v)
{
    return std::vector<double>(31, v);
}

class miniscan : public zento_test::acquisition_test
{
  protected:
    static constexpr int port = 3;
    void SetUp() override
    {
        acquisition_test::SetUp();
        // Both windows point at the simulator's port. The response time of 50 ms matches the step
        // by which time_out_during_wait advances the clock.
        for (Tminiscan_data* w : {static_cast<Tminiscan_data*>(&data), static_cast<Tminiscan_data*>(&special)}) {
            w->serial_port.set_Port(port);
            w->serial_port.set_ResponseTime(50);
        }
    }
    /// The time-out of the component's next wait passes on the virtual clock.
    void time_out_during_wait() { host().post([] { host().advance(50); }); }
    /// Waits (real time) until the instrument has seen `bytes`.
    bool instrument_received(const std::string& bytes)
    {
        // The simulator reads on its own thread, so the bytes may arrive after acquire_data has
        // returned. The comparison is with everything received since the start; false means 2000
        // ms went by without a match.
        return host().process_until([&] { return instrument.received() == bytes; }, 2000);
    }
    std::string prompt(const std::string& text) const
    {
        return special.caption() + "\n\r\n\r" + text + "\n\r" + "Weiter mit OK.";
    }

    // Declared before the windows, so the port's environment variable exists when they are built
    // and the terminal is closed after they are gone.
    zento_test::simulated_miniscan instrument{port};
    Tminiscan_data data;
    Tminiscan_special1 special;
};

TEST_F(miniscan, the_window_holds_31_points_from_400_to_700_nm)
{
    EXPECT_EQ(data.caption(), "MiniScan spectrometer");
    EXPECT_EQ(data.no_points, 31);
    // 31 points over 300 nm make steps of 10 nm.
    EXPECT_EQ(data.xmin, 400);
    EXPECT_EQ(data.xmax, 700);
    EXPECT_EQ(data.plotpara.title.get(), "MiniScan spectrum");
    EXPECT_EQ(data.plotpara.y.text.get(), "Spectrum");
    EXPECT_FALSE(data.Import1->visible);
    EXPECT_FALSE(data.Range1->visible);
    EXPECT_EQ(data.serial_port.Baud(), 9600);
    // A window that SetUp has not touched shows the default port and response time.
    Tminiscan_data fresh;
    EXPECT_EQ(fresh.serial_port.ResponseTime(), 10000);
    EXPECT_EQ(fresh.serial_port.Port(), 1);
    // The choice counts from 0 and the ports from 1, so choice 3 selects port 4.
    host().script_choice(3);
    host().script_ok();
    fresh.Connectionparameters1->click();
    EXPECT_EQ(fresh.serial_port.Port(), 4);
}

TEST_F(miniscan, replies_convert_only_as_a_whole)
{
    std::vector<double> percent(31);
    for (std::size_t k = 0; k < 31; ++k)
        percent[k] = 10.0 + double(k);
    const std::string normal = miniscan_reply(percent);
    // Two prefix bytes and 31 fields of 7 characters: 2 + 217 = 219.
    ASSERT_EQ(normal.size(), 219u);
    ASSERT_EQ(normal.find(' '), 2u);
    std::string twelve_and_a_half = normal;
    // Field k starts at 2 + 7k, so this is field 4, at offset 30. Its three leading blanks and
    // single decimal must still read as 12.5 %, or 0.125.
    twelve_and_a_half.replace(2 + 7 * 4, 7, "   12.5");
    std::string letters = normal;
    letters.replace(2 + 7 * 30, 7, "  ab.cd");
    auto thousand = percent;
    // "1000.00" fills its field without a blank, which moves the first blank of the reply from
    // index 2 to index 9.
    thousand[0] = 1000;
    // The length is that of a good reply, 3 + 30 * 7 + 6 = 219, so counting bytes does not expose
    // it. Once the text before the first blank is stripped, 216 characters remain instead of 217.
    const std::string short_text = "ABC" + miniscan_reply(std::vector<double>(30, 50.0), "") + "  50.0";
    ASSERT_EQ(short_text.size(), 219u);

    struct reply_case
    {
        const char* what;
        std::string reply;
        bool converts;
        std::size_t point;
        float value;
    };
    const reply_case cases[] = {
        {"first blank third", normal, true, 30, 0.40f},
        {"three blanks and 12.5", twelve_and_a_half, true, 4, 0.125f},
        {"blank in the prefix", miniscan_reply(percent, "A "), false, 0, 0},
        {"1000.00 first", miniscan_reply(thousand), false, 0, 0},
        {"216 after stripping", short_text, false, 0, 0},
        {"a field of letters at the end", letters, false, 0, 0},
    };
    for (const reply_case& c : cases) {
        SCOPED_TRACE(c.what);
        host().clear_messages();
        // A value no reply contains at points 0, 4 or 30, so a spectrum left alone can be told
        // from a converted one.
        data.y_values.assign(31, 0.5f);
        instrument.queue_reply(c.reply);
        // The simulator accumulates its input over the cases, so the expected bytes are appended
        // to what was there before.
        const std::string before = instrument.received();
        data.acquire_data();
        EXPECT_TRUE(instrument_received(before + ready_and_command));
        if (c.converts) {
            EXPECT_EQ(message_texts(), std::vector<std::string>{prepare});
            EXPECT_FLOAT_EQ(data.y_values[c.point], c.value);
            EXPECT_FLOAT_EQ(data.y_values[0], 0.10f);
        } else {
            EXPECT_EQ(message_texts(), (std::vector<std::string>{prepare, conversion_failed}));
            // The bad field in the last case is number 30. The 30 good ones before it must not
            // reach the spectrum either.
            EXPECT_EQ(data.y_values, std::vector<float>(31, 0.5f));
        }
    }
}

TEST_F(miniscan, bytes_after_the_reply_stay_for_the_next_read)
{
    instrument.queue_reply(miniscan_reply(constant(50)) + "\r\n");
    data.acquire_data();
    // The read takes the 219 bytes of the reply and leaves the two line-end bytes in the input
    // buffer.
    EXPECT_TRUE(host().process_until([&] { return data.serial_port.InCount() == 2; }, 2000));
    EXPECT_FLOAT_EQ(data.y_values[7], 0.5f);
}

TEST_F(miniscan, without_the_ready_signal_no_command_is_sent)
{
    instrument.set_ready(false);
    instrument.queue_reply(miniscan_reply(constant(50)));
    data.y_values.assign(31, 0.25f);
    bool busy_while_waiting = false;
    // A second measurement while the first waits is refused.
    host().post([&] {
        busy_while_waiting = data.measuring();
        data.acquire_data();
    });
    // Posted after the nested measurement and before acquire_data, so the wait first runs the
    // refused attempt and then meets its time-out.
    time_out_during_wait(); // the user gives up in the retry box (unscripted: Abort)
    data.acquire_data();
    EXPECT_TRUE(busy_while_waiting);
    // A single ready query shows that the refused second measurement sent nothing.
    EXPECT_TRUE(instrument_received("\xAA\n"));
    EXPECT_EQ(instrument.commands(), 0);
    EXPECT_EQ(message_texts(), (std::vector<std::string>{prepare, "Spectrometer MiniScan spectrometer busy",
                                                        "Timeout waiting for response."}));
    EXPECT_EQ(data.y_values, std::vector<float>(31, 0.25f));
    EXPECT_FALSE(data.measuring());
}

TEST_F(miniscan, a_port_that_cannot_open)
{
    // The port's device path comes from this variable, so a path that does not exist makes opening
    // fail. It is removed at the end because the environment is shared by the whole process.
    setenv("ZENTO_COM9", "/nonexistent/tty", 1);
    data.serial_port.set_Port(9);
    data.acquire_data();
    // The prompt comes first: the port is opened after the user has confirmed.
    EXPECT_EQ(message_texts(), (std::vector<std::string>{prepare, "Error opening COM9: No such file or directory",
                                                        "Error! Serial port cannot be opened."}));
    unsetenv("ZENTO_COM9");
}

TEST_F(miniscan, the_record_holds_the_port)
{
    data.serial_port.set_Port(3);
    platform::config_stream out;
    data.store_config(out);
    const auto bytes = out.bytes();
    // The port is the last field of the record, a 32-bit little-endian number: 03 00 00 00.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 4, bytes.end()), zento_test::le32(3));
    Tminiscan_data copy;
    platform::config_stream in(bytes);
    framework::read_version = framework::program_version;
    copy.load_config(in);
    // Nothing left over means that loading consumes exactly what storing wrote.
    EXPECT_EQ(in.remaining(), 0u);
    EXPECT_EQ(copy.serial_port.Port(), 3);
}

class miniscan_customer_1 : public miniscan
{
  protected:
    void SetUp() override
    {
        miniscan::SetUp();
        // The mirror spectrum has to be free of zeros, or the customer window refuses to measure
        // at all.
        special.mirror_window->y_values.assign(31, 0.9f);
    }
    const std::string film = "MiniScan vorbereiten für Reflexionsmessung von der Filmseite ohne hinterlegten Spiegel!";
    const std::string with_mirror = "MiniScan vorbereiten für Reflexionsmessung von der Filmseite mit hinterlegtem Spiegel!";
    const std::string glass = "MiniScan vorbereiten für Reflexionsmessung von der Glasseite ohne hinterlegten Spiegel!";
};

TEST_F(miniscan_customer_1, a_mirror_with_one_zero_prevents_the_measurement)
{
    // One zero among 31 points is enough for the refusal, which comes before the port is opened.
    special.mirror_window->y_values[12] = 0;
    special.acquire_data();
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Warnung! Spektrum des hinterlegten Spiegels ist nicht korrekt.\n\r"
                                                        "Es erfolgte keine Messung!"});
    EXPECT_FALSE(special.serial_port.Opened());
}

TEST_F(miniscan_customer_1, transmittance_from_three_readings)
{
    struct t_case
    {
        double rf, m, rg;
        float t;
    };
    // The first row fits light crossing the layer twice in front of a mirror of 0.9: 0.8 * 0.8 *
    // 0.9 / (1 - 0.08 * 0.9) = 0.6207, the difference of 0.7207 and 0.10. In the other rows the
    // mirror adds nothing or even lowers the reading; the result is then 0, not a negative number
    // or a NaN.
    const t_case cases[] = {{10.00, 72.07, 8.00, 0.8000f}, {30, 30, 8, 0}, {40, 20, 8, 0}};
    for (const t_case& c : cases) {
        SCOPED_TRACE(c.m);
        host().clear_messages();
        // The simulator answers in queue order, which has to be the order of the prompts: film
        // side, film side with mirror, glass side.
        for (double v : {c.rf, c.m, c.rg})
            instrument.queue_reply(miniscan_reply(constant(v)));
        special.acquire_data();
        EXPECT_EQ(message_texts(), (std::vector<std::string>{prompt(film), prompt(with_mirror), prompt(glass)}));
        for (std::size_t k = 0; k < 31; ++k) {
            EXPECT_NEAR(special.t[k], c.t, 1e-4) << k;
            EXPECT_FLOAT_EQ(special.rf[k], float(c.rf / 100));
            EXPECT_FLOAT_EQ(special.rf_mirror[k], float(c.m / 100));
            EXPECT_FLOAT_EQ(special.rg[k], float(c.rg / 100));
        }
    }
}

TEST_F(miniscan_customer_1, a_failed_step_keeps_the_previous_set_whole)
{
    // A complete set is measured first, so that there are known values for the failures to leave
    // alone.
    for (double v : {10.00, 72.07, 8.00})
        instrument.queue_reply(miniscan_reply(constant(v)));
    special.acquire_data();
    ASSERT_NEAR(special.t[0], 0.8f, 1e-4);
    std::string bad = miniscan_reply(constant(20));
    // Offset 9 is 2 + 7, the second field of the reply.
    bad.replace(9, 7, "  ab.cd");
    struct step_case
    {
        int failing; ///< 1 to 3
        std::string last_message;
    };
    const step_case cases[] = {
        {1, "Warnung! Messung von der Filmseite nicht erfolgreich."},
        {2, "Warnung! Messung von der Filmseite mit hinterlegtem Spiegel nicht erfolgreich."},
        {3, conversion_failed},
    };
    const std::string prompts[] = {prompt(film), prompt(with_mirror), prompt(glass)};
    for (const step_case& c : cases) {
        SCOPED_TRACE(c.failing);
        host().clear_messages();
        // The readings before the failing one succeed with 50 %, which would show up below if a
        // reading were stored before the whole set is complete. Good replies and the bad one are
        // used up within the case, so the next begins with an empty queue.
        for (int step = 1; step < c.failing; ++step)
            instrument.queue_reply(miniscan_reply(constant(50)));
        instrument.queue_reply(bad);
        special.acquire_data();
        // Prompts stop at the failing step: a failure in step 2 shows the first two.
        std::vector<std::string> expected(prompts, prompts + c.failing);
        expected.push_back(conversion_failed);
        // The third step adds no warning of its own, so its row repeats the conversion message as
        // a marker and nothing more is expected.
        if (c.last_message != conversion_failed) expected.push_back(c.last_message);
        EXPECT_EQ(message_texts(), expected);
        EXPECT_FLOAT_EQ(special.rf[5], 0.1f);
        EXPECT_FLOAT_EQ(special.rf_mirror[5], 0.7207f);
        EXPECT_FLOAT_EQ(special.rg[5], 0.08f);
        EXPECT_NEAR(special.t[5], 0.8f, 1e-4);
    }
}

TEST_F(miniscan_customer_1, save_spectra_exports_rf_t_and_rg)
{
    special.rf.fill(0.1f);
    special.t.fill(0.2f);
    special.rg.fill(0.3f);
    const auto folder = std::filesystem::path(ZENTO_BINARY_DIR) / "miniscan_test";
    std::filesystem::create_directories(folder);
    for (const char* name : {"rf.spc", "t.spc", "rg.spc"}) {
        // Files from an earlier run are removed, so that finding them afterwards proves the export
        // wrote them.
        std::filesystem::remove(folder / name);
        // The file answers are queued in the order in which the dialogs open: Rf, T, Rg.
        host().script_file((folder / name).string(), 3);
    }
    special.set_caption("Line 1");
    special.save_spectra();
    std::vector<std::string> titles;
    for (const auto& d : host().dialogs())
        if (d.kind == platform::dialog_kind::save_file) titles.push_back(d.caption);
    EXPECT_EQ(titles, (std::vector<std::string>{"Line 1: Save Rf", "Line 1: Save T", "Line 1: Save Rg"}));
    for (const char* name : {"rf.spc", "t.spc", "rg.spc"})
        EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
    // The window's own spectrum is left holding the last one exported, Rg.
    EXPECT_EQ(special.y_values, std::vector<float>(31, 0.3f));
}

TEST_F(miniscan_customer_1, recordings_and_record_through_the_list)
{
    auto& s = dynamic_cast<acquisition::miniscan_spectrometer_c1&>(add("MiniScan (customer 1)"));
    EXPECT_EQ(s.recordings, 3);
    EXPECT_EQ(s.recording_name(1), "RF");
    EXPECT_EQ(s.recording_name(2), "T");
    EXPECT_EQ(s.recording_name(3), "RG");
    auto& w = s.special_window();
    w.rf.fill(0.1f);
    w.t.fill(0.2f);
    w.rg.fill(0.3f);
    // The fourth value belongs to a recording number the spectrometer does not have: the call
    // still succeeds and gives 31 zeros.
    const float expected[] = {0.1f, 0.2f, 0.3f, 0.0f};
    for (std::int32_t r = 1; r <= 4; ++r) {
        layers::spectrometer_recording rec;
        ASSERT_TRUE(s.get_recording(r, rec));
        EXPECT_EQ(rec.xmin, 400);
        EXPECT_EQ(rec.xmax, 700);
        EXPECT_EQ(rec.values, std::vector<float>(31, expected[r - 1])) << r;
    }
    w.mirror_window->y_values.assign(31, 0.9f);
    // One differing point makes the comparison after loading sensitive to the order of the points,
    // which a constant spectrum would not be.
    w.mirror_window->y_values[3] = 0.5f;
    w.serial_port.set_Port(2);
    const auto bytes = item_bytes(list.index_of_spectrometer(&s), framework::program_version);
    acquisition::Tspectrometer_list copy(&main);
    platform::config_stream in(bytes);
    framework::read_version = framework::program_version;
    copy.load_action(0, in);
    EXPECT_EQ(in.remaining(), 0u);
    auto& loaded = dynamic_cast<acquisition::miniscan_spectrometer_c1&>(*copy.spectrometer(0));
    EXPECT_EQ(loaded.special_window().mirror_window->y_values, w.mirror_window->y_values);
    EXPECT_EQ(loaded.special_window().serial_port.Port(), 2);
    // The results are measured anew, not stored.
    EXPECT_EQ(loaded.special_window().rf[0], 0.0f);
}

TEST_F(miniscan, the_plain_spectrometer_measures_into_its_recording)
{
    auto& s = dynamic_cast<acquisition::miniscan_spectrometer&>(add("MiniScan"));
    EXPECT_EQ(s.recording_name(1), "Acquired spectrum");
    // The added spectrometer brings its own window, which SetUp has not configured, so it has to
    // be pointed at the simulator here.
    s.miniscan_window().serial_port.set_Port(port);
    instrument.queue_reply(miniscan_reply(constant(42)));
    s.measure();
    layers::spectrometer_recording rec;
    ASSERT_TRUE(s.get_recording(1, rec));
    EXPECT_EQ(rec.values, std::vector<float>(31, 0.42f));
}

} // namespace
