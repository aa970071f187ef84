// With the program's "pictures" folder filled by the test: placed buttons and spectrometer views show
// its pictures and tell nothing, a slider draws its background and knob from it, and a view of spectra
// lies on its background picture.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/text/program_files.h"
#include "platform/config_stream.h"
#include "platform/recording_canvas.h"
#include "views/base/view_factory.h"
#include "views/pages/views_list.h"
#include "views/parameters/parameter_slider.h"
#include "views/pictures/action_buttons.h"
#include "views/pictures/picture_fixture.h"
#include "views/view_fixture.h"

namespace {

using namespace picture_test;

/// A button face: a blue rectangle.
std::vector<std::uint8_t> button_picture()
{
    return metafile_with({emr_solid_brush(1, 0xFF0000), emr_select(1), emr_rectangle(0, 0, 40, 40)}, 40, 40,
                         1);
}
/// The slider's track: a grey bar; its knob: a red ellipse.
std::vector<std::uint8_t> slider_background()
{
    return metafile_with({emr_solid_brush(1, 0x808080), emr_select(1), emr_rectangle(0, 30, 200, 40)}, 200,
                         50, 1);
}
std::vector<std::uint8_t> slider_knob()
{
    return metafile_with({emr_solid_brush(1, 0x0000FF), emr_select(1), emr_ellipse(0, 0, 20, 40)}, 20, 40, 1);
}

/// Every test fills the folder the same way (each file written whole and renamed into place), so that
/// tests running side by side see the same folder.
class picture_folder : public views_test::views_test
{
  protected:
    void SetUp() override
    {
        views_test::SetUp();
        std::filesystem::create_directories(framework::program_file_path("pictures"));
        for (const views::button_kind& k : views::button_kinds)
            put(k.picture_file, button_picture());
        put("spectrometer.emf", button_picture());
        put("slider_background.emf", slider_background());
        put("slider.emf", slider_knob());
        put("view_spectra_background.emf", slider_background());
    }
    static void put(const std::string& file, const std::vector<std::uint8_t>& bytes)
    {
        platform::write_file_atomically(framework::program_file_path("pictures/" + file), bytes);
    }
};

TEST_F(picture_folder, placed_elements_show_the_folders_pictures)
{
    views::Tviews_list list{nullptr, &host_double};
    list.new_item({});
    list.grid->set_row(1);
    std::vector<std::string> types;
    for (const views::button_kind& k : views::button_kinds)
        types.push_back(k.type_name);
    types.push_back("Spectrometer view");
    for (const std::string& type : types) {
        SCOPED_TRACE(type);
        list.add_view_object(type);
        views::TView_list& page = *list.current_page();
        views::generic_view& e = *page.element(page.item_count() - 1);
        platform::recording_canvas canvas;
        e.draw(canvas, views::view_scales::of_picture(1000, 1000));
        // Drawn over the element's rectangle (4000, 4000, 2000, 2000 once added) through its SVG.
        const std::vector<std::string> images = canvas.calls("image");
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0].rfind("image svg ", 0), 0u) << images[0];
        EXPECT_NE(images[0].find(" 400 400 600 600"), std::string::npos) << images[0];
        if (auto* b = dynamic_cast<views::action_button*>(&e)) {
            EXPECT_EQ(b->picture.bytes, button_picture());
            EXPECT_TRUE(b->file_name.empty());
        }
    }
    EXPECT_TRUE(message_texts().empty());
}

TEST_F(picture_folder, a_slider_draws_its_background_and_knob_from_the_folder)
{
    const views::view_scales scales = views::view_scales::of_picture(1000, 1000);
    // Made for reading too: the pictures are not stored, so every slider takes them.
    framework::Tgeneric_list page;
    auto made = views::make_view_element("Parameter slider", page);
    auto& slider = dynamic_cast<views::parameter_slider&>(*made);
    ASSERT_TRUE(slider.background_picture && slider.knob_picture);
    EXPECT_EQ(slider.background_picture->format, platform::image_format::svg);
    EXPECT_EQ(slider.background_picture->bytes, views::metafile_picture(slider_background())->drawn.bytes);
    EXPECT_EQ(slider.knob_picture->bytes, views::metafile_picture(slider_knob())->drawn.bytes);
    slider.maximum = 4;
    const std::string background =
        "image svg " + std::to_string(slider.background_picture->bytes.size()) + " 10 10 410 110";
    const std::string knob = "image svg " + std::to_string(slider.knob_picture->bytes.size());
    // Knob centre x on the track from 50 to 370, centre y 93; half sizes 100 / 8 and 400 / 28, rounded.
    struct
    {
        float value;
        const char* knob_rect;
    } cases[] = {
        {2, " 196 81 224 105"}, {0, " 36 81 64 105"}, {-2, " -124 81 -96 105"}, {6, " 516 81 544 105"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        slider.value = c.value;
        platform::recording_canvas canvas;
        slider.draw(canvas, scales);
        EXPECT_EQ(canvas.calls("image"), (std::vector<std::string>{background, knob + c.knob_rect}));
        EXPECT_TRUE(canvas.calls("fill_rect").empty());
        EXPECT_EQ(canvas.texts().size(), 4u);
    }
    // The horizontal bar draws its track whatever pictures lie there.
    auto bar = views::make_view_element("Horizontal bar", page);
    platform::recording_canvas canvas;
    bar->draw(canvas, scales);
    EXPECT_TRUE(canvas.calls("image").empty());
    EXPECT_FALSE(canvas.calls("fill_rect").empty());
    EXPECT_TRUE(message_texts().empty());
}

TEST_F(picture_folder, a_view_of_spectra_lies_on_its_background_picture)
{
    host_double.add(host_double.spectra, "R");
    views::Tviews_list list{nullptr, &host_double};
    list.Createviewofspectra1Click();
    ASSERT_EQ(list.item_count(), 1);
    views::TView_list& page = *list.page(0);
    ASSERT_EQ(page.item_count(), 2);
    auto* background = dynamic_cast<views::metafile_view*>(page.element(0));
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->name, "Background");
    EXPECT_EQ(background->picture.bytes, slider_background());
    EXPECT_EQ(background->cell_name(6), framework::program_file_path("pictures/view_spectra_background.emf"));
    EXPECT_EQ((std::vector<int>{background->left, background->top, background->width, background->height}),
              (std::vector<int>{0, 0, 10000, 10000}));
    EXPECT_TRUE(message_texts().empty());
}

} // namespace
