// Spectrum files as other programs and instruments write them, built from the published layouts of
// SPC, SP and JCAMP-DX: each is read right or refused with a message that leaves the spectrum as it was.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <future>
#include <limits>
#include <optional>

#include "framework/spc/spc_bytes.h"
#include "framework/spc/spc_files.h"
#include "framework/spc/spc_format.h"
#include "framework/spc/spc_messages.h"
#include "framework/spectrum/spectrum_messages.h"
#include "framework/spectrum/spectrum_readers.h"
#include "framework/spectrum/spectrum_test_support.h"
#include "platform/config_stream.h"
#include "platform/errors.h"
#include "platform/temp_folder.h"
#include "support/numeric_compare.h"

namespace {

using namespace framework;
namespace flags = framework::spc::spc_flags;
namespace spc_messages = framework::spc::messages;
using spc_test::subfile;

// The keys under which the readers are looked up. The constant spc does not hide the namespace
// spc, because a name before :: is looked up among namespaces and types only.
constexpr std::int32_t jcamp = 3, spc = 4, sp = 5;

// The SPC builders take 32-bit integers, so float data is passed as bit patterns. An integer
// argument is converted first: bits_of(4) is the pattern of 4.0f, not the integer 4.
std::int32_t bits_of(float f)
{
    return std::bit_cast<std::int32_t>(f);
}

// Takes the characters as bytes, without a terminating zero, as a file would hold them.
std::vector<std::uint8_t> text(const std::string& t)
{
    return {t.begin(), t.end()};
}

// Builds a complete file around the two parts that vary, the version line and the data lines. The
// default grid announces three points, so the data needs three ordinates; a case with another
// count or other limits passes its own grid lines. YFACTOR is 1, so the ordinates are the expected
// values as written.
std::string jcamp_file(const std::string& version_line, const std::string& data,
                       const std::string& grid = "##FIRSTX=400\r\n##LASTX=4000\r\n##NPOINTS=3\r\n")
{
    return "##TITLE=sample\r\n" + version_line + "\r\n##DATA TYPE=INFRARED SPECTRUM\r\n##XUNITS=1/CM\r\n" +
           grid + "##YFACTOR=1\r\n##XYDATA=(X++(Y..Y))\r\n" + data + "##END=\r\n";
}

// A record with recognisable contents in the grid, comment, unit and axis texts, so that a reader
// touching any of them on a refusal shows up. Every call builds an equal record, which lets tests
// compare against a fresh one.
spectrum_record existing()
{
    spectrum_record record = zento_test::existing_record();
    record.unit = spectral_units::nanometre;
    record.x_axis_text = "x-axis";
    record.y_axis_text = "y-axis";
    return record;
}

// The expected grid in ascending order, even where the file runs from high x to low.
struct read_back
{
    float xmin, xmax;
    std::vector<float> values;
};

struct foreign_file
{
    const char* name;
    std::int32_t format;
    std::int32_t variant; ///< the subfile of an SPC file
    std::vector<std::uint8_t> bytes;
    std::optional<read_back> read; ///< nullopt: refused, the record unchanged
    std::string message;           ///< the one message expected (empty: none)
};

// Three traces, each scaled by the exponent of its own subfile header (2, 16 and floats), while the
// header's exponent (32) would read all three wrong.
const auto three_traces = spc_test::flagged_spc(
    flags::TMULTI, 32, 400, 800,
    {{2, {1 << 30, 1 << 29, 0}}, {16, {3 << 16, -(1 << 16), 1 << 15}},
     {0x80, {bits_of(2.5f), bits_of(-0.25f), bits_of(1e-3f)}}});

// Objects in one source file are initialised in order of definition, so three_traces must stay
// above this table, which copies its bytes. Without TMULTI the header's exponent counts: in the
// first case 2^30 gives 1 at exponent 2, where the subheader's 0 would give 0.25. In JCAMP data
// the first number of a line is its x and no ordinate, and a sign can separate values: "400 12-5
// 7" holds 12, -5 and 7. The sign in "2e+2" belongs to the exponent, and that letter must not be
// taken for a compressed digit.
const foreign_file foreign_files[] = {
    // SPC, new variant.
    {"one subfile, flags 0, as this program writes it", spc, 1,
     spc_test::flagged_spc(0, 2, 400, 800, {{0, {1 << 30, -(1 << 29)}}}).get(), read_back{400, 800, {1, -0.5f}},
     ""},
    {"several traces: subfile 1 at its exponent 2", spc, 1, three_traces.get(),
     read_back{400, 800, {1, 0.5f, 0}}, ""},
    {"several traces: subfile 2 at its exponent 16", spc, 2, three_traces.get(),
     read_back{400, 800, {3, -1, 0.5f}}, ""},
    {"several traces: subfile 3 of floats", spc, 3, three_traces.get(),
     read_back{400, 800, {2.5f, -0.25f, 1e-3f}}, ""},
    {"several traces, negative subfile exponent", spc, 1,
     spc_test::flagged_spc(flags::TMULTI, 0, 800, 400, {{0xFF, {1 << 30, 1 << 3}}}).get(),
     read_back{400, 800, {std::ldexp(1.0f, -30), 0.125f}}, ""},
    {"flags of no effect on the values (TCGRAM, TALABS, TRANDM, TORDRD)", spc, 1,
     spc_test::flagged_spc(flags::TCGRAM | flags::TALABS | flags::TRANDM | flags::TORDRD, 0x80, 1, 2,
                           {{0, {bits_of(4), bits_of(5)}}})
         .get(),
     read_back{1, 2, {4, 5}}, ""},
    {"TSPREC with the float marker: floats after all", spc, 1,
     spc_test::flagged_spc(flags::TSPREC, 0x80, 1, 2, {{0, {bits_of(4), bits_of(5)}}}).get(),
     read_back{1, 2, {4, 5}}, ""},
    {"x array before the data (TXVALS)", spc, 1,
     spc_test::flagged_spc(flags::TXVALS, 0x80, 1, 9, {{0, {bits_of(4), bits_of(5), bits_of(6)}}}, {1, 2, 9})
         .get(),
     std::nullopt, spc_messages::x_array},
    {"x values in every subfile (TXYXYS)", spc, 1,
     spc_test::flagged_spc(flags::TXVALS | flags::TXYXYS | flags::TMULTI, 0x80, 0, 0,
                           {{0x80, {}}, {0x80, {}}})
         .get(),
     std::nullopt, spc_messages::x_per_subfile},
    {"16-bit values (TSPREC)", spc, 1, spc_test::flagged_spc(flags::TSPREC, 16, 1, 2, {{0, {1, 2, 3, 4}}}).get(),
     std::nullopt, spc_messages::short_values},
    {"float NaN", spc, 1,
     spc_test::flagged_spc(0, 0x80, 1, 2, {{0, {bits_of(1), bits_of(std::numeric_limits<float>::quiet_NaN())}}})
         .get(),
     std::nullopt, spc_messages::bad_values},
    {"float infinity in a trace of its own", spc, 2,
     spc_test::flagged_spc(flags::TMULTI, 0, 1, 2,
                           {{0, {1, 2}}, {0x80, {bits_of(-std::numeric_limits<float>::infinity()), 0}}})
         .get(),
     std::nullopt, spc_messages::bad_values},
    {"first and last x equal", spc, 1, spc_test::flagged_spc(0, 2, 500, 500, {{0, {1, 2}}}).get(), std::nullopt,
     spc_messages::equal_x_limits},
    // SPC, old variant.
    {"old variant with 16-bit values", spc, 1,
     [] {
         // No flags are passed to the builder here, so the flag byte, byte 0, is set afterwards.
         // The lambda is called on the spot to allow this inside the initialiser.
         auto b = spc_test::old_spc(16, 2, 1, 2, {1, 2});
         b[0] = flags::TSPREC;
         return b.get();
     }(),
     std::nullopt, spc_messages::short_values},
    {"old variant, first and last x equal", spc, 1, spc_test::old_spc(16, 2, 7, 7, {1, 2}).get(), std::nullopt,
     spc_messages::equal_x_limits},
    // SP.
    {"binary SP, first and last x equal", sp, 0,
     spc_test::binary_sp(2, 40000, 40000, 4194304, 10000, {1, 2}).get(), std::nullopt,
     spc_messages::equal_x_limits},
    {"SP text header without #DATA", sp, 0, spc_test::text_sp({"1", "0", "3000", "-10", "2"}, "#DAT", {1, 2}).get(),
     std::nullopt, spc_messages::no_data_marker},
    {"SP text header with a step of 0", sp, 0,
     spc_test::text_sp({"1", "0", "3000", "0", "2"}, "#DATA", {1, 2}).get(), std::nullopt,
     spc_messages::equal_x_limits},
    // JCAMP-DX.
    {"version with a comment is the 4.24 dialect", jcamp, 0,
     text(jcamp_file("##JCAMP-DX=4.24 $$ converted file", "400 12-5 7\r\n")), read_back{400, 4000, {12, -5, 7}},
     ""},
    {"version with blanks and a comment without blank", jcamp, 0,
     text(jcamp_file("##JCAMP-DX=  4.24$$", "400 1\t2 3\r\n")), read_back{400, 4000, {1, 2, 3}}, ""},
    {"other version, its comment naming 4.24", jcamp, 0,
     text(jcamp_file("##JCAMP-DX=5.01 $$ 4.24", "400 +1+2+3\r\n")), read_back{400, 4000, {1, 2, 3}}, ""},
    {"exponents and a comment in the data are no compression", jcamp, 0,
     text(jcamp_file("##JCAMP-DX=4.24", "400 1.5E-3 2e+2 -1E2 $$ checked\r\n")),
     read_back{400, 4000, {0.0015f, 200, -100}}, ""},
    {"SQZ form", jcamp, 0, text(jcamp_file("##JCAMP-DX=4.24", "400A2B3C4\r\n")), std::nullopt,
     std::string(spectrum_messages::jcamp_compressed)},
    {"SQZ form, negative digits and zero", jcamp, 0, text(jcamp_file("##JCAMP-DX=5.01", "400 a2@b3\r\n")),
     std::nullopt, std::string(spectrum_messages::jcamp_compressed)},
    {"DIF form", jcamp, 0, text(jcamp_file("##JCAMP-DX=4.24", "400A2J1%\r\n")), std::nullopt,
     std::string(spectrum_messages::jcamp_compressed)},
    {"DIF form, negative differences", jcamp, 0, text(jcamp_file("##JCAMP-DX=4.24", "400 5j3r\r\n")),
     std::nullopt, std::string(spectrum_messages::jcamp_compressed)},
    {"DUP form", jcamp, 0, text(jcamp_file("##JCAMP-DX=4.24", "400 7 S 8\r\n")), std::nullopt,
     std::string(spectrum_messages::jcamp_compressed)},
    {"DUP form, nine repeats", jcamp, 0, text(jcamp_file("##JCAMP-DX=4.24", "400 7s\r\n")), std::nullopt,
     std::string(spectrum_messages::jcamp_compressed)},
    {"no ordinate converts", jcamp, 0, text(jcamp_file("##JCAMP-DX=4.24", "400 ? ? ?\r\n")), std::nullopt,
     std::string(spectrum_messages::no_values_read)},
    {"plus dialect, no ordinate converts", jcamp, 0, text(jcamp_file("##JCAMP-DX=5.00", "400 ? ? ?\r\n")),
     std::nullopt, std::string(spectrum_messages::no_values_read)},
    {"plain AFFN of a 5.01 writer, with a comment", jcamp, 0,
     text(jcamp_file("##JCAMP-DX=5.01", "400 0.069749 0.070176 $$ first line\r\n2200 0.061494\r\n")),
     read_back{400, 4000, {0.069749f, 0.070176f, 0.061494f}}, ""},
    {"first and last x equal", jcamp, 0,
     text(jcamp_file("##JCAMP-DX=4.24", "400 1 2\r\n", "##FIRSTX=400\r\n##LASTX=400.0\r\n##NPOINTS=2\r\n")),
     std::nullopt, std::string(spectrum_messages::equal_x_limits)},
};

TEST(ForeignSpectrumFiles, ReadRightOrRefusedWithTheSpectrumUnchanged)
{
    for (const auto& f : foreign_files) {
        SCOPED_TRACE(f.name);
        // The reader is called directly with the subfile number, so the result doesn't depend on
        // how a caller opens files or picks the format.
        const spectrum_reader* reader = spectrum_readers().find(f.format);
        ASSERT_NE(reader, nullptr);
        // The copy is the reference for all later comparisons; the reader works on a second copy.
        const spectrum_record before = existing();
        spectrum_record record = before;
        scripted_import_ui ui;
        (*reader)(spectrum_file{"foreign", f.bytes, {}}, f.variant, record, ui);
        // Comparing the whole list also catches a second message, or a message beside a successful
        // read.
        EXPECT_EQ(ui.messages, f.message.empty() ? std::vector<std::string>{} : std::vector{f.message});
        // The subfile is already given as an argument, so a reader has nothing to ask, even for
        // the file with three traces.
        EXPECT_TRUE(ui.prompts.empty());
        // What a reader never changes, and on refusal nothing at all.
        EXPECT_EQ(record.unit, before.unit);
        EXPECT_EQ(record.comment, before.comment);
        EXPECT_EQ(record.changed, before.changed);
        if (f.read) {
            EXPECT_EQ(record.grid.xmin, f.read->xmin);
            EXPECT_EQ(record.grid.xmax, f.read->xmax);
            // The small tolerance is for ordinates such as 0.0015, which have no exact float form.
            EXPECT_TRUE(zento_test::values_near(record.grid.y_values, f.read->values, 1e-7));
        } else {
            // Refusal must come before the first change to the record. A reader that sets the
            // limits and then finds bad values would fail here, so these comparisons are exact.
            EXPECT_EQ(record.grid.xmin, before.grid.xmin);
            EXPECT_EQ(record.grid.xmax, before.grid.xmax);
            EXPECT_EQ(record.grid.y_values, before.grid.y_values);
            EXPECT_EQ(record.x_axis_text, before.x_axis_text);
            EXPECT_EQ(record.y_axis_text, before.y_axis_text);
        }
    }
}

TEST(ForeignSpectrumFiles, TheSubfileQuestionIsNotAskedForAFileThatIsRefused)
{
    // Two subfiles would normally call for the question which one to read, but the x array makes
    // the file unreadable whatever the answer.
    const auto file = spc_test::flagged_spc(flags::TXVALS | flags::TMULTI, 0x80, 1, 2,
                                            {{0x80, {bits_of(1), bits_of(2)}}, {0x80, {bits_of(3), bits_of(4)}}},
                                            {1, 2});
    spectrum_record record = existing();
    scripted_import_ui ui;
    // import_spc gets no subfile number, unlike the reader in the table test, so this is the path
    // on which the question could appear. The flags have to be checked before it.
    EXPECT_FALSE(spc::import_spc(spectrum_file{"foreign", file.get(), {}}, record, ui));
    EXPECT_TRUE(ui.prompts.empty());
    EXPECT_EQ(ui.messages, std::vector<std::string>{spc_messages::x_array});
    EXPECT_EQ(record.grid.y_values, existing().grid.y_values);
}

TEST(ForeignSpectrumFiles, APipeNamedLikeASpectrumIsRefusedWithoutWaiting)
{
    zento_test::temp_folder folder;
    const std::string pipe = folder.file("spectrum.spc");
    // Opening a pipe for reading blocks until some process opens it for writing, and nobody does
    // here. The import therefore has to see that the path is no regular file without a plain
    // blocking open.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // std::launch::async forces a thread of its own; a deferred task would run only in get() and
    // the time limit would mean nothing. The captured path stays valid, because the future is
    // destroyed before it and its destructor waits for the task.
    auto import = std::async(std::launch::async, [&] {
        spectrum_record record = existing();
        scripted_import_ui ui;
        const bool ran = import_spectrum(spectrum_readers(), spc, pipe, 1, record, ui) == import_status::read;
        bool thrown = false;
        try {
            // The second way to open a file has to refuse the pipe too, here with an exception
            // instead of a message.
            platform::config_stream::from_file(pipe);
        } catch (const platform::stream_error&) {
            thrown = true;
        }
        // The results go back by value and are checked on the test's own thread, after the record
        // and the ui of the task are gone.
        return std::tuple{ran, ui.messages, record.grid.y_values, record.comment, thrown};
    });
    if (import.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Release the blocked open with a writer, so that the test ends with its failure.
        for (int i = 0; i < 2; ++i) {
            // The task opens the pipe up to twice, in the import and in from_file, so up to two
            // blocked opens need a writer, hence two rounds. With O_NONBLOCK this open fails at
            // once when no reader is waiting, so the release can't hang itself. Closing straight
            // away gives the reader an end of file.
            const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
            import.wait_for(std::chrono::seconds(1));
        }
        // FAIL returns from the test, and the future's destructor then waits for the task. Without
        // the release above, that wait would never end.
        FAIL() << "opening the pipe waited for a writer";
    }
    // Reached only when the task has finished, so get() returns at once.
    const auto [ran, messages, values, comment, thrown] = import.get();
    EXPECT_FALSE(ran);
    EXPECT_EQ(messages, std::vector<std::string>{std::string(spectrum_messages::not_a_regular_file)});
    EXPECT_EQ(values, existing().grid.y_values);
    // "old" is the comment that existing() starts with, so the refused import has left it alone.
    EXPECT_EQ(comment, "old");
    EXPECT_TRUE(thrown);
}

} // namespace
