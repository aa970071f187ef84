// The SPC and SP readers as import formats 4 and 5: the subfile question, the messages, the record
// left alone when a file is refused, and writes that leave nothing behind when they are refused.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/spc/spc_bytes.h"
#include "framework/spc/spc_files.h"
#include "framework/spc/spc_messages.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/headless_host.h"
#include "platform/temp_folder.h"

namespace {

using namespace framework;
using namespace framework::spc;

// Wraps the bytes as a file already read, so these tests need no disk. The second member is the
// content; a file that could not be read has std::nullopt there.
spectrum_file file_of(const spc_test::bytes& b)
{
    return {"test", b.get(), {}};
}

equidistant_grid grid_of(float xmin, float xmax, std::vector<float> y)
{
    equidistant_grid g;
    g.xmin = xmin;
    g.xmax = xmax;
    g.y_values = std::move(y);
    return g;
}

// With exponent 32 the stored integers are the values themselves. Subfile k holds k twice, so the
// values read show which subfile was chosen.
const auto three_subfiles = spc_test::new_spc(32, 1, 2, {{1, 1}, {2, 2}, {3, 3}});

TEST(spc_import, several_subfiles_ask_and_cancel_reads_the_last)
{
    // No answers are scripted, which stands for a cancelled question. The import still succeeds,
    // with the last subfile.
    scripted_import_ui ui;
    spectrum_record record;
    ASSERT_TRUE(import_spc(file_of(three_subfiles), record, ui));
    EXPECT_EQ(record.grid.y_values, (std::vector<float>{3, 3}));
    // The padding before the number is part of the expected text.
    EXPECT_EQ(ui.prompts, std::vector<std::string>{"There are   3 subfiles. Read from "});
}

TEST(spc_import, subfile_question_repeats_until_the_answer_is_valid)
{
    scripted_import_ui ui;
    // 0 and 4 lie outside 1 to 3 and "two" is no number, so each brings the question back. The
    // leading blank in the last answer is accepted.
    ui.answers = {"0", "4", "two", " 2"};
    spectrum_record record;
    ASSERT_TRUE(import_spc(file_of(three_subfiles), record, ui));
    EXPECT_EQ(record.grid.y_values, (std::vector<float>{2, 2}));
    EXPECT_EQ(ui.prompts.size(), 4u);
}

TEST(spc_import, subfiles_the_file_does_not_hold_are_not_offered)
{
    // Announced counts beyond the bytes (a file of another kind, or one cut short) are refused before
    // the question, which would name them.
    auto announced_beyond = spc_test::new_spc(32, 1, 2, {{1, 1}, {2, 2}, {3, 3}});
    // A subfile takes 32 + 2 * 4 = 40 bytes, so this keeps two whole subfiles and 4 bytes of the
    // third's header while the count still says 3.
    announced_beyond.cut(512 + 2 * 40 + 4);
    auto huge_count = spc_test::new_spc(32, 1, 2, {{1, 1}, {2, 2}});
    // The subfile count lies at offsets 24 to 27, after the point count and the two doubles. These
    // bytes make it 0x4B4B4B4B, more than a thousand million.
    huge_count[24] = huge_count[25] = huge_count[26] = huge_count[27] = 0x4B;
    for (const auto* file : {&announced_beyond, &huge_count}) {
        scripted_import_ui ui;
        spectrum_record record;
        EXPECT_FALSE(import_spc(file_of(*file), record, ui));
        EXPECT_TRUE(ui.prompts.empty());
        EXPECT_EQ(ui.messages, std::vector<std::string>{messages::data_incomplete});
        EXPECT_EQ(record.grid.no_points(), spectrum_record{}.grid.no_points());
    }
}

TEST(spc_import, registry_reads_by_format_number_and_subfile)
{
    spectrum_reader_registry registry;
    register_spc_readers(registry);
    scripted_import_ui ui;
    spectrum_record record;
    // Unit and comment are set beforehand to show that the reader replaces the grid and leaves
    // these two alone.
    record.unit = spectral_units::nanometre;
    record.comment = "kept";
    (*registry.find(spc_import_format))(file_of(three_subfiles), 2, record, ui);
    EXPECT_EQ(record.grid.y_values, (std::vector<float>{2, 2}));
    EXPECT_EQ(record.unit, spectral_units::nanometre);
    EXPECT_EQ(record.comment, "kept");
    EXPECT_TRUE(ui.prompts.empty());

    const auto before = record.grid.y_values;
    // Numbers count from 1, so 4 is past the end and -1 is no subfile. Both are refused with a
    // message, and the grid of the earlier read stays.
    for (std::int32_t subfile : {4, -1}) {
        (*registry.find(spc_import_format))(file_of(three_subfiles), subfile, record, ui);
        EXPECT_EQ(record.grid.y_values, before);
    }
    EXPECT_EQ(ui.messages, (std::vector<std::string>(2, messages::no_such_subfile)));

    ui.messages.clear();
    (*registry.find(sp_import_format))(spectrum_file{"missing", std::nullopt, {}}, 0, record, ui);
    EXPECT_EQ(ui.messages, std::vector<std::string>{unreadable_file});
}

TEST(spc_import, refused_files_leave_the_record_unchanged)
{
    spectrum_record record;
    record.grid = grid_of(5, 6, {7, 8, 9});
    scripted_import_ui ui;
    // The full file has 512 + 32 + 8 = 552 bytes; cut to 520 it ends inside the subfile header.
    EXPECT_FALSE(import_spc(file_of(spc_test::new_spc(0, 1, 2, {{1, 2}}).cut(520)), record, ui));
    EXPECT_FALSE(
        import_perkin_elmer(file_of(spc_test::binary_sp(2, 200, 100, 0, 10000, {1, 2})), record, ui));
    EXPECT_EQ(record.grid.y_values, (std::vector<float>{7, 8, 9}));
    EXPECT_EQ(record.grid.xmin, 5);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{messages::data_incomplete, messages::zero_divisor}));
}

