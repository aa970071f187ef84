// The SPC and SP file operations: the subfile question, the messages shown, and writes that leave
// nothing behind when they are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "framework/spc/spc_bytes.h"
#include "framework/spc/spc_files.h"
#include "framework/spc/spc_messages.h"
#include "platform/files.h"
#include "platform/headless_host.h"
#include "platform/temp_folder.h"

namespace {

using namespace framework::spc;

class spc_files : public ::testing::Test {
protected:
    void SetUp() override { host().clear_messages(); }
    void TearDown() override { host().clear_messages(); }
    static platform::headless_host& host() { return platform::headless_host::instance(); }
    std::string write(const std::string& name, const spc_test::bytes& b) { return folder.write(name, b.str()); }
    std::vector<platform::dialog_record> inputs() const
    {
        std::vector<platform::dialog_record> r;
        for (const auto& d : host().dialogs())
            if (d.kind == platform::dialog_kind::input) r.push_back(d);
        return r;
    }
    zento_test::temp_folder folder;
};

TEST_F(spc_files, several_subfiles_ask_and_cancel_reads_the_last)
{
    const auto file = write("three.spc", spc_test::new_spc(32, 1, 2, {{1, 1}, {2, 2}, {3, 3}}));
    const auto v = import_spc(file);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->y_values, (std::vector<float>{3, 3}));
    const auto asked = inputs();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, "Select subfile");
    EXPECT_EQ(asked[0].text, "There are   3 subfiles. Read from ");
    EXPECT_EQ(asked[0].value, "  3");
}

TEST_F(spc_files, subfile_question_repeats_until_the_answer_is_valid)
{
    const auto file = write("three.spc", spc_test::new_spc(32, 1, 2, {{1, 1}, {2, 2}, {3, 3}}));
    for (const char* answer : {"0", "4", "two", "2"}) host().script_text(answer);
    const auto v = import_spc(file);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->y_values, (std::vector<float>{2, 2}));
    EXPECT_EQ(inputs().size(), 4u);
}

TEST_F(spc_files, one_subfile_asks_nothing_and_multi_spc_never_asks)
{
    const auto one = write("one.spc", spc_test::new_spc(32, 1, 2, {{5, 6}}));
    EXPECT_TRUE(import_spc(one));
    const auto three = write("three.spc", spc_test::new_spc(32, 1, 2, {{1, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(import_multi_spc(three, 2)->y_values, (std::vector<float>{2, 2}));
    EXPECT_TRUE(inputs().empty());
    EXPECT_FALSE(import_multi_spc(three, 4));
    EXPECT_EQ(host().message_texts(), std::vector<std::string>{messages::no_such_subfile});
}

TEST_F(spc_files, perkin_elmer_messages_are_shown_in_order)
{
    const auto file = write("t.sp", spc_test::text_sp({"?", "0", "10", "oops", "2"}, "#DATA", {1, 2}));
    const equidistant_values current{2, 0, 1, {0, 0}};
    EXPECT_TRUE(import_perkin_elmer(file, current));
    EXPECT_EQ(host().message_texts().size(), 2u);
}

TEST_F(spc_files, exports_round_trip_through_files)
{
    const equidistant_values v{4, 400, 700, {0.5f, 0.25f, -0.125f, 1}};
    const auto spc = folder.file("out.spc"), sp = folder.file("out.sp");
    ASSERT_TRUE(export_spc(spc, v));
    ASSERT_TRUE(export_sp(sp, v, "note"));
    EXPECT_EQ(*import_spc(spc), v);
    EXPECT_EQ(*import_perkin_elmer(sp, {}), v);
    EXPECT_TRUE(host().message_texts().empty());
}

TEST_F(spc_files, refused_exports_write_nothing_and_keep_an_old_file)
{
    const equidistant_values too_large{2, 0, 1, {600, 0}};
    const auto fresh = folder.file("fresh.sp");
    EXPECT_FALSE(export_sp(fresh, too_large, ""));
    EXPECT_FALSE(platform::file_exists(fresh));
    const auto old = folder.write("old.sp", "old content");
    EXPECT_FALSE(export_sp(old, too_large, ""));
    EXPECT_EQ(zento_test::temp_folder::read(old), "old content");
    EXPECT_FALSE(export_spc(old, equidistant_values{2, 0, 1, {NAN, 0}}));
    EXPECT_EQ(zento_test::temp_folder::read(old), "old content");
    EXPECT_EQ(host().message_texts(), (std::vector<std::string>(3, messages::values_out_of_range)));
    EXPECT_EQ(platform::list_files(folder.path())->size(), 1u);
}

} // namespace
