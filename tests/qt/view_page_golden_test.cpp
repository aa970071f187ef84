// A view page drawn through the Qt painter: a spectrum's graph, a text, a label and a workbook graph of
// three curves with its legend, rendered off screen against a reference picture.
#include <QImage>
#include <cmath>

#include "framework/objects/stream_version.h"
#include "framework/plot/drawing_state.h"
#include "golden_picture.h"
#include "layers/spectra/spectrum_simulation.h"
#include "qt/picture_output.h"
#include "qt_fixture.h"
#include "views/pages/views_list.h"
#include "views/plot/field_view.h"
#include "views/plot/workbook_graph.h"
#include "views/text/text_view.h"
#include "views/view_fixture.h"

namespace {

using view_page_golden = qt_test::qt_plot_test;

// Builds one scene and compares its pixels. A spectrum with sine values goes into the host's
// spectra and three curves go into a workbook sheet; a views page then shows both and adds two
// texts. The order matters: the sheet is filled and its range selected before the workbook graph
// is made, and the scales are set before the list draws.
TEST_F(view_page_golden, a_page_of_graphs_and_texts)
{
    views_test::test_host main;
    framework::Treport_window workbook;
    framework::report_window = &workbook;

    auto made = std::make_unique<layers::TSpectrum_simulation>(&main.spectra);
    layers::TSpectrum_simulation& spectrum = *made;
    spectrum.set_caption("Reflectance");
    spectrum.set_range(200, framework::spectral_units::nanometre, 400, 1000);
    // The values stay between 0.1 and 0.9, inside the y axis from 0 to 1; i / 15.0 runs to about
    // 13.3, a little over two periods.
    for (int i = 0; i < 200; ++i)
        spectrum.y_values[std::size_t(i)] = float(0.5 + 0.4 * std::sin(i / 15.0));
    spectrum.plotpara.x.minimum = 400;
    spectrum.plotpara.x.maximum = 1000;
    spectrum.plotpara.x.ticks = 100;
    spectrum.plotpara.y.minimum = 0;
    spectrum.plotpara.y.maximum = 1;
    spectrum.plotpara.y.ticks = 0.2f;
    // The move hands over ownership but leaves the object where it is, so the reference `spectrum`
    // stays valid for the field view below.
    main.spectra.items.push_back(std::move(made));

    platform::sheet& sheet = workbook.book().current();
    sheet.set_text(1, 1, "x");
    for (int c = 2; c <= 4; ++c)
        sheet.set_text(1, c, "Curve " + std::to_string(c - 1));
    for (int r = 2; r <= 21; ++r) {
        sheet.set_number(r, 1, r);
        // Curve c - 1 is that multiple of the root of r; the largest value, 3 * sqrt(21), is about
        // 13.75, just under the graph's y maximum of 14.
        for (int c = 2; c <= 4; ++c)
            sheet.set_number(r, c, (c - 1) * std::sqrt(double(r)));
    }
    sheet.select_range({1, 1, 21, 4});

    views::Tviews_list list(nullptr, &main);
    list.new_item({});
    list.grid->set_row(1);
    views::TView_list& page = *list.current_page();
    // The scales are pixels per page unit, 480 / 10000 and 360 / 10000: 5000 by 6000 units become
    // 240 by 216 pixels, and the workbook graph starts beside them at pixel 240.
    page.create_view_element("Field view", &spectrum, 0, 0, {0.048f, 0.036f});
    page.element(0)->width = 5000;
    page.element(0)->height = 6000;
    page.new_item("Workbook graph (columns)");
    auto& graph = static_cast<views::workbook_graph&>(*page.element(1));
    graph.left = 5000;
    graph.top = 0;
    graph.height = 6000;
    graph.plot_record.frame_mode = framework::frame_modes::frame;
    graph.plot_record.x.minimum = 0;
    graph.plot_record.x.maximum = 22;
    graph.plot_record.x.ticks = 4;
    graph.plot_record.y.minimum = 0;
    graph.plot_record.y.maximum = 14;
    graph.plot_record.y.ticks = 2;
    page.new_item("Text view");
    page.element(2)->name = "Coating 17";
    page.element(2)->left = 300;
    page.element(2)->top = 6500;
    page.element(2)->height = 900;
    page.new_item("Label");
    page.element(3)->left = 300;
    page.element(3)->top = 8000;
    page.element(3)->height = 700;
    list.set_label("Label 1", "d = 103.5 nm");
    ASSERT_EQ(graph.curves->item_count(), 3);

    const platform::size size{480, 360};
    list.set_scales(views::view_scales::of_picture(size.width, size.height));
    const QImage image = qt::render_image(size, [&](platform::canvas& c) {
                             // The ground is painted before the page, so places that no view
                             // covers are white in the picture.
                             c.fill_rect({0, 0, size.width, size.height}, platform::colors::white);
                             list.draw(c);
                         }).convertToFormat(QImage::Format_RGB32);
    framework::report_window = nullptr;

    const std::string reference = ZENTO_SOURCE_DIR "/tests/views/data/view_page_golden/page.png";
    const std::string actual = ZENTO_BINARY_DIR "/view_page.actual.png";
    qt_test::expect_like_reference(image, reference, actual);
}

} // namespace
