#include "framework/spectrum/spectrum_readers.h"

#include <gtest/gtest.h>

#include "framework/spc/spc_files.h"
#include "platform/temp_folder.h"

namespace {

TEST(SpectrumReaders, OwnFormatsAreRegisteredAndOthersSaySoClearly)
{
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
    EXPECT_FALSE(framework::import_spectrum(readers, 4, path, 0, record, ui));
    EXPECT_EQ(ui.messages,
              std::vector<std::string>{"No reader for the import format \"SpectraCalc format\"!"});
    EXPECT_EQ(record.grid.no_points(), 20);
    EXPECT_EQ(framework::missing_reader_message(99), "No reader for the import format 99!");
}

TEST(SpectrumReaders, ALaterReaderRegistersWithoutTouchingTheDispatch)
{
    framework::spectrum_reader_registry readers;
    framework::register_own_spectrum_readers(readers);
    readers.add(14, [](const framework::spectrum_file& file, std::int32_t row,
                       framework::spectrum_record& record, framework::import_ui&) {
        record.comment =
            "row " + std::to_string(row) + " of " + std::to_string(file.bytes->size()) + " bytes";
    });
    zento_test::temp_folder folder;
    const std::string path = folder.write("a.csv", "12345");
    framework::spectrum_record record;
    framework::scripted_import_ui ui;
    EXPECT_TRUE(framework::import_spectrum(readers, 14, path, 3, record, ui));
    EXPECT_EQ(record.comment, "row 3 of 5 bytes");
}

TEST(SpectrumReaders, AMissingFileReachesTheReaderAsUnreadable)
{
    zento_test::temp_folder folder;
    EXPECT_FALSE(framework::load_spectrum_file(folder.file("missing.std")).bytes);
    EXPECT_FALSE(framework::load_spectrum_file(folder.path()).bytes); // a folder is no file
    EXPECT_EQ(framework::load_spectrum_file(folder.write("x.std", "abc")).bytes->size(), 3u);
}

TEST(SpectrumReaders, ImportFilterListsTheFourteenFormatsInOrder)
{
    const std::string filter = framework::import_filter();
    EXPECT_EQ(filter.rfind("ZENTO standard format|*.std|xy-format (spreadsheet)|*.xy|JCAMP format|*.dx|"
                           "SpectraCalc format|*.spc|Perkin-Elmer format|*.sp|",
                           0),
              0u);
    EXPECT_NE(filter.find("|Perkin-Elmer ASCII format|*.asc;*.sp|"), std::string::npos);
    EXPECT_TRUE(filter.ends_with("|HunterLab UltraScan|*.csv"));
}

} // namespace

namespace {

TEST(SpectrumReaders, TheWindowsRegistryHoldsTheOwnAndTheSpcReaders)
{
    const auto& readers = framework::spectrum_readers();
    for (const auto& format : framework::import_formats())
        EXPECT_EQ(readers.find(format.number) != nullptr, format.number <= 5) << format.number;

    zento_test::temp_folder folder;
    const std::string path = folder.file("a.spc");
    ASSERT_TRUE(framework::spc::export_spc(path, {3, 400, 800, {1, 2, 3}}));
    framework::spectrum_record record;
    framework::scripted_import_ui ui;
    ASSERT_TRUE(framework::import_spectrum(readers, 4, path, 1, record, ui));
    EXPECT_EQ(record.grid.xmin, 400.0f);
    EXPECT_EQ(record.grid.xmax, 800.0f);
    EXPECT_EQ(record.grid.y_values, (std::vector<float>{1, 2, 3}));
}

} // namespace
