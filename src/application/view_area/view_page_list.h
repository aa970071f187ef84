// What the main window's picture area and its commands use of the list of view pages.
#pragma once
#include <string>

#include "application/view_area/picture_mouse.h"
#include "platform/canvas.h"

namespace application {

/// How modify_selected_field changes the selected graph.
enum class field_action : int { autoscale = 1, edit_parameters = 2, restore_parameters = 3 };

class view_page_list : public view_pointer_target
{
  public:
    /// The current page, 1-based (0: none).
    virtual int current_row() const = 0;
    virtual int page_count() const = 0;
    virtual void set_current_row(int row) = 0;
    virtual void select_first_field() = 0;
    /// Rescales the graph element of that name: scales 0..100 %, moves 0..100 (50 centred).
    virtual void rescale(const std::string& name, int x_scale, int x_move, int y_scale, int y_move) = 0;
    virtual void modify_selected_field(const std::string& name, field_action action) = 0;
    virtual void autoscale_fields() = 0;
    virtual void add_view_object(const std::string& type_name) = 0;
    virtual void edit_current_view() = 0;
    virtual void create_view_of_spectra() = 0;
    virtual void create_view_of_optical_constants() = 0;
    /// Draws the current page onto a canvas with these view scales (pixels per view unit).
    virtual void draw(platform::canvas& canvas, double scale_x, double scale_y) = 0;
};

} // namespace application
