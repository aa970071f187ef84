// Every output sets the view scales from its own size (pixels per 1/10000 of the page) and points the
// drawing layer at its canvas for the time of the drawing.
#include "application/view_area/picture_output.h"

#include <algorithm>

#include "application/main_window/view_scales.h"
#include "framework/objects/print_page.h"
#include "framework/plot/drawing_state.h"
#include "platform/clipboard.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/print_dialogs.h"
#include "platform/printer.h"
#include "platform/wmf_canvas.h"

namespace application {

namespace {
bool has_page(const view_list_part& views)
{
    return views.page_count() > 0;
}

void draw_on(view_list_part& views, platform::canvas& c, platform::size pixels, double scale_x,
             double scale_y)
{
    framework::scoped_drawing_device keep;
    framework::set_drawing_device(&c, &c, 0, 0, pixels.width, pixels.height);
    framework::scoped_output output({&c, 0, 0, pixels.width, pixels.height});
    // The scales go back afterwards: the mouse on the picture maps its pixels with them.
    const double saved_x = view_scale_x;
    const double saved_y = view_scale_y;
    view_scale_x = scale_x;
    view_scale_y = scale_y;
    try {
        views.draw(c);
    } catch (...) {
        view_scale_x = saved_x;
        view_scale_y = saved_y;
        throw;
    }
    view_scale_x = saved_x;
    view_scale_y = saved_y;
}

std::vector<std::uint8_t> render(view_list_part& views, platform::size pixels, platform::image_format format,
                                 double scale_x, double scale_y)
{
    return platform::render_image(pixels, format, [&](platform::canvas& c) {
        c.fill_rect({0, 0, pixels.width, pixels.height}, platform::colors::white);
        draw_on(views, c, pixels, scale_x, scale_y);
    });
}

void write_metafile(view_list_part& views, platform::size pixels, const std::string& path)
{
    platform::wmf_canvas wmf(pixels);
    draw_on(views, wmf, pixels, pixels.width * 1e-4, pixels.height * 1e-4);
    wmf.save(path);
}
} // namespace

void print_view_page(view_list_part& views, const std::string& title)
{
    if (!has_page(views)) {
        platform::message_box("No view defined yet - nothing to print!");
        return;
    }
    platform::print_dialog dialog;
    if (!dialog.execute()) return;
    auto& printer = platform::current_printer();
    if (!framework::printer_takes_page(printer)) {
        platform::message_box(
            "Printer paper dimensions different from ZENTO paper dimensions! Do printer setup!");
        return;
    }
    printer.begin_doc(title);
    try {
        const platform::size page = printer.page_size();
        draw_on(views, printer.canvas(), page, page.width * 1e-4, page.height * 1e-4);
    } catch (...) {
        printer.abort_doc();
        throw;
    }
    printer.end_doc();
}

void copy_view_to_clipboard(view_list_part& views)
{
    if (!has_page(views)) return;
    platform::hourglass busy;
    // The vector picture has the full 10000 x 6000 units; its bitmap rendering a fifth of that, which
    // is plenty for a pasted preview and keeps the image within a few megabytes.
    platform::clipboard_picture picture;
    const auto svg = render(views, {10000, 6000}, platform::image_format::svg, 1.0, 0.6);
    picture.svg.assign(svg.begin(), svg.end());
    picture.png = render(views, {2000, 1200}, platform::image_format::png, 0.2, 0.12);
    platform::clipboard_set_picture(picture);
}

void copy_view_bitmap(view_list_part& views, platform::size visible)
{
    if (!has_page(views) || visible.width <= 0 || visible.height <= 0) return;
    platform::hourglass busy;
    platform::clipboard_picture picture;
    picture.png =
        render(views, visible, platform::image_format::png, visible.width * 1e-4, visible.height * 1e-4);
    platform::clipboard_set_picture(picture);
}

void write_view_metafiles(view_list_part& views, platform::size visible, const std::string& folder)
{
    if (!has_page(views)) return;
    platform::hourglass busy;
    const platform::size small{std::max(visible.width, 1), std::max(visible.height, 1)};
    write_metafile(views, small, platform::join_path(folder, "klein.emf"));
    write_metafile(views, {small.width * 10, small.height * 10}, platform::join_path(folder, "gross.emf"));
}

} // namespace application
