/*
 * Checks how an import format number leads to a reader and how the outcome gets back to the
 * caller. A registry maps numbers to readers; import_spectrum loads the file, hands it to the
 * reader found and returns a status, with the messages going to a scripted user interface. Some
 * tests fill a registry of their own, others use the shared one from spectrum_readers(). The rest
 * cover file loading and the filter text of the file dialog.
 */
#include "framework/spectrum/spectrum_readers.h"

#include <gtest/gtest.h>

#include "framework/spc/spc_files.h"
#include "platform/temp_folder.h"

namespace {

TEST(SpectrumReaders, OwnFormatsAreRegisteredAndOthersSaySoClearly)
{
    // A local registry keeps the gaps visible: with just the own readers added, formats 1 to 3 are
    // found and the higher numbers are not.
    framework::spectrum_reader_registry readers;
    framework::register_own_spectrum_readers(readers);
    for (const auto& format : framework::import_formats()) {
        SCOPED_TRACE(format.number);
        EXPECT_EQ(readers.find(format.number) != nullptr, format.number <= 3);
    }
    zento_test::temp_folder folder;
    const std::string path = folder.write("a.spc", "bytes");
    framework::spectrum_record record;
    framework::scripted_import_ui ui;
    EXPECT_EQ(framework::import_spectrum(readers, 4, path, 0, record, ui), framework::import_status::no_reader);
    EXPECT_EQ(ui.messages,
              std::vector<std::string>{"No reader for the import format \"SpectraCalc format\"!"});
    // Without a reader the record must stay as constructed, with its 20 points.
    EXPECT_EQ(record.grid.no_points(), 20);
    // A number that is not in the format table has no name to quote, so the message shows the bare
    // number.
    EXPECT_EQ(framework::missing_reader_message(99), "No reader for the import format 99!");
}

TEST(SpectrumReaders, ALaterReaderRegistersWithoutTouchingTheDispatchAndItsStatusReachesTheCaller)
{
    framework::spectrum_reader_registry readers;
    framework::register_own_spectrum_readers(readers);
    // The reader gets the loaded bytes, the row and the record to fill, and its return value is
    // passed on unchanged. Row 0 is refused here so that one reader can show both outcomes.
    readers.add(14, [](const framework::spectrum_file& file, std::int32_t row,
                       framework::spectrum_record& record, framework::import_ui&) {
        if (row == 0) return framework::import_status::refused;
        record.comment =
            "row " + std::to_string(row) + " of " + std::to_string(file.bytes->size()) + " bytes";
        return framework::import_status::read;
    });
    zento_test::temp_folder folder;
    const std::string path = folder.write("a.csv", "12345");
    framework::spectrum_record record;
    framework::scripted_import_ui ui;
    EXPECT_EQ(framework::import_spectrum(readers, 14, path, 3, record, ui), framework::import_status::read);
    EXPECT_EQ(record.comment, "row 3 of 5 bytes");
    EXPECT_EQ(framework::import_spectrum(readers, 14, path, 0, record, ui), framework::import_status::refused);
}

TEST(SpectrumReaders, ARefusedFileIsNoSuccessForEveryRegisteredReader)
{
    struct file_case
    {
        std::int32_t format;
        std::string text;
        framework::import_status status;
    };
    // The read and refused cases differ by little, to show where the limits lie. Format 1 takes a
    // count of 3 but refuses 1, although the text is otherwise well formed. Format 2 takes three
    // pairs but refuses two. Format 3 refuses a single point as well.
    const std::vector<file_case> cases = {
        {1, "1000\r\n2000\r\n3 1\r\nnote\r\n1\r\n2\r\n3\r\n", framework::import_status::read},
        {1, "1000\r\n2000\r\n1 1\r\nnote\r\n1\r\n", framework::import_status::refused},
        {1, "x\r\n", framework::import_status::refused},
        {2, "1,1\r\n2,2\r\n3,3\r\n", framework::import_status::read},
        {2, "1,1\r\n2,2\r\n", framework::import_status::refused},
        {3, "##NPOINTS=1\r\n##XYDATA=(X++(Y..Y))\r\n1 1\r\n", framework::import_status::refused},
        {4, "no spc", framework::import_status::refused},
        {5, "no sp", framework::import_status::refused},
    };
    zento_test::temp_folder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        SCOPED_TRACE(c.text);
        const std::string path = folder.write("f" + std::to_string(c.format), c.text);
        framework::spectrum_record record;
        framework::scripted_import_ui ui;
        EXPECT_EQ(framework::import_spectrum(framework::spectrum_readers(), c.format, path, 0, record, ui),
                  c.status);
        // A refused import must leave the record at its defaults, so a caller never sees a
        // half-filled grid.
        if (c.status == framework::import_status::refused) {
            EXPECT_EQ(record.grid.no_points(), 20);
            EXPECT_EQ(record.grid.xmin, 1000.0f);
        }
    }
    framework::spectrum_record record;
    framework::scripted_import_ui ui;
    // A missing file also ends as refused, not as no_reader, because format 1 does have a reader.
    EXPECT_EQ(framework::import_spectrum(framework::spectrum_readers(), 1, folder.file("missing"), 0, record,
                                         ui),
              framework::import_status::refused);
}

