// The view element base: an element's rectangle in view units, its name, type name and grid-row
// colour, its record, the grid texts of the rectangle columns, the hit test, moving and resizing, and
// the operations through which a page draws, stores, edits and clicks its elements.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "framework/objects/generic_zento_object.h"
#include "framework/objects/list_object.h"
#include "platform/canvas.h"
#include "platform/config_stream.h"
#include "views/base/view_host.h"
#include "views/base/view_scales.h"

namespace views {

class generic_view : public framework::list_object
{
  public:
    explicit generic_view(std::string type_name);

    /// The factory key written in front of the element's record; fixed by each class.
    const std::string& type_name() const { return type_name_; }

    std::int32_t left = 1000;
    std::int32_t top = 1000;
    std::int32_t width = 2000;
    std::int32_t height = 2000;
    std::string name = "Dummy name";
    /// The main window, given by the page; nullptr when the page has none. Not owned, not stored.
    view_host* owner = nullptr;
    /// The background colour of the element's row in the page grid.
    std::uint32_t color = framework::button_face_color;

    // The operations of the page; "the base" does what the comments say.
    /// The view_element_record: name, top, left, width, height, the colour from 2.27 on.
    virtual void load_config(platform::config_stream& stream);
    virtual void store_config(platform::config_stream& stream);
    /// Column 1 the name, 2 to 5 the rectangle in percent; true when the element changed.
    virtual bool set_cell_text(int column, const std::string& text);
    virtual void edit() {}
    virtual void paste_action() {}
    virtual void export_action() {}
    virtual void draw(platform::canvas& canvas, const view_scales& scales) = 0;
    virtual void update_pointers() {}
    virtual void update_int_quant_pointers() {}
    /// Name, the rectangle in percent, an empty source and the type name.
    virtual std::string cell_name(int column);
    virtual void autoscale() {}
    /// Strictly inside the rectangle; nothing is hit while a scale is not positive.
    virtual bool hit_test(int x, int y, const view_scales& scales) const;
    virtual void shift_object(int x0, int y0, int x1, int y1, const view_scales& scales);
    /// Grows (down) or shrinks (up) by one percent per pixel of vertical drag, from the upper left.
    virtual void size_object(int x, int y0, int y1);
    virtual void object_click(int x, int y, const view_scales& scales) { (void)x, (void)y, (void)scales; }
    virtual void rescale(int a, int b, int c, int d) { (void)a, (void)b, (void)c, (void)d; }
    virtual std::string cursor_text(int x, int y, const view_scales& scales)
    {
        (void)x, (void)y, (void)scales;
        return {};
    }
    virtual void set_source(framework::list_object* object) { (void)object; }

    /// The rectangle in pixels of the output the scales belong to.
    platform::rect pixel_bounds(const view_scales& scales) const;

  private:
    std::string type_name_;
};

/// A grid entry of a rectangle column in view units: the decimal number (a point as separator, the
/// whole text a number) as a 32-bit float, times 100 in double, rounded halves to even. Nothing for a
/// text that is no number, or whose value is not finite or does not fit into int32.
std::optional<std::int32_t> percent_entry_to_units(const std::string& text);

/// View units as the grid shows them: percent in the shortest general form (1234 shows as 12.34).
std::string units_to_percent_text(std::int32_t units);

} // namespace views
