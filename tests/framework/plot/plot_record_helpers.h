// A plot record that draws a diagram in the middle of the page: box from (50, 35) to (250, 185) mm.
#pragma once
#include "framework/plot/plot_parameters.h"

namespace plot_test {

inline framework::plot_parameters sample_record()
{
    framework::plot_parameters p;
    p.title.set("Sample");
    p.title_height = 6;
    p.frame_mode = 1;
    p.line_mode = 1;
    p.grid_line_mode = 1;
    p.pen_data = 2;
    p.pen_frame = 1;
    p.pen_grid = 10;
    for (framework::axis_parameters* a : {&p.x, &p.y}) {
        a->decimals = 0;
        a->minimum = 0;
        a->maximum = 10;
        a->ticks = 0;
        a->factor = 1;
        a->height = 4;
    }
    p.x.offset = 50;
    p.x.length = 200;
    p.y.offset = 35;
    p.y.length = 150;
    p.x.text.set("x");
    p.y.text.set("y");
    return p;
}

} // namespace plot_test
