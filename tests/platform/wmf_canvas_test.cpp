/*
 * Draws on a metafile canvas and checks the bytes it yields, first with small readers of its own
 * and last with an outside converter. The same sample drawing feeds the header test and the
 * converter test, so a change to it touches both. The readers take 16-bit and 32-bit values from a
 * byte vector, and the record walk built on them turns the file into a list of sizes, function
 * numbers and parameter offsets. The tests then look into the file at those offsets.
 */
#include "platform/wmf_canvas.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>

#include "temp_folder.h"

extern char** environ;

namespace {

// Joins two bytes with the low one first, so D7 CD reads as 0xCDD7. The index is not checked: at +
// 1 must lie within the vector.
std::uint16_t word_at(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t dword_at(const std::vector<std::uint8_t>& b, std::size_t at)
{
    // The high half is widened to 32 unsigned bits before the shift; as a promoted int, a half of
    // 0x8000 or more would overflow into the sign.
    return word_at(b, at) | (static_cast<std::uint32_t>(word_at(b, at + 2)) << 16);
}

struct wmf_record
{
    // Counts 16-bit words and includes the record's own size and function fields, so 3 is the
    // smallest possible value.
    std::uint32_t words;
    std::uint16_t function;
    std::size_t at; ///< offset of the parameters
};

/// Walks the records of a standard metafile, checking that they fill it exactly.
std::vector<wmf_record> records_of(const std::vector<std::uint8_t>& file)
{
    std::vector<wmf_record> out;
    // The nine-word file header takes 18 bytes, and the first record follows it.
    std::size_t at = 18;
    while (at + 6 <= file.size()) {
        const wmf_record r{dword_at(file, at), word_at(file, at + 4), at + 6};
        EXPECT_GE(r.words, 3u);
        // A size of 0 would leave the position where it is and loop forever, so the walk stops as
        // well as failing the expectation.
        if (r.words < 3) break;
        out.push_back(r);
        at += r.words * 2;
    }
    EXPECT_EQ(at, file.size());
    return out;
}

void draw_sample(platform::wmf_canvas& c)
{
    c.set_map_mode(platform::wmf_canvas::mm_anisotropic);
    c.set_window_org(0, 0);
    c.set_window_ext(3000, 2000);
    c.set_pen({platform::pen_style::solid, 6, platform::colors::red});
    c.move_to(100, 100);
    c.line_to(2900, 1900);
    c.set_brush({platform::brush_style::solid, platform::colors::blue});
    c.rectangle({200, 200, 800, 600});
    c.set_brush({platform::brush_style::hollow, platform::colors::blue});
    c.ellipse({1000, 200, 1400, 600});
    c.fill_rect({0, 1000, 100, 1100}, platform::colors::silver);
    c.set_font({"Times New Roman", 120, 0, 400});
    c.set_text_color(platform::colors::black);
    c.set_transparent_text(true);
    c.set_text_align(platform::text_align::baseline);
    // The two escaped bytes are one character in UTF-8, which makes the text longer in bytes than
    // in characters.
    c.text_out(500, 1500, "Wavelength \xC2\xB5m");
    c.polyline({{0, 0}, {10, 10}, {20, 0}});
}

// Runs a program found on the path and waits for it. The result is its exit code, or -1 when it
// could not be started or was ended by a signal. The first argument is the program, so the list
// must not be empty.
int run(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    // The argument array must end with a null pointer. The other pointers refer to the caller's
    // strings, which live until the call returns.
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(wmf_canvas, placeable_header_of_the_initial_page)
{
    // The 297 x 210 mm page in thousandths of an inch.
    const auto h = platform::wmf_canvas::placeable_header({0, 0, 11693, 8268}, 1000);
    const std::array<std::uint8_t, 22> expected = {0xD7, 0xCD, 0xC6, 0x9A, 0x00, 0x00, 0x00, 0x00,
                                                   0x00, 0x00, 0xAD, 0x2D, 0x4C, 0x20, 0xE8, 0x03,
                                                   0x00, 0x00, 0x00, 0x00, 0x18, 0x59};
    EXPECT_EQ(h, expected);
}

TEST(wmf_canvas, header_counts_the_file_its_objects_and_its_largest_record)
{
    platform::wmf_canvas c({3000, 2000});
    draw_sample(c);
    const auto file = c.metafile();
    ASSERT_GE(file.size(), 24u);
    EXPECT_EQ(word_at(file, 0), 1);
    EXPECT_EQ(word_at(file, 2), 9);
    EXPECT_EQ(word_at(file, 4), 0x0300);
    // The header gives the size in 16-bit words, hence the doubling.
    EXPECT_EQ(dword_at(file, 6) * 2, file.size());
    const auto records = records_of(file);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().function, 0); // the end record
    std::uint32_t largest = 0;
    for (const auto& r : records)
        largest = std::max(largest, r.words);
    EXPECT_EQ(dword_at(file, 12), largest);
    // pen, brush and font, and a new one while the old is still selected
    EXPECT_LE(word_at(file, 10), 4);
    EXPECT_GE(word_at(file, 10), 3);
}

TEST(wmf_canvas, lines_and_text_become_their_records)
{
    platform::wmf_canvas c({3000, 2000});
    c.move_to(7, 8);
    c.line_to(-9, 40000);
    c.text_out(1, 2, "abc");
    const auto file = c.metafile();
    const auto records = records_of(file);
    std::vector<std::uint16_t> functions;
    for (const auto& r : records)
        functions.push_back(r.function);
    const auto move = std::find(functions.begin(), functions.end(), 0x0214);
    // The records after this one are addressed by position, so the move, the line and the text
    // must follow each other directly. Setup records may come before them.
    ASSERT_NE(move, functions.end());
    const auto& m = records[static_cast<std::size_t>(move - functions.begin())];
    EXPECT_EQ(word_at(file, m.at), 8); // y first
    EXPECT_EQ(word_at(file, m.at + 2), 7);
    const auto& l = records[static_cast<std::size_t>(move - functions.begin()) + 1];
    EXPECT_EQ(l.function, 0x0213);
    // Plain truncation to 16 bits would have turned 40000 into -25536.
    EXPECT_EQ(word_at(file, l.at), 32767); // clamped to the 16-bit range
    EXPECT_EQ(static_cast<std::int16_t>(word_at(file, l.at + 2)), -9);
    const auto& t = records[static_cast<std::size_t>(move - functions.begin()) + 2];
    EXPECT_EQ(t.function, 0x0521);
    EXPECT_EQ(word_at(file, t.at), 3);
    EXPECT_EQ(file[t.at + 2], 'a');
    // The three letters take offsets 2 to 4 and a padding byte takes 5, so that y starts on a word
    // boundary at 6.
    EXPECT_EQ(word_at(file, t.at + 6), 2); // y after the padded text
    EXPECT_EQ(word_at(file, t.at + 8), 1);
}

TEST(wmf_canvas, many_pen_changes_reuse_the_object_slots)
{
    platform::wmf_canvas c({100, 100});
    for (int i = 1; i < 200; ++i)
        c.set_pen({platform::pen_style::solid, i, platform::colors::black});
    // 199 pens are made, yet the header still asks for 4 slots: a replaced pen must give its slot
    // back.
    EXPECT_EQ(word_at(c.metafile(), 10), 4);
}

TEST(wmf_canvas, an_independent_reader_reads_the_placeable_file)
{
    // The shell only looks the converter up; the skip leaves the test at once when it is not
    // found.
    if (run({"sh", "-c", "command -v wmf2svg >/dev/null"}) != 0)
        GTEST_SKIP() << "wmf2svg (libwmf-bin) not installed";
    zento_test::temp_folder folder;
    platform::wmf_canvas c({11693, 8268});
    draw_sample(c);
    const std::string wmf = folder.file("sample.wmf"), svg = folder.file("sample.svg");
    c.save_placeable(wmf, {0, 0, 11693, 8268}, 1000);
    ASSERT_EQ(run({"wmf2svg", "-o", svg, wmf}), 0);
    const std::string text = zento_test::temp_folder::read(svg);
    EXPECT_NE(text.find("<svg"), std::string::npos);
    EXPECT_NE(text.find("Wavelength"), std::string::npos);
    EXPECT_NE(text.find("<line"), std::string::npos) << text.substr(0, 2000);
    EXPECT_NE(text.find("<rect"), std::string::npos);
    EXPECT_NE(text.find("<ellipse"), std::string::npos);
}

} // namespace
