// A list of view pages for the picture-area tests: it writes every call down as a text and draws a
// rectangle of the page scaled by the view scales it gets.
#pragma once
#include <string>
#include <vector>

#include "application/view_area/view_page_list.h"

namespace zento_test {

class view_list_double : public application::view_page_list
{
  public:
    int pages = 1;
    int row = 1;
    std::vector<std::string> calls;

    bool has_page() const override { return pages > 0; }
    void edit_object_at(int x, int y) override { log("edit", {x, y}); }
    void paste_object_at(int x, int y) override { log("paste", {x, y}); }
    void shift_object(int x0, int y0, int x1, int y1) override { log("shift", {x0, y0, x1, y1}); }
    void size_object(int x0, int y0, int y1) override { log("size", {x0, y0, y1}); }
    void object_click(int x, int y) override { log("click", {x, y}); }
    void cursor(int x, int y) override { log("cursor", {x, y}); }

    int current_row() const override { return row; }
    int page_count() const override { return pages; }
    void set_current_row(int r) override
    {
        row = r;
        log("row", {r});
    }
    void select_first_field() override { log("select_first_field", {}); }
    void rescale(const std::string& name, int xs, int xm, int ys, int ym) override
    {
        log("rescale " + name, {xs, xm, ys, ym});
    }
    void modify_selected_field(const std::string& name, application::field_action action) override
    {
        log("modify " + name, {static_cast<int>(action)});
    }
    void autoscale_fields() override { log("autoscale_fields", {}); }
    void add_view_object(const std::string& type_name) override { log("add " + type_name, {}); }
    void edit_current_view() override { log("edit_current_view", {}); }
    void create_view_of_spectra() override { log("create spectra view", {}); }
    void create_view_of_optical_constants() override { log("create optical constants view", {}); }
    /// Draws the whole page (10000 x 10000 view units) as one rectangle.
    void draw(platform::canvas& canvas, double scale_x, double scale_y) override
    {
        log("draw", {static_cast<int>(scale_x * 1e4 + 0.5), static_cast<int>(scale_y * 1e4 + 0.5)});
        canvas.rectangle({0, 0, static_cast<int>(scale_x * 1e4), static_cast<int>(scale_y * 1e4)});
    }

    void log(std::string what, std::vector<int> values)
    {
        for (std::size_t i = 0; i < values.size(); ++i)
            what += (i ? "," : " ") + std::to_string(values[i]);
        calls.push_back(what);
    }
};

} // namespace zento_test
