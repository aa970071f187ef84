// The OPUS and Zeiss readers on files built from the formats' layouts: values read back one by one,
// and damaged files refused with their message and the record left as it was.
#include <gtest/gtest.h>

#include <functional>

#include "framework/instruments/instrument_messages.h"
#include "framework/instruments/opus_reader.h"
#include "framework/instruments/zeiss_reader.h"
#include "instrument_files.h"

namespace {

using namespace instrument_test;
namespace messages = framework::instrument_messages;
using framework::import_status;

// What one read leaves behind: the returned status, the record and the messages shown, in their
// order, so a test can check all three together.
struct outcome
{
    import_status status;
    framework::spectrum_record record;
    std::vector<std::string> messages;
};

// Runs a reader on a whole file held in memory. The record starts out default, which is what lets
// expect_untouched compare it with a fresh one afterwards. The span only views the bytes of the
// file, so the file has to live until the reader returns.
outcome read_with(const bytes& file,
                  import_status (*reader)(std::optional<std::span<const std::uint8_t>>,
                                          framework::spectrum_record&, framework::import_ui&))
{
    outcome o{import_status::refused, {}, {}};
    framework::scripted_import_ui ui;
    o.status = reader(std::span<const std::uint8_t>(file.get()), o.record, ui);
    o.messages = ui.messages;
    return o;
}

// Compares with a default record, so it holds only for a record that was default before the read.
// The checks are EXPECT, so one difference does not hide the others.
void expect_untouched(const framework::spectrum_record& r)
{
    const framework::spectrum_record fresh;
    EXPECT_EQ(r.grid.y_values, fresh.grid.y_values);
    EXPECT_EQ(r.grid.xmin, fresh.grid.xmin);
    EXPECT_EQ(r.grid.xmax, fresh.grid.xmax);
    EXPECT_EQ(r.unit, fresh.unit);
    EXPECT_EQ(r.comment, fresh.comment);
    EXPECT_EQ(r.x_axis_text, fresh.x_axis_text);
    EXPECT_FALSE(r.opus);
}

// The texts carry a leading blank, a tab and a trailing blank, so the reader has to trim them. The
// integer XXX in front makes it step over a parameter before it reaches the names.
opus_parameters origin_block()
{
    opus_parameters p;
    p.i32("XXX", 5).text("SNM", " A1\t").text("SFM", "B2 ").text("CNM", "C3").end();
    return p;
}

// The sample blocks come first in the directory and hold other values, so the test fails if they
// win over the ratio blocks. CSF multiplies the values: 2, 4, 6, 8 times 0.5 give 1, 2, 3, 4 from
// 4000 down to 400, hence 4, 3, 2, 1 when stored ascending.
TEST(OpusReader, ARatioBlockFromHighToLowWavenumbersIsStoredAscendingWithTheSampleTexts)
{
    const bytes file = opus_file({{origin, origin_block().get()},
                                  {sample_status, status_block(2, 1, 2, 1).get()},
                                  {sample_data, values_block({7, 7})},
                                  {ratio_status, status_block(4, 4000, 400, 0.5).get()},
                                  {ratio_data, values_block({2, 4, 6, 8})}});
    const outcome o = read_with(file, framework::instruments::read_opus);
    ASSERT_EQ(o.status, import_status::read);
    EXPECT_TRUE(o.messages.empty());
    EXPECT_EQ(o.record.grid.xmin, 400.0f);
    EXPECT_EQ(o.record.grid.xmax, 4000.0f);
    EXPECT_EQ(o.record.unit, framework::spectral_units::wavenumber);
    // The first value of the file belongs to the last grid point.
    EXPECT_EQ(o.record.grid.y_values, (std::vector<float>{4, 3, 2, 1}));
    // The trimmed texts are joined by two blanks each.
    EXPECT_EQ(o.record.comment, "A1  B2  C3");
    ASSERT_TRUE(o.record.opus);
    EXPECT_EQ(o.record.opus->sample_name, "A1");
    EXPECT_EQ(o.record.opus->sample_form, "B2");
    EXPECT_EQ(o.record.opus->operator_name, "C3");
    EXPECT_TRUE(o.record.axis_from_unit);
}

// Both pairs are complete and differ in limits, count and scale, so the result shows which was
// taken: the later reference pair, whose 1, 2, 3 times its CSF of 2 give 2, 4, 6.
TEST(OpusReader, WithoutRatioBlocksTheLastSampleOrReferenceBlockIsTaken)
{
    const bytes file = opus_file({{sample_status, status_block(2, 100, 200, 1).get()},
                                  {sample_data, values_block({1, 2})},
                                  {reference_status, status_block(3, 500, 700, 2).get()},
                                  {reference_data, values_block({1, 2, 3})}});
    const outcome o = read_with(file, framework::instruments::read_opus);
    ASSERT_EQ(o.status, import_status::read);
    EXPECT_EQ(o.record.grid.xmin, 500.0f);
    EXPECT_EQ(o.record.grid.xmax, 700.0f);
    EXPECT_EQ(o.record.grid.y_values, (std::vector<float>{2, 4, 6}));
    EXPECT_EQ(o.record.comment, "    "); // no sample origin block: three empty texts
}

// The 60 filler blocks put the ratio blocks at entries 61 and 62, and 40000 points exceed what a
// signed 16-bit count can hold.
TEST(OpusReader, DirectoriesOfMoreThanFiftyEntriesAndLongSpectraAreReadWhole)
{
    // Each filler is a valid parameter block with nothing but its END, of a type other than the
    // ones the reader needs.
    std::vector<opus_block> blocks(60, opus_block{opus_type(0, 2, 0), opus_parameters().end().get()});
    std::vector<float> values(40000);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<float>(i);
    blocks.push_back({ratio_status, status_block(40000, 1, 40000, 1).get()});
    blocks.push_back({ratio_data, values_block(values)});
    const outcome o = read_with(opus_file(blocks), framework::instruments::read_opus);
    ASSERT_EQ(o.status, import_status::read);
    // ASSERT stops here on a wrong count, so that back() below is not called on an empty vector.
    ASSERT_EQ(o.record.grid.no_points(), 40000);
    EXPECT_EQ(o.record.grid.y_values.back(), 39999.0f);
}

TEST(OpusReader, DamagedFilesAreRefusedWithTheirMessageAndChangeNothing)
{
    // A sound pair of three points with scale 1. The cases depart from it in one respect or two,
    // so a refusal can be traced to the damage.
    const bytes status = status_block(3, 400, 4000, 1).get();
    const bytes data = values_block({1, 2, 3});
    struct damaged
    {
        const char* what;
        bytes file;
        // The messages expected, in the order in which they are shown.
        std::vector<std::string_view> messages;
    };
    // The block is closed by END, so the missing NPT is its one defect.
    opus_parameters no_npt;
    no_npt.f64("FXV", 1).f64("LXV", 2).f64("CSF", 1).end();
    opus_parameters no_end;
    no_end.i32("NPT", 3).f64("FXV", 1).f64("LXV", 2).f64("CSF", 1);
    opus_parameters one_point;
    one_point.i32("NPT", 1).f64("FXV", 1).f64("LXV", 2).f64("CSF", 1).end();
    opus_parameters equal_limits;
    equal_limits.i32("NPT", 3).f64("FXV", 5).f64("LXV", 5).f64("CSF", 1).end();
    // The size counts 16-bit words, so 32000 asks for a skip of 64000 bytes where the value has 4.
    opus_parameters huge_skip;
    huge_skip.raw("ABC", 32000, bytes().i32(0)).end();
    // The header takes 24 bytes; the first 20 leave out the entry count at its end.
    bytes short_header = opus_file({{ratio_status, status}, {ratio_data, data}});
    short_header.cut(20);
    // The directory still announces three values, but the last one has lost half of its four
    // bytes.
    bytes cut_values = opus_file({{ratio_status, status}, {ratio_data, data}});
    cut_values.cut(cut_values.size() - 2);
    // Byte 12 is the low byte of the directory position: 24 becomes 240, while the file has 184
    // bytes.
    bytes far_directory = opus_file({{ratio_status, status}, {ratio_data, data}});
    far_directory[12] = 0xF0;
    // In the cases without END and with the long skip the status block comes last, so walking its
    // parameters runs into the end of the file and not into the data. A count of 65535 entries
    // would need 786420 bytes of directory. A scale of 1e300 takes the values beyond the range of
    // float.
    const std::vector<damaged> cases = {
        {"no data block", opus_file({{ratio_status, status}}), {messages::opus_no_valid_data}},
        {"no status block", opus_file({{ratio_data, data}}), {messages::opus_no_valid_data}},
        {"an empty directory", opus_file({}), {messages::opus_no_valid_data}},
        {"the data block with an extension", opus_file({{ratio_status, status}, {opus_type(3, 0, 1, 1), data}}),
         {messages::opus_no_valid_data}},
        {"the last entry beyond the end", opus_file({{ratio_status, status}, {ratio_data, data}}, {}, 100000),
         {messages::opus_old_structure}},
        {"no data and the last entry beyond the end", opus_file({{ratio_status, status}}, {}, 100000),
         {messages::opus_no_valid_data, messages::opus_old_structure}},
        {"no NPT", opus_file({{ratio_status, no_npt.get()}, {ratio_data, data}}), {messages::opus_no_valid_data}},
        {"one point", opus_file({{ratio_status, one_point.get()}, {ratio_data, data}}),
         {messages::opus_no_valid_data}},
        {"equal limits", opus_file({{ratio_status, equal_limits.get()}, {ratio_data, data}}),
         {messages::opus_no_valid_data}},
        {"no END", opus_file({{ratio_data, data}, {ratio_status, no_end.get()}}), {messages::opus_unknown_error}},
        {"a skip beyond the end", opus_file({{ratio_data, data}, {ratio_status, huge_skip.get()}}),
         {messages::opus_unknown_error}},
        {"more points than the data block holds",
         opus_file({{ratio_status, status_block(1000, 1, 2, 1).get()}, {ratio_data, data}}),
         {messages::opus_unknown_error}},
        {"a count of entries the file cannot hold", opus_file({{ratio_status, status}, {ratio_data, data}}, 65535),
         {messages::opus_unknown_error}},
        {"a header cut short", short_header, {messages::opus_unknown_error}},
        {"values cut short", cut_values, {messages::opus_unknown_error}},
        {"a directory beyond the end", far_directory, {messages::opus_unknown_error}},
        {"a scale that overflows the values",
         opus_file({{ratio_status, status_block(3, 1, 2, 1e300).get()}, {ratio_data, data}}),
         {messages::opus_unknown_error}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const outcome o = read_with(c.file, framework::instruments::read_opus);
        EXPECT_EQ(o.status, import_status::refused);
        EXPECT_EQ(o.messages, std::vector<std::string>(c.messages.begin(), c.messages.end()));
        expect_untouched(o.record);
    }
    // An absent file is passed straight to the reader, because read_with always supplies a span.
    framework::spectrum_record record;
    framework::scripted_import_ui ui;
    EXPECT_EQ(framework::instruments::read_opus(std::nullopt, record, ui), import_status::refused);
    EXPECT_EQ(ui.messages, std::vector<std::string>{std::string(messages::unreadable_file)});
}

// The x values fall from 30 to 10, so each y has to move along with its x when they are ordered.
// They are evenly spaced, so resampling gives back the same numbers. OTHER is a key the reader has
// to pass over.
TEST(ZeissReader, XAndYValuesAreOrderedAndResampledWithTheAxisTitles)
{
    const bytes file = zeiss_file({"TYP=4", "FIRSTX=30", "LASTX=10", "NPOINT=3", "XUNITS=Wavelength/nm",
                                   "YUNITS=Reflectance", "OTHER=1"},
                                  {30, 20, 10}, {3, 2, 1});
    const outcome o = read_with(file, framework::instruments::read_zeiss);
    ASSERT_EQ(o.status, import_status::read);
    EXPECT_TRUE(o.messages.empty());
    EXPECT_EQ(o.record.grid.xmin, 10.0f);
    EXPECT_EQ(o.record.grid.xmax, 30.0f);
    EXPECT_EQ(o.record.grid.y_values, (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(o.record.x_axis_text, "Wavelength/nm");
    EXPECT_EQ(o.record.y_axis_text, "Reflectance");
    EXPECT_EQ(o.record.unit, framework::spectral_units::none); // the unit stays
}

// Without x values the first y lies at FIRSTX, here 200, so storing from 100 upwards turns 1, 2, 3
// into 3, 2, 1. The data line also differs from the usual one.
TEST(ZeissReader, YValuesOnlyLieOnTheHeadersGridStoredAscending)
{
    const bytes file = zeiss_file({"TYP=1", "FIRSTX=200", "LASTX=100", "NPOINT=3"}, {}, {1, 2, 3}, "XDATA=");
    const outcome o = read_with(file, framework::instruments::read_zeiss);
    ASSERT_EQ(o.status, import_status::read);
    EXPECT_EQ(o.record.grid.xmin, 100.0f);
    EXPECT_EQ(o.record.grid.xmax, 200.0f);
    EXPECT_EQ(o.record.grid.y_values, (std::vector<float>{3, 2, 1}));
}

TEST(ZeissReader, TheValuesBeginAfterTheDataLineWhateverTheHeadersLineEnds)
{
    // A line longer than 255 characters and a line ended by LF alone.
    bytes file;
    // Written by hand, since zeiss_file ends each line with CR LF. The values are binary and
    // follow at once, so a start wrong by a single byte would garble both.
    file.text("TYP=0\nNPOINT=2\r\nFIRSTX=1\r\nLASTX=2\r\nREMARK=" + std::string(300, 'r') + "\r\nXYDATA\r\n");
    file.f32(5).f32(6);
    const outcome o = read_with(file, framework::instruments::read_zeiss);
    ASSERT_EQ(o.status, import_status::read);
    EXPECT_EQ(o.record.grid.y_values, (std::vector<float>{5, 6}));
}

TEST(ZeissReader, DamagedFilesAreRefusedAndChangeNothing)
{
    struct damaged
    {
        const char* what;
        bytes file;
        // Whether the refusal is announced: an NPOINT of 1 is refused without a message, the other
        // cases with the same one.
        bool message;
    };
    const std::vector<std::string> header = {"TYP=4", "FIRSTX=1", "LASTX=3", "NPOINT=3"};
    // The last y value loses one of its four bytes.
    bytes cut = zeiss_file(header, {1, 2, 3}, {1, 2, 3});
    cut.cut(cut.size() - 1);
    // The header is complete, but the file ends before a line announces the data.
    bytes no_data_line;
    no_data_line.text("TYP=4\r\nNPOINT=3\r\nFIRSTX=1\r\nLASTX=3\r\n");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // An NPOINT of 2000000000 would take 8000000000 bytes for the x values alone, more than 32
    // bits can count, where the file holds one x and one y.
    const std::vector<damaged> cases = {
        {"NPOINT of 1", zeiss_file({"TYP=4", "FIRSTX=1", "LASTX=3", "NPOINT=1"}, {1}, {1}), false},
        {"no NPOINT", zeiss_file({"TYP=4", "FIRSTX=1", "LASTX=3"}, {1, 2}, {1, 2}), true},
        {"no FIRSTX", zeiss_file({"TYP=1", "LASTX=3", "NPOINT=2"}, {}, {1, 2}), true},
        {"an NPOINT that is no number", zeiss_file({"TYP=1", "FIRSTX=1", "LASTX=3", "NPOINT=x"}, {}, {1, 2}),
         true},
        {"no data line", no_data_line, true},
        {"values cut short", cut, true},
        {"a huge NPOINT", zeiss_file({"TYP=4", "FIRSTX=1", "LASTX=3", "NPOINT=2000000000"}, {1}, {1}), true},
        {"a value that is no number", zeiss_file(header, {1, 2, 3}, {1, nan, 3}), true},
        {"equal x values", zeiss_file(header, {2, 2, 2}, {1, 2, 3}), true},
        {"equal limits without x values", zeiss_file({"TYP=1", "FIRSTX=1", "LASTX=1", "NPOINT=2"}, {}, {1, 2}),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const outcome o = read_with(c.file, framework::instruments::read_zeiss);
        EXPECT_EQ(o.status, import_status::refused);
        // The silent case expects an empty list, so an unexpected message fails the test too.
        EXPECT_EQ(o.messages, c.message ? std::vector<std::string>{std::string(messages::zeiss_refused)}
                                        : std::vector<std::string>{});
        expect_untouched(o.record);
    }
}

} // namespace
