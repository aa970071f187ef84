// Every reader of files the user names, given what is no regular file (a FIFO, a device that never
// ends, a socket, a folder): each refuses without waiting for a writer or reading without end.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "application/view_area/presentation_pages.h"
#include "framework/spectrum/import_ui.h"
#include "framework/spectrum/spectrum_readers.h"
#include "materials/database/df_description.h"
#include "platform/config_stream.h"
#include "platform/spreadsheet.h"
#include "platform/temp_folder.h"
#include "support/special_files.h"
#include "views/pictures/picture_images.h"

namespace {

// Builds a table that pairs a label with a function telling whether a reader refused a path, then
// runs the whole table against the special paths made in a temporary folder. The readers report
// refusal in different ways, by an exception, an empty result or a status with a message, and the
// table turns these into one bool. The spectrum import formats are added from the program's own
// list, so a newly listed format is tested without a change here.
struct reader_case
{
    const char* what;
    std::function<bool(const std::string&)> refuses; // true when the reader refused the path
};

// Only exceptions derived from std::exception count as a refusal; another type would leave the
// helper and fail the test.
template <typename F> bool throws(F read)
{
    try {
        read();
    } catch (const std::exception&) {
        return true;
    }
    return false;
}

TEST(special_file_readers, every_reader_refuses_what_is_no_regular_file)
{
    std::vector<reader_case> readers = {
        {"configuration and object files", [](const std::string& p) { return throws([&] { platform::config_stream::from_file(p); }); }},
        {"workbook", [](const std::string& p) {
             return throws([&] {
                 platform::spreadsheet book;
                 book.load_file(p);
             });
         }},
        {"database description", [](const std::string& p) { return !materials::read_description(p); }},
        {"picture file", [](const std::string& p) { return !views::read_picture_file(p); }},
        {"presentation list", [](const std::string& p) { return !application::read_presentation_list(p); }},
    };
    for (const auto& format : framework::import_formats()) {
        // The label is kept as a bare pointer, so the format's text must outlive the table. The
        // number is captured by value because the loop variable is gone when the function runs.
        readers.push_back({format.filter_text.data(), [number = format.number](const std::string& p) {
                               framework::spectrum_record record;
                               const framework::spectrum_record before = record;
                               framework::scripted_import_ui ui;
                               const auto status =
                                   framework::import_spectrum(framework::spectrum_readers(), number, p, 1, record, ui);
                               // A refusal must give exactly one message and leave the record's y
                               // values as they were.
                               return status == framework::import_status::refused && ui.messages.size() == 1 &&
                                      record.grid.y_values == before.grid.y_values;
                           }});
    }
    zento_test::temp_folder folder;
    for (const auto& special : zento_test::special_files_to_read(folder.path())) {
        for (const auto& reader : readers) {
            SCOPED_TRACE(std::string(reader.what) + " given " + special.what);
            EXPECT_TRUE(reader.refuses(special.path));
        }
    }
}

} // namespace
