#include "framework/objects/print_page.h"

#include <cmath>

#include "framework/plot/drawing_state.h"

namespace framework {

// The page, the repaint switch and the output are those of the one drawing state of the plot layer,
// so that printing, the printer setup and every diagram share them.

double page_width()
{
    return drawing().page_width;
}
double page_height()
{
    return drawing().page_height;
}

void set_page_size(double width_mm, double height_mm)
{
    drawing().page_width = static_cast<float>(width_mm);
    drawing().page_height = static_cast<float>(height_mm);
}

namespace {
/// Whether a length would be kept as `stored`: it lies within half the float's step of it.
bool keeps_as(double mm, float stored)
{
    const double step = static_cast<double>(std::nextafter(stored, HUGE_VALF)) - stored;
    return std::abs(mm - static_cast<double>(stored)) <= step / 2;
}
} // namespace

bool page_has_size(double width_mm, double height_mm)
{
    return keeps_as(width_mm, drawing().page_width) && keeps_as(height_mm, drawing().page_height);
}

bool printer_takes_page(platform::printer& printer)
{
    const double w = printer.paper_width_mm(), h = printer.paper_height_mm();
    if (page_has_size(w, h)) return true;
    if (!page_has_size(h, w)) return false;
    printer.set_landscape(drawing().page_width > drawing().page_height);
    return page_has_size(printer.paper_width_mm(), printer.paper_height_mm());
}

int full_repaint()
{
    return drawing().full_repaint;
}
void set_full_repaint(int value)
{
    drawing().full_repaint = static_cast<std::uint8_t>(value);
}

const drawing_output& current_output()
{
    static drawing_output output;
    const drawing_state& s = drawing();
    output = {s.drawing_dc, s.device_left, s.device_top, s.device_width, s.device_height};
    return output;
}
void set_current_output(const drawing_output& output)
{
    set_drawing_device(output.canvas, output.canvas, output.device_left, output.device_top,
                       output.device_width, output.device_height);
}

} // namespace framework
