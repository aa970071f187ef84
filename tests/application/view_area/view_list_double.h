// A list of view pages for the picture-area tests: it writes every call down as a text and draws a
// rectangle of the page scaled by the view scales in force.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "application/main_window/main_window_parts.h"
#include "application/main_window/view_scales.h"

namespace zento_test {

// Replaces the real page list. Pages exist only as a count and a row that tests set directly, and
// the public call list is shared with the fixtures' hooks, which add their own entries to it.
class view_list_double : public application::view_list_part
{
  public:
    int pages = 1;
    int row = 1;
    std::vector<std::string> calls;
    /// What a click on an element does besides being written down (an action button leaves its name).
    std::function<void()> on_object_click;

    framework::Tgeneric_list& window() override { return list_window; }
    std::int32_t page_count() const override { return pages; }
    std::int32_t current_row() const override { return row; }
    // Takes the row over without a range check, so a test sees exactly what the caller asked for,
    // even a row beyond the page count.
    void set_current_row(std::int32_t r) override
    {
        row = r;
        log("row", {r});
    }
    // Mirrors an empty list: with no pages there is no name, whatever the row says.
    std::string current_view() const override { return pages > 0 ? "Page " + std::to_string(row) : ""; }
    // Only written down; the current row does not follow the name.
    void select_view(const std::string& name) override { log("select_view " + name, {}); }
    // Null whatever the page count is: the double has no page objects to hand out.
    application::view_page_part* find_page(const std::string&) override { return nullptr; }
    application::view_page_part* append_page(const std::string&) override { return nullptr; }
    void update_pointers() override {}
    void select_first_field() override { log("select_first_field", {}); }
    void create_view_of_spectra() override { log("create spectra view", {}); }
    void create_view_of_optical_constants() override { log("create optical constants view", {}); }
    /// Draws the whole page (10000 x 10000 view units) as one rectangle.
    void draw(platform::canvas& canvas) override
    {
        // The scales are globals read at the moment of drawing, so the caller has to set them for
        // its target beforehand.
        const double sx = application::view_scale_x, sy = application::view_scale_y;
        // Half a unit is added before the cast, which cuts off decimals: a scale of 0.04 that
        // comes out as 399.9999 is logged as 400.
        log("draw", {static_cast<int>(sx * 1e4 + 0.5), static_cast<int>(sy * 1e4 + 0.5)});
        canvas.rectangle({0, 0, static_cast<int>(sx * 1e4), static_cast<int>(sy * 1e4)});
    }
    void create_view_element(const std::string& type_name, framework::list_object*, int x, int y) override
    {
        log("create " + type_name, {x, y});
    }
    void edit_object_at(int x, int y) override { log("edit", {x, y}); }
    void paste_object_at(int x, int y) override { log("paste", {x, y}); }
    void shift_object(int x0, int y0, int x1, int y1) override { log("shift", {x0, y0, x1, y1}); }
    void size_object(int x0, int y0, int y1) override { log("size", {x0, y0, y1}); }
    void object_click(int x, int y) override
    {
        log("click", {x, y});
        // Runs after the click is logged, so whatever the callback records follows it. An empty
        // function is skipped, since calling it would throw.
        if (on_object_click) on_object_click();
    }
    void cursor(int x, int y) override { log("cursor", {x, y}); }
    void rescale(const std::string& name, int xs, int xm, int ys, int ym) override
    {
        log("rescale " + name, {xs, xm, ys, ym});
    }
    void modify_selected_field(const std::string& name, int action) override
    {
        log("modify " + name, {action});
    }
    void autoscale_fields() override { log("autoscale_fields", {}); }
    void add_view_object(const std::string& type_name) override { log("add " + type_name, {}); }
    void edit_current_view() override { log("edit_current_view", {}); }

    // Builds the text that the tests compare: a space before the first value and commas between
    // the rest, as in "shift 100,100,115,95". Without values the name stands alone. The name is
    // taken by value because it is extended here.
    void log(std::string what, std::vector<int> values)
    {
        for (std::size_t i = 0; i < values.size(); ++i)
            what += (i ? "," : " ") + std::to_string(values[i]);
        calls.push_back(what);
    }

    // Holds no pages; it is there so that window() has an object to refer to.
    framework::Tgeneric_list list_window;
};

} // namespace zento_test
