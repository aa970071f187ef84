// The outputs of a field's diagram besides its window: an image control, the two metafiles and the
// clipboard picture.
#include <cmath>

#include "framework/objects/print_page.h"
#include "framework/plot/drawing_state.h"
#include "framework/plot/generic_field.h"
#include "platform/clipboard.h"
#include "platform/desktop.h"
#include "platform/host.h"
#include "platform/wmf_canvas.h"

namespace framework {

namespace {

// The ratio is 1.5 against about 1.41 for the initial page. As x and y are scaled separately, the
// diagram fills the whole extent and is slightly stretched in width.
constexpr platform::size simple_metafile_extent{3000, 2000};
constexpr std::uint16_t mils_per_inch = 1000;
// The clipboard's PNG is drawn at this resolution; its SVG has the same size in pixels.
constexpr double clipboard_dpi = 150;

/// Draws a field's diagram into a metafile: anisotropic mapping of the window extent onto the page,
/// text measured on the window.
void draw_metafile(Tgeneric_field& field, platform::wmf_canvas& wmf, platform::size extent)
{
    // Declared before the window canvas and so destroyed after it: the canvas goes first, then the
    // old device replaces the stale pointers without using them.
    scoped_drawing_device keep;
    const std::unique_ptr<platform::canvas> window = platform::current_host().screen_canvas(&field);
    set_drawing_device(&wmf, window.get(), 0, 0, extent.width, extent.height);
    wmf.set_map_mode(platform::wmf_canvas::mm_anisotropic);
    // Has to follow set_drawing_device, which forgot the current pen; otherwise a pen 0 selected
    // earlier would make this call do nothing and the metafile would lack it.
    select_pen(0);
    wmf.set_window_org(0, 0);
    wmf.set_window_ext(extent.width, extent.height);
    // Calls do_plot directly, without print_the_paper, so neither grey surround nor shadow ends up
    // in the metafile.
    field.do_plot();
}

} // namespace

platform::size Tgeneric_field::page_in_mils()
{
    const drawing_state& s = drawing();
    return {static_cast<int>(std::lround(s.page_width / 25.4 * mils_per_inch)),
            static_cast<int>(std::lround(s.page_height / 25.4 * mils_per_inch))};
}

void Tgeneric_field::plot_on_image(platform::image& image)
{
    image.clear_picture();
    image.stretch = true;
    platform::display_list& picture = image.picture();
    const platform::size area = picture.device_size();
    scoped_drawing_device keep;
    // The picture serves as its own measuring context, and the page is stretched over its full
    // area whatever the proportions.
    set_drawing_device(&picture, &picture, 0, 0, area.width, area.height);
    set_full_repaint(10);
    const platform::color face = platform::system_color_value(platform::system_color::button_face);
    // The background's brush and pen are set directly on the picture, past the pen cache. That
    // cache was just cleared, so the first valid select_pen in do_plot still takes effect.
    picture.set_brush({platform::brush_style::solid, face});
    picture.set_pen({platform::pen_style::solid, 1, face});
    picture.fill_rect({0, 0, area.width, area.height}, face);
    if (area.width > 0 && area.height > 0) do_plot();
    image.invalidate();
}

void Tgeneric_field::write_simple_metafile(const std::string& path)
{
    platform::hourglass busy;
    platform::wmf_canvas wmf(simple_metafile_extent);
    draw_metafile(*this, wmf, simple_metafile_extent);
    wmf.save(path);
}

void Tgeneric_field::write_placeable_metafile(const std::string& path)
{
    platform::hourglass busy;
    // One device unit is one thousandth of an inch. Together with the units per inch passed to
    // save_placeable this keeps the true size: 11693 units are 11.693 inches, or 297 mm.
    const platform::size page = page_in_mils();
    platform::wmf_canvas wmf(page);
    draw_metafile(*this, wmf, page);
    // Header and metafile go into the file in one atomic write: no temporary parts are left behind.
    wmf.save_placeable(path, {0, 0, page.width, page.height}, mils_per_inch);
}

void Tgeneric_field::Metafilesimple1Click()
{
    // Cancelling leaves without writing. Both metafile commands use this one dialog object.
    if (!metafileSaveDialog.execute()) return;
    write_simple_metafile(metafileSaveDialog.file_name);
}

void Tgeneric_field::Metafileplaceable1Click()
{
    if (!metafileSaveDialog.execute()) return;
    write_placeable_metafile(metafileSaveDialog.file_name);
}

std::vector<std::uint8_t> Tgeneric_field::render_page(platform::size pixels, platform::image_format format)
{
    // The page is stretched over the given pixels, so the caller has to pass a size in the page's
    // proportions to avoid distortion.
    return platform::render_image(pixels, format, [&](platform::canvas& c) {
        scoped_drawing_device keep;
        set_drawing_device(&c, &c, 0, 0, pixels.width, pixels.height);
        // scoped_drawing_device does not cover the repaint flag, so it is kept here and put back
        // after drawing; otherwise an export would change what the windows still have to repaint.
        const std::uint8_t repaint = drawing().full_repaint;
        set_full_repaint(10);
        c.fill_rect({0, 0, pixels.width, pixels.height}, platform::colors::white);
        do_plot();
        set_full_repaint(repaint);
    });
}

void Tgeneric_field::toclipboard1Click()
{
    platform::hourglass busy;
    const drawing_state& s = drawing();
    // For the initial page, 297 / 25.4 * 150 gives 1754 and 210 / 25.4 * 150 gives 1240 pixels,
    // which keeps the page's proportions.
    const platform::size pixels{static_cast<int>(std::lround(s.page_width / 25.4 * clipboard_dpi)),
                                static_cast<int>(std::lround(s.page_height / 25.4 * clipboard_dpi))};
    platform::clipboard_picture picture;
    // The diagram is drawn twice, once per format, and both pictures go to the clipboard in a
    // single call.
    const auto svg = render_page(pixels, platform::image_format::svg);
    picture.svg.assign(svg.begin(), svg.end());
    picture.png = render_page(pixels, platform::image_format::png);
    platform::clipboard_set_picture(picture);
}

} // namespace framework
