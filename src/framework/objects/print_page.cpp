#include "framework/objects/print_page.h"

namespace framework {

namespace {
struct page_state
{
    double width = 297.0;
    double height = 210.0;
    int repaint = 0;
    drawing_output output;
};

page_state& state()
{
    static page_state s;
    return s;
}
} // namespace

double page_width()
{
    return state().width;
}
double page_height()
{
    return state().height;
}

void set_page_size(double width_mm, double height_mm)
{
    state().width = width_mm;
    state().height = height_mm;
}

int full_repaint()
{
    return state().repaint;
}
void set_full_repaint(int value)
{
    state().repaint = value;
}

const drawing_output& current_output()
{
    return state().output;
}
void set_current_output(const drawing_output& output)
{
    state().output = output;
}

} // namespace framework
