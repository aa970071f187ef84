// View-item files and the pages in a configuration: the bytes of a file, what a damaged or newer file
// leaves on the page, and two pages written and read back.
#include <gtest/gtest.h>

#include <fstream>

#include "framework/objects/stream_strings.h"
#include "framework/objects/stream_version.h"
#include "platform/temp_folder.h"
#include "views/pages/views_list.h"
#include "views/plot/field_view.h"
#include "views/text/text_view.h"
#include "views/view_fixture.h"

namespace {

// Writes pages to item files or configuration streams, reads them into fresh pages and compares
// elements, messages and bytes. Importing adds to what a page already holds, while loading a
// configuration replaces the pages. Records that were complete before a failure stay on the page,
// and the failure itself is told by an exception. After loading a configuration, elements get
// their sources only through update_pointers; importing a file binds them at once.
class view_items : public views_test::views_test
{
  protected:
    std::vector<std::uint8_t> file_bytes(const std::string& path)
    {
        // A file that cannot be opened gives an empty vector, which the comparisons then report.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    zento_test::temp_folder folder;
};

TEST_F(view_items, a_file_holds_the_version_the_count_and_the_records)
{
    views::TView_list page;
    page.main_window = &host_double;
    page.export_items(folder.file("empty.vwi"));
    // Four bytes of version as a float, then the count as a 16-bit number, here zero. Records
    // therefore start at offset 6.
    EXPECT_EQ(file_bytes(folder.file("empty.vwi")),
              (std::vector<std::uint8_t>{0x34, 0xD7, 0x13, 0x40, 0, 0}));
    page.import_items(folder.file("empty.vwi"));
    EXPECT_EQ(page.item_count(), 0);
    // An import that adds nothing must not mark the page as changed.
    EXPECT_EQ(page.changed, 0);

    page.new_item("Text view");
    page.new_item("Label");
    page.new_item("Deviation view");
    page.element(1)->name = "Thickness";
    page.export_items(folder.file("three.vwi"));
    const std::vector<std::uint8_t> bytes = file_bytes(folder.file("three.vwi"));
    ASSERT_GT(bytes.size(), 6u + 31u);
    EXPECT_EQ(bytes[4], 3);
    // The first record opens with its type name: nine characters at offsets 6 to 14, with a zero
    // byte after them at 15.
    EXPECT_EQ(std::string(bytes.begin() + 6, bytes.begin() + 15), "Text view");
    EXPECT_EQ(bytes[15], 0);

    views::TView_list other;
    other.main_window = &host_double;
    other.new_item("Sample view");
    other.import_items(folder.file("three.vwi"));
    // The page had one element and gains three. The imported ones follow it, so the element named
    // at index 1 is now at 2.
    ASSERT_EQ(other.item_count(), 4);
    EXPECT_EQ(other.element(2)->name, "Thickness");
    EXPECT_EQ(other.element(3)->type_name(), "Deviation view");
    EXPECT_EQ(other.changed, 1);
    // The grid has one row more than the page has elements: 5 for 4 here, and 3 for 2 after the
    // damaged import.
    EXPECT_EQ(other.grid->row_count(), 5);

    // A cut inside the third record: the first two stay, the third is not half-read.
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 3);
    // The three missing bytes belong to the last record, so the first two are still whole.
    write_bytes(folder.file("cut.vwi"), cut);
    views::TView_list damaged;
    EXPECT_THROW(damaged.import_items(folder.file("cut.vwi")), platform::stream_error);
    EXPECT_EQ(damaged.item_count(), 2);
    EXPECT_EQ(damaged.grid->row_count(), 3);
}

TEST_F(view_items, newer_files_and_unknown_types_are_refused)
{
    platform::config_stream newer;
    newer.write_float32(2.4f);
    // The count promises a record whose body is never written. Reading on would run out of bytes,
    // so the message without an exception shows that the version is checked first.
    newer.write_int16(1);
    framework::write_type_name(newer, "Text view");
    newer.save_to_file(folder.file("newer.vwi"));
    views::TView_list page;
    page.import_items(folder.file("newer.vwi"));
    EXPECT_EQ(page.item_count(), 0);
    EXPECT_EQ(message_texts(), (std::vector<std::string>{views::newer_file_message}));
    host().clear_messages();

    platform::config_stream unknown;
    unknown.write_float32(framework::program_version);
    unknown.write_int16(2);
    framework::write_type_name(unknown, "Text view");
    views::text_view t;
    // A record is the type name followed directly by the element's own data. This first one is
    // valid and must survive the failure of the second.
    t.store_config(unknown);
    framework::write_type_name(unknown, "Hologram view");
    unknown.write_int32(0);
    unknown.save_to_file(folder.file("unknown.vwi"));
    // No length stands between the name and the data, so a reader that cannot create the type
    // cannot tell where the next record starts.
    EXPECT_THROW(page.import_items(folder.file("unknown.vwi")), platform::stream_error);
    EXPECT_EQ(page.item_count(), 1);
    EXPECT_EQ(message_texts(),
              (std::vector<std::string>{
                  "View controller warning: Object of type Hologram view could not be created!"}));
}

TEST_F(view_items, imported_field_views_are_bound_at_once)
{
    auto& spectrum = host_double.add(host_double.spectra, "Transmittance");
    views::TView_list page;
    page.main_window = &host_double;
    page.create_view_element("Field view", &spectrum, 0, 0, {0.1f, 0.1f});
    page.export_items(folder.file("graph.vwi"));
    views::TView_list other;
    other.main_window = &host_double;
    other.import_items(folder.file("graph.vwi"));
    ASSERT_EQ(other.item_count(), 1);
    // Bound without a call to update_pointers, unlike the pages of a configuration.
    EXPECT_EQ(static_cast<views::field_view*>(other.element(0))->source, &spectrum);
}

TEST_F(view_items, two_pages_in_a_configuration)
{
    auto& material = host_double.add(host_double.materials, "Glass");
    views::Tviews_list list{nullptr, &host_double};
    list.new_item({});
    list.new_item({});
    list.page(0)->set_caption("First");
    list.page(1)->set_caption("Second");
    list.page(0)->new_item("Label");
    // Pixels are divided by the scale: 100 / 0.1 gives a left of 1000 and 200 / 0.1 a top of 2000.
    list.page(1)->create_view_element("Field view", &material, 100, 200, {0.1f, 0.1f});
    list.page(1)->new_item("Workbook graph (rows)");
    platform::config_stream stored;
    list.store_config(stored);

    // A configuration stream carries no version of its own here, so the global one must be set
    // before loading.
    framework::read_version = framework::program_version;
    views::Tviews_list back{nullptr, &host_double};
    // This page must be gone after loading: the count below is 2, not 3.
    back.new_item({});
    back.page(0)->set_caption("Old");
    platform::config_stream in(stored.bytes());
    back.load_config(in);
    // Loading must use up exactly the bytes written, or whatever follows in a configuration would
    // be read from the wrong place.
    EXPECT_TRUE(in.at_end());
    ASSERT_EQ(back.item_count(), 2);
    EXPECT_EQ(back.page(0)->form::caption(), "First");
    EXPECT_EQ(back.page(1)->form::caption(), "Second");
    EXPECT_EQ(back.changed, 1);
    ASSERT_EQ(back.page(1)->item_count(), 2);
    auto* f = static_cast<views::field_view*>(back.page(1)->element(0));
    EXPECT_EQ(f->left, 1000);
    EXPECT_EQ(f->top, 2000);
    // Loading leaves the source empty, as the object may not exist yet at that point.
    EXPECT_EQ(f->source, nullptr);
    back.update_pointers();
    EXPECT_EQ(f->source, &material);
    EXPECT_FALSE(back.delete_ok(&material));
    platform::config_stream again;
    back.store_config(again);
    // Storing what was loaded gives the same bytes, so nothing in the record is lost or altered on
    // the way.
    EXPECT_EQ(again.bytes(), stored.bytes());
    back.select_view("Second");
    EXPECT_EQ(back.current_view(), "Second");
    EXPECT_TRUE(back.object_exists("First"));
}

} // namespace
