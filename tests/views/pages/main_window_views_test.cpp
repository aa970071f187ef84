// The list of views in the main window: its pages drawn into the picture with the scales the main
// window hands over, a click during a fit, and the pages through a configuration file.
#include <gtest/gtest.h>

#include "application/main_window/main_window_fixture.h"
#include "framework/text/program_files.h"
#include "layers/spectra/spectra_list.h"
#include "platform/recording_canvas.h"
#include "views/pages/main_window_views.h"
#include "views/plot/field_view.h"

namespace {

class main_window_views : public zento_test::main_window_test
{
  protected:
    application::TZENTO_98_main& start_with_views()
    {
        application::main_window_parts_registry registry = parts.registry();
        views::register_view_parts(registry);
        main = std::make_unique<application::TZENTO_98_main>(registry,
                                                             application::start_options{{}, folder.path()});
        return *main;
    }
    views::Tviews_list& views_of(application::TZENTO_98_main& m)
    {
        auto* v = dynamic_cast<views::Tviews_list*>(m.views.get());
        EXPECT_NE(v, nullptr);
        return *v;
    }
};

TEST_F(main_window_views, the_main_window_draws_and_clicks_its_current_page)
{
    application::TZENTO_98_main& m = start_with_views();
    views::Tviews_list& v = views_of(m);
    ASSERT_EQ(m.spectra->item_count(), 1);
    v.create_view_of_spectra();
    ASSERT_EQ(v.page_count(), 1);
    v.set_current_row(1);
    auto* graph = dynamic_cast<views::field_view*>(v.current_page()->element(0));
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->source, m.spectra->window_at_row(1));

    m.set_client_size(800, 600);
    m.Onresize();
    m.view_update();
    EXPECT_FALSE(m.Image1->picture().empty());
    EXPECT_GT(v.scales().x, 0.0f);

    // A plain click in the graph names it in the status panel after recalculating; during a fit it
    // recalculates nothing and says so once.
    m.view_object_name->set_caption("---");
    m.fitting_flag = true;
    v.object_click(400, 300);
    v.object_click(401, 300);
    EXPECT_EQ(m.view_object_name->caption(), "---");
    EXPECT_EQ(message_texts(), (std::vector<std::string>{views::fit_running_message}));
    m.fitting_flag = false;
    v.object_click(400, 300);
    EXPECT_EQ(m.view_object_name->caption(), graph->name);
    // The spectrum is shown: it must not be deleted.
    EXPECT_FALSE(m.delete_ok(graph->source));
}

TEST_F(main_window_views, pages_go_through_a_configuration_file)
{
    application::TZENTO_98_main& m = start_with_views();
    views::Tviews_list& v = views_of(m);
    v.create_view_of_spectra();
    v.set_current_row(1);
    v.current_page()->new_item("Label");
    saved_bytes("views.zn2");
    v.clear();
    ASSERT_EQ(v.page_count(), 0);
    load(folder.file("views.zn2"));
    ASSERT_EQ(v.page_count(), 1);
    EXPECT_EQ(v.page(0)->form::caption(), "Spectrum view");
    ASSERT_EQ(v.page(0)->item_count(), 2);
    auto* graph = dynamic_cast<views::field_view*>(v.page(0)->element(0));
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->source, m.spectra->window_at_row(1));
    EXPECT_EQ(v.page(0)->element(1)->owner != nullptr, true);
}

TEST_F(main_window_views, a_loaded_page_is_drawn_on_request_and_a_paint_only_shows_it)
{
    application::TZENTO_98_main& m = start_with_views();
    m.set_client_size(800, 600);
    saved_bytes("page.zn2");
    load(folder.file("page.zn2"));
    ASSERT_EQ(views_of(m).page_count(), 1); // loading gives the spectra a page
    const platform::display_list& picture = m.Image1->picture_data();
    const std::size_t drawn = picture.operation_count();
    ASSERT_GT(drawn, 0u);
    host().process_messages();

    const int requests = host().invalidations();
    platform::recording_canvas screen({800, 600});
    for (int turn = 0; turn < 5; ++turn) {
        m.paint(screen);
        m.Image1->paint(screen);
        host().process_messages();
    }
    EXPECT_EQ(host().invalidations(), requests) << "a paint asks for no further paint";
    EXPECT_EQ(picture.operation_count(), drawn);

    // Drawn anew on request, the page takes the same room each time; its diagram has nothing to say.
    for (int i = 0; i < 3; ++i) {
        m.update_plot();
        EXPECT_EQ(picture.operation_count(), drawn);
    }
    host().process_messages();
    EXPECT_TRUE(message_texts().empty());
}

TEST_F(main_window_views, an_element_placed_through_the_main_window_tells_its_missing_picture)
{
    application::TZENTO_98_main& m = start_with_views();
    views::Tviews_list& v = views_of(m);
    v.create_view_of_spectra();
    v.set_current_row(1);
    v.set_view_scales(0.1, 0.1);
    const int before = v.current_page()->item_count();
    host().clear_messages();
    m.create_view_element("Spectrometer view", nullptr, 50, 80);
    ASSERT_EQ(v.current_page()->item_count(), before + 1);
    const views::generic_view& e = *v.current_page()->element(before);
    EXPECT_EQ(e.left, 500);
    EXPECT_EQ(e.top, 800);
    EXPECT_EQ(message_texts(),
              (std::vector<std::string>{framework::program_file_path("pictures/spectrometer.emf") +
                                        " not found. Assign your own picture."}));
}

} // namespace