TEST(spc_import, perkin_elmer_text_header_reads_onto_the_current_grid)
{
    spectrum_record record;
    record.grid = grid_of(5, 6, {7, 8, 9});
    scripted_import_ui ui;
    // The unreadable count is reported but does not fail the import: three points and xmin 5 stay,
    // xmax becomes 10, and the values are filled in from the end.
    ASSERT_TRUE(import_perkin_elmer(
        file_of(spc_test::text_sp({"1", "0", "10", "1", "n?"}, "#DATA", {1, 2, 3})), record, ui));
    EXPECT_EQ(record.grid.xmin, 5);
    EXPECT_EQ(record.grid.xmax, 10);
    EXPECT_EQ(record.grid.y_values, (std::vector<float>{3, 2, 1}));
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Error converting string G8 to integer!"});
}

// The headless host is one instance shared by the whole process, so its messages are cleared
// before and after each test. The folder belongs to the single test.
class spc_export : public ::testing::Test
{
  protected:
    void SetUp() override { host().clear_messages(); }
    void TearDown() override { host().clear_messages(); }
    static platform::headless_host& host() { return platform::headless_host::instance(); }
    zento_test::temp_folder folder;
};

TEST_F(spc_export, exports_round_trip_through_files)
{
    // These values are exact in both formats: binary fractions for y, whole hundredths for x, and
    // an SP spacing of 100 * 100 = 10000 that fits an int16. The grids can therefore be compared
    // for equality.
    const auto grid = grid_of(400, 700, {0.5f, 0.25f, -0.125f, 1});
    const auto spc = folder.file("out.spc"), sp = folder.file("out.sp");
    ASSERT_TRUE(export_spc(spc, grid));
    ASSERT_TRUE(export_sp(sp, grid, "note"));
    scripted_import_ui ui;
    for (const auto& [name, format] : {std::pair{spc, spc_import_format}, std::pair{sp, sp_import_format}}) {
        spectrum_reader_registry registry;
        register_spc_readers(registry);
        // A new record for each format, so values from the first read cannot hide a failure of the
        // second.
        spectrum_record record;
        ASSERT_EQ(import_spectrum(registry, format, name, 0, record, ui), framework::import_status::read);
        EXPECT_EQ(values_of(record.grid), values_of(grid)) << name;
    }
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(host().message_texts().empty());
}

TEST_F(spc_export, file_name_readers_use_the_platform_boxes)
{
    const auto three = folder.write("three.spc", three_subfiles.str());
    // These overloads return the values instead of filling a record.
    EXPECT_EQ(import_spc(three)->y_values, (std::vector<float>{3, 3})); // the input box cancelled
    ASSERT_EQ(host().dialogs().size(), 1u);
    EXPECT_EQ(host().dialogs()[0].caption, "Select subfile");
    // The subfile is given here, counted from 1, so 0 on the next line is refused with a message.
    EXPECT_EQ(import_multi_spc(three, 1)->y_values, (std::vector<float>{1, 1}));
    EXPECT_FALSE(import_multi_spc(three, 0));
    EXPECT_EQ(host().message_texts(), std::vector<std::string>{messages::no_such_subfile});
    const auto sp = folder.write("t.sp", spc_test::text_sp({"1", "0", "9", "1", "2"}, "#DATA", {4, 5}).str());
    EXPECT_EQ(*import_perkin_elmer(sp, {2, 0, 1, {0, 0}}), (equidistant_values{2, 8, 9, {5, 4}}));
    // A missing file throws here, whereas the registry's readers report unreadable content as a
    // message.
    EXPECT_THROW(import_spc(folder.file("missing.spc")), platform::stream_error);
}

TEST_F(spc_export, refused_exports_write_nothing_and_keep_an_old_file)
{
    // 600 is beyond the SP limit of 512.
    const auto too_large = grid_of(0, 1, {600, 0});
    const auto fresh = folder.file("fresh.sp");
    EXPECT_FALSE(export_sp(fresh, too_large, ""));
    EXPECT_FALSE(platform::file_exists(fresh));
    const auto old = folder.write("old.sp", "old content");
    // The values must be checked before the target is opened for writing, since opening would
    // already empty the old file.
    EXPECT_FALSE(export_sp(old, too_large, ""));
    EXPECT_EQ(zento_test::temp_folder::read(old), "old content");
    EXPECT_FALSE(export_spc(old, grid_of(0, 1, {NAN, 0})));
    EXPECT_EQ(zento_test::temp_folder::read(old), "old content");
    EXPECT_EQ(host().message_texts(), (std::vector<std::string>(3, messages::values_out_of_range)));
    // Only old.sp is left, so the refused exports leave no temporary file either.
    EXPECT_EQ(platform::list_files(folder.path())->size(), 1u);
}

} // namespace
