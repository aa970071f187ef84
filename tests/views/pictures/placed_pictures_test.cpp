// Elements a user places on a page (the page's "Create new object", `add_object`, `create_view_element`
// of the list of views and of the main window) take their default pictures from the program's
// "pictures" folder; this build ships none, so each placement tells its missing file. Elements read
// from a stream tell nothing. The page's paste by name reaches picture elements only.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/objects/stream_version.h"
#include "framework/text/program_files.h"
#include "platform/files.h"
#include "platform/headless_host.h"
#include "views/pages/views_list.h"
#include "views/pictures/action_buttons.h"
#include "views/pictures/picture_fixture.h"
#include "views/pictures/picture_views.h"
#include "views/view_fixture.h"

namespace {

std::string missing(const std::string& file)
{
    return framework::program_file_path("pictures/" + file) + " not found. Assign your own picture.";
}

/// Every type the page offers that has a default picture, with its file; then some that have none.
std::vector<std::pair<std::string, std::string>> placed_types()
{
    std::vector<std::pair<std::string, std::string>> types;
    for (const views::button_kind& k : views::button_kinds)
        types.emplace_back(k.type_name, k.picture_file);
    types.emplace_back("Spectrometer view", "spectrometer.emf");
    for (const char* none : {"Metafile view", "Bitmap view", "Rectangle", "Text view"})
        types.emplace_back(none, "");
    return types;
}

class placed_pictures : public views_test::views_test
{
  protected:
    void SetUp() override
    {
        views_test::SetUp();
        // The build ships no pictures folder; these tests are about that case.
        ASSERT_FALSE(platform::directory_exists(framework::program_file_path("pictures")));
        list.new_item({});
        list.grid->set_row(1);
        list.set_scales({0.1f, 0.1f});
    }
    views::TView_list& page() { return *list.current_page(); }
    std::vector<std::string> expected_for(const std::string& file) const
    {
        return file.empty() ? std::vector<std::string>{} : std::vector<std::string>{missing(file)};
    }
    views::Tviews_list list{nullptr, &host_double};
};

TEST_F(placed_pictures, each_user_path_tells_the_missing_default_picture)
{
    struct path
    {
        const char* name;
        std::function<void(const std::string&)> place;
        int left, top;
    };
    const path paths[] = {
        {"add_object", [&](const std::string& t) { list.add_view_object(t); }, 4000, 4000},
        {"create_view_element", [&](const std::string& t) { list.create_view_element(t, nullptr, 120, 340); },
         1200, 3400},
        {"Create new object",
         [&](const std::string& t) {
             page().Type_selection->set_text(t);
             page().NewItem1->on_click();
         },
         -1, -1},
    };
    for (const path& p : paths)
        for (const auto& [type, file] : placed_types()) {
            SCOPED_TRACE(std::string(p.name) + ": " + type);
            host().clear_messages();
            const int before = page().item_count();
            p.place(type);
            ASSERT_EQ(page().item_count(), before + 1);
            views::generic_view& e = *page().element(before);
            EXPECT_EQ(e.type_name(), type);
            EXPECT_EQ(message_texts(), expected_for(file));
            if (p.left >= 0) {
                EXPECT_EQ(e.left, p.left);
                EXPECT_EQ(e.top, p.top);
            }
            // Without its file the element has no picture and keeps working.
            if (auto* m = dynamic_cast<views::picture_view*>(&e)) {
                EXPECT_TRUE(m->picture.empty());
                EXPECT_TRUE(m->file_name.empty());
            }
        }
}

TEST_F(placed_pictures, elements_read_from_a_stream_tell_nothing)
{
    for (const auto& [type, file] : placed_types())
        list.add_view_object(type);
    // The pasted metafile goes with the button through the file.
    auto& h = dynamic_cast<platform::headless_host&>(host());
    h.set_clipboard_data("image/x-emf", picture_test::metafile_with_rectangle());
    page().element(0)->paste_action();
    const std::string file = (std::filesystem::path(ZENTO_BINARY_DIR) / "placed_pictures.vwi").string();
    page().export_items(file);
    host().clear_messages();

    views::TView_list other;
    other.import_items(file);
    std::filesystem::remove(file);
    EXPECT_TRUE(message_texts().empty());
    ASSERT_EQ(other.item_count(), page().item_count());
    auto& button = dynamic_cast<views::action_button&>(*other.element(0));
    EXPECT_EQ(button.picture.bytes, picture_test::metafile_with_rectangle());
    EXPECT_EQ(button.file_name, "Clipboard");
    EXPECT_TRUE(dynamic_cast<views::action_button&>(*other.element(1)).picture.empty());
}

TEST_F(placed_pictures, a_paste_by_name_reaches_the_last_picture_element_of_that_name)
{
    auto& h = dynamic_cast<platform::headless_host&>(host());
    for (const char* type : {"Metafile view", "Start button", "Bitmap view", "Text view"})
        page().new_item(type);
    for (int i = 0; i < 4; ++i)
        page().element(i)->name = "Logo";
    auto picture = [&](int i) -> views::picture_view& {
        return dynamic_cast<views::picture_view&>(*page().element(i));
    };
    // The text view on top is passed over; of the pictures, only the last one (a bitmap view) takes the
    // clipboard's bitmap.
    h.set_clipboard_data("image/bmp", picture_test::bitmap_file(2, 2));
    list.paste("Logo");
    EXPECT_EQ(picture(2).picture.bytes, picture_test::bitmap_file(2, 2));
    EXPECT_EQ(picture(2).file_name, "Clipboard");
    EXPECT_TRUE(picture(1).file_name.empty());
    // The button is a metafile view: it takes the metafile once it is the last picture of the name.
    picture(2).name = "Photo";
    h.set_clipboard_data("image/x-emf", picture_test::metafile_with_rectangle());
    list.paste("Logo");
    EXPECT_EQ(picture(1).picture.bytes, picture_test::metafile_with_rectangle());
    EXPECT_TRUE(picture(0).picture.empty());
    list.paste("Nobody");
    EXPECT_TRUE(message_texts().empty());
}

} // namespace
