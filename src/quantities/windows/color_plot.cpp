// The chromaticity plot.
#include "quantities/windows/color_plot.h"

#include "quantities/tables/color_factors.h"

namespace quantities {

namespace {

// Both axes share range and length, so a step in x is as long on the page as the same step in y. A
// value v lies at offset + v / 0.9 * 150 mm: x = 0.3 falls at 70 + 50 = 120 mm.
void set_chromaticity_axis(framework::axis_parameters& a, const char* text, float offset)
{
    a.text.set(text);
    a.unit.set("");
    a.minimum = 0;
    a.maximum = 0.9f;
    a.ticks = 0.2f;
    a.decimals = 1;
    a.offset = offset;
    a.length = 150;
}

} // namespace

Tcolor_plot::Tcolor_plot(platform::form* owner) : framework::Tgeneric_xy_field(owner)
{
    name = "color_plot";
    set_caption("Color plot");

    // The point count is set before the loop writes by index into the table's columns.
    change_no_points(spectral_locus_points);
    for (int i = 0; i < spectral_locus_points; ++i) {
        table.x_values()[std::size_t(i)] = spectral_locus_x[i];
        table.y_values()[std::size_t(i)] = spectral_locus_y[i];
    }

    illu_choice = &toolbar->add<platform::combo_box>("illu_choice");
    illu_choice->style = platform::combo_style::drop_down_list;
    illu_choice->set_bounds(262, 4, 64, 21);
    illu_choice->set_items({"A", "D65", "C"});
    // Matches the initial 1 of illuminant_, so box and stored index agree before the first change.
    illu_choice->set_item_index(1);
    illu_choice->hint = "Illuminant of the white point";
    illu_choice->on_change = [this] { illuminant_.store(illu_choice->item_index()); };
    angle_choice = &toolbar->add<platform::combo_box>("angle_choice");
    angle_choice->style = platform::combo_style::drop_down_list;
    angle_choice->set_bounds(332, 4, 64, 21);
    angle_choice->set_items({"2°", "10°"});
    angle_choice->set_item_index(0);
    angle_choice->set_visible(false);

    plotpara.title.set("");
    plotpara.line_mode = 3;
    set_chromaticity_axis(plotpara.x, "x", 70);
    set_chromaticity_axis(plotpara.y, "y", 35);
    // Copied last, so that the backup holds the chromaticity axes and line mode set above.
    plotpara_backup = plotpara;
}

// The base class draws first, so that the marks lie on top of the locus instead of under it.
void Tcolor_plot::do_plot()
{
    framework::Tgeneric_xy_field::do_plot();
    sample_mark.draw();
    white_point_mark.draw();
}

} // namespace quantities