TEST(SpectrumReaders, AMissingFileReachesTheReaderAsUnreadable)
{
    zento_test::temp_folder folder;
    // An unreadable file is reported by empty bytes rather than an exception, so a reader has to
    // test bytes before using it.
    EXPECT_FALSE(framework::load_spectrum_file(folder.file("missing.std")).bytes);
    EXPECT_FALSE(framework::load_spectrum_file(folder.path()).bytes); // a folder is no file
    EXPECT_EQ(framework::load_spectrum_file(folder.write("x.std", "abc")).bytes->size(), 3u);
}

TEST(SpectrumReaders, ImportFilterListsTheFourteenFormatsInOrder)
{
    const std::string filter = framework::import_filter();
    // rfind with start position 0 can match at the beginning only, so a result of 0 means that the
    // filter starts with this text.
    EXPECT_EQ(filter.rfind("ZENTO standard format|*.std|xy-format (spreadsheet)|*.xy|JCAMP format|*.dx|"
                           "SpectraCalc format|*.spc|Perkin-Elmer format|*.sp|",
                           0),
              0u);
    // The bars on both sides make sure that a whole entry matches; several patterns within one
    // entry are separated by semicolons.
    EXPECT_NE(filter.find("|Perkin-Elmer ASCII format|*.asc;*.sp|"), std::string::npos);
    EXPECT_TRUE(filter.ends_with("|HunterLab UltraScan|*.csv"));
}

} // namespace

namespace {

TEST(SpectrumReaders, TheWindowsRegistryHoldsAReaderForEveryImportFormat)
{
    const auto& readers = framework::spectrum_readers();
    for (const auto& format : framework::import_formats())
        EXPECT_NE(readers.find(format.number), nullptr) << format.number;

    zento_test::temp_folder folder;
    const std::string path = folder.file("a.spc");
    // Writes a real file first, so that the reader is proven by a round trip through the shared
    // registry and not just by being present. A failed export ends the test, as there would be
    // nothing to read.
    ASSERT_TRUE(framework::spc::export_spc(path, {3, 400, 800, {1, 2, 3}}));
    framework::spectrum_record record;
    framework::scripted_import_ui ui;
    ASSERT_EQ(framework::import_spectrum(readers, 4, path, 1, record, ui), framework::import_status::read);
    EXPECT_EQ(record.grid.xmin, 400.0f);
    EXPECT_EQ(record.grid.xmax, 800.0f);
    EXPECT_EQ(record.grid.y_values, (std::vector<float>{1, 2, 3}));
}

} // namespace
