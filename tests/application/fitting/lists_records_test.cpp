// The master parameters and fit-parameter sets: their records at the colour thresholds, the limit of
// 20 masters (also in a stream that holds more), cell edits, stop reasons and the clock.
#include <gtest/gtest.h>

#include <cmath>

#include "application/fitting/sets/clock.h"
#include "fitting_fixture.h"
#include "framework/objects/stream_version.h"

namespace {

using application::fp_set;
using application::master_parameter;

// One stream version with the colours its records must hold; a row uses the same version for
// writing and for reading.
struct threshold_case
{
    float version;
    bool master_colour; ///< above 2.25
    bool set_colour;    ///< above 2.26
};

class records : public zento_test::fitting_test, public ::testing::WithParamInterface<threshold_case>
{
};

TEST_P(records, ColoursAreStoredAboveTheirThresholds)
{
    const auto c = GetParam();
    // store() is given nothing but the stream, so the version must stand in this global before the
    // first record is written. read_version plays the same part before the loads.
    framework::write_version = c.version;
    master_parameter m;
    m.name = "T";
    m.color = 0x123456;
    fp_set s;
    s.name = "Set";
    s.file_name = "a.fps";
    s.color = 0x654321;
    platform::config_stream stream;
    m.store(stream);
    s.store(stream);
    stream.write_int32(77); // what follows must stay in step
    // Without colours the sum is 342 bytes: 39 for the master, 299 for the set and 4 for the
    // closing number. With the master's colour it is 346, with both 350.
    EXPECT_EQ(stream.size(), std::size_t(4 + 31 + 4 + (c.master_colour ? 4 : 0) + 31 + 12 + 256 +
                                          (c.set_colour ? 4 : 0) + 4));
    stream.seek(0);
    framework::read_version = c.version;
    master_parameter m2;
    fp_set s2;
    m2.load(stream);
    s2.load(stream);
    // Comes out as 77 only if both loads took as many bytes as their stores wrote; a colour read
    // where none was stored would shift what follows by four bytes.
    EXPECT_EQ(stream.read_int32(), 77);
    EXPECT_EQ(m2.name, "T");
    EXPECT_EQ(s2.file_name, "a.fps");
    EXPECT_EQ(m2.color, c.master_colour ? 0x123456u : 0xC0C0C0u);
    EXPECT_EQ(s2.color, c.set_colour ? 0x654321u : 0xC0C0C0u);
}

// nextafter gives the smallest float above a threshold, so the rows at 2.25 and 2.26 and their
// neighbours tell "above" from "at or above". At 2.26 the master already has its colour, the set
// not yet.
INSTANTIATE_TEST_SUITE_P(Versions, records,
                         ::testing::Values(threshold_case{2.25f, false, false},
                                           threshold_case{std::nextafter(2.25f, 3.0f), true, false},
                                           threshold_case{2.26f, true, false},
                                           threshold_case{std::nextafter(2.26f, 3.0f), true, true},
                                           threshold_case{2.20001f, false, false},
                                           threshold_case{2.0001f, false, false},
                                           threshold_case{framework::program_version, true, true}));

using master_list = zento_test::fitting_test;

TEST_F(master_list, TheTwentyFirstIsRefused)
{
    // Filled through the pointer held by the parameter list and then asked directly: the refusal
    // of the next one shows that both are the same list.
    for (int i = 0; i < 20; ++i)
        ASSERT_NE(list.masters->new_master_parameter(), nullptr);
    EXPECT_TRUE(message_texts().empty());
    EXPECT_EQ(masters.new_master_parameter(), nullptr);
    EXPECT_EQ(masters.item_count(), 20);
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Sorry - too many master parameters!"});
}

TEST_F(master_list, AStreamOfMoreThanTwentyKeepsTwentyWithOneMessage)
{
    // The value repeats the index, so that the check after loading can tell which records were
    // kept.
    for (int i = 0; i < 20; ++i)
        masters.new_master_parameter()->value = float(i);
    platform::config_stream stream;
    masters.store_config(stream);
    // Two records more than the program writes, then the count patched to 22.
    constexpr std::size_t record = 4 + 31 + 4 + 4;
    // A record takes 43 bytes, so the 20 records are the last 860 bytes and the two-byte count
    // stands right before them. This must be worked out before the extra records lengthen the
    // stream.
    const std::size_t count_at = stream.size() - 20 * record - 2;
    for (int i = 20; i < 22; ++i) {
        master_parameter extra;
        extra.value = float(i);
        extra.store(stream);
    }
    stream.write_int32(4711);
    std::vector<std::uint8_t> bytes = stream.bytes();
    // Changing the low byte is enough, as 20 and 22 both leave the high byte at 0.
    bytes[count_at] = 22;
    platform::config_stream patched;
    patched.write_bytes(bytes);
    patched.seek(0);
    framework::read_version = framework::program_version;
    application::Tmaster_parameters back;
    back.load_config(patched);
    // The loader has to read through the two surplus records although it drops them; stopping
    // after the twentieth would leave the stream 86 bytes short of this number.
    EXPECT_EQ(patched.read_int32(), 4711);
    ASSERT_EQ(back.item_count(), 20);
    EXPECT_EQ(back.master(19)->value, 19.0f);
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Sorry - too many master parameters!"});
}

TEST_F(master_list, CellEditsTakeNumbersAndRefuseDuringAFit)
{
    auto* m = masters.new_master_parameter();
    EXPECT_EQ(masters.cell_name(1, 1), "      0.00");
    EXPECT_EQ(masters.cell_name(1, 2), "Noname");
    EXPECT_EQ(masters.cell_name(1, 3), "         2");
    // The edit takes column before row, while cell_name takes row before column: (1, 1) is the
    // value, and the name is (2, 1) here but (1, 2) above.
    masters.gridSetEditText(1, 1, "abc");
    EXPECT_EQ(m->value, 0.0f);
    EXPECT_EQ(masters.changed, 0);
    masters.gridSetEditText(1, 1, "2.5");
    // A name is cut to 30 characters, which fits the 31 bytes it has in the record.
    masters.gridSetEditText(2, 1, std::string(40, 'x'));
    EXPECT_EQ(m->value, 2.5f);
    EXPECT_EQ(m->name, std::string(30, 'x'));
    // A flag and not a counter: two accepted edits still give 1.
    EXPECT_EQ(masters.changed, 1);
    fit_main.running = true;
    masters.gridSetEditText(1, 1, "7");
    masters.NewClick();
    // With a row selected the deletion has a target, so its refusal comes from the running fit.
    // Edit, new and delete each add one of the three messages.
    masters.grid->set_row(1);
    masters.DeleteClick();
    EXPECT_EQ(m->value, 2.5f);
    EXPECT_EQ(masters.item_count(), 1);
    EXPECT_EQ(message_texts(), std::vector<std::string>(3, "Not possible while a fit is running!"));
}

TEST_F(master_list, AMasterInUseIsNotDeleted)
{
    build_configuration();
    list.new_fit_parameter(4, 1, -1, -1, -1);
    fit_main.allow = false;
    // Rows count from 1 and indexes from 0, so row 2 is the master with index 1.
    masters.grid->set_row(2);
    masters.DeleteClick();
    EXPECT_EQ(masters.item_count(), 2);
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Object could not be deleted!"});
}

using sets = zento_test::fitting_test;

TEST_F(sets, ANewSetShowsItsDefaultsAndKeepsThemOnBadNumbers)
{
    application::Tfp_set_list l;
    l.NewClick();
    ASSERT_EQ(l.item_count(), 1);
    EXPECT_EQ(l.cell_name(1, 1), "");
    EXPECT_EQ(l.cell_name(1, 2), "     10.00");
    EXPECT_EQ(l.cell_name(1, 3), " 0.0001000");
    EXPECT_EQ(l.cell_name(1, 4), " 0.0000100");
    EXPECT_EQ(l.cell_name(1, 5), "");
    l.gridSetEditText(2, 1, "ten");
    EXPECT_EQ(l.cell_name(1, 2), "     10.00");
    EXPECT_EQ(l.changed, 0);
    // Sets count from 1. Index 0 and an index behind the last set give an empty text instead of
    // failing.
    EXPECT_EQ(l.reason_to_stop(0), "");
    EXPECT_EQ(l.fp_set_name(2), "");
}

TEST_F(sets, TheStopReasonGoesToTheSetLoadedForTheFit)
{
    application::Tfp_set_list l;
    for (const char* n : {"one", "two", "three"})
        l.new_fp_set()->name = n;
    l.grid->set_row(2);
    // Besides returning the set of the selected row, this remembers it as the loaded one, which
    // fit_stop_reason prefers to the selection.
    ASSERT_EQ(l.take_current_set()->name, "two");
    EXPECT_EQ(l.loaded_set_index(), 2);
    l.grid->set_row(3); // the user selects another row while set 2 is fitted
    l.fit_stop_reason("ZENTO");
    EXPECT_EQ(l.reason_to_stop(2), "ZENTO");
    EXPECT_EQ(l.reason_to_stop(3), "");
    // Without a loaded set the reason goes to the selected row.
    l.forget_loaded_set();
    l.fit_stop_reason("User");
    EXPECT_EQ(l.reason_to_stop(3), "User");
    // A deleted loaded set is forgotten, not written through a dangling pointer.
    l.grid->set_row(1);
    l.take_current_set();
    l.DeleteClick();
    // 0 stands for no loaded set, as the rows start at 1.
    EXPECT_EQ(l.loaded_set_index(), 0);
    EXPECT_EQ(l.item_count(), 2);
}

TEST_F(sets, DeletionIsRefusedDuringAFit)
{
    application::Tfp_set_list l;
    l.new_fp_set();
    l.grid->set_row(1);
    fit_main.running = true;
    l.DeleteClick();
    EXPECT_EQ(l.item_count(), 1);
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Not possible while a fit is running!"});
}

TEST(clock, ShowsRunningAndTheSameStoppedTimeTwice)
{
    std::int64_t now = 86'390'000; // 23:59:50 as milliseconds of a day; the clock never wraps
    // The time source reads the local variable by reference, so adding to now moves the clock on
    // without real waiting.
    application::TClock c(nullptr, [&now] { return now; });
    EXPECT_EQ(c.time_label->caption(), "0.000 s");
    c.start();
    EXPECT_EQ(c.time_label->caption(), "Running ...");
    // Crosses midnight: 86,410,000 lies beyond the 86,400,000 ms of a day, and the difference must
    // still be 20 s.
    now += 20'000;
    EXPECT_EQ(c.time_since_start_in_secs(), "      20.0 s");
    EXPECT_FLOAT_EQ(c.time_in_secs(), 20.0f);
    now += 1'234;
    c.stop();
    EXPECT_EQ(c.time_label->caption(), "    21.234 s");
    now += 5'000;
    // The second stop must not measure again, or the label would show 26.234 s.
    c.stop();
    EXPECT_EQ(c.time_label->caption(), "    21.234 s");
}

} // namespace
