// The list window "Views": every view page of the configuration, the current page (the selected row)
// to which the main window's drawing and mouse actions go, and the pages built from the spectra or the
// materials.
#pragma once
#include <string>

#include "application/main_window/main_window_parts.h"
#include "framework/objects/generic_list.h"
#include "views/base/view_host.h"
#include "views/base/view_scales.h"
#include "views/pages/view_page.h"

namespace views {

class Tviews_list : public framework::Tgeneric_list, public application::view_list_part
{
  public:
    explicit Tviews_list(platform::form* owner = nullptr, view_host* host = nullptr);

    /// The main window the pages and their elements reach; nullptr when the list has none.
    view_host* host = nullptr;

    /// The scales of the output of the next drawing or mouse action, handed in by the main window.
    void set_scales(const view_scales& scales) { scales_ = scales; }
    void set_view_scales(double x, double y) override
    {
        scales_ = {static_cast<float>(x), static_cast<float>(y)};
    }
    const view_scales& scales() const { return scales_; }

    TView_list* page(int index) const;
    /// The page of the selected row, or nullptr.
    TView_list* current_page() const;

    /// A new page (the type name is ignored), before the selected row or at the end.
    void new_item(const std::string& type_name) override;
    void edit_item() override;
    void edit_current_view() override { edit_item(); }
    /// The current page goes when the deletion protocol allows it.
    void delete_item() override;
    bool delete_ok(const framework::list_object* object) override;
    void load_config(platform::config_stream& stream) override;
    bool object_exists(const std::string& name) override;

    // Forwarded to the current page, with the scales last handed in.
    void draw(platform::canvas& canvas) override;
    void edit_object_at(int x, int y) override;
    void paste_object_at(int x, int y) override;
    void shift_object(int x0, int y0, int x1, int y1) override;
    void size_object(int x, int y0, int y1) override;
    /// While a fit runs the element's click happens, but nothing is recalculated; the refusal is shown
    /// once per fit.
    void object_click(int x, int y) override;
    void cursor(int x, int y) override;
    void create_view_element(const std::string& type_name, framework::list_object* source, int x,
                             int y) override;
    void rescale(const std::string& name, int a, int b, int c, int d) override;
    void modify_selected_field(const std::string& name, int action) override;
    void select_first_field() override;
    void set_label(const std::string& name, const std::string& text);
    void paste(const std::string& name);
    void autoscale_fields() override;
    void add_view_object(const std::string& type_name) override;

    // To every page.
    void update_pointers() override;
    void update_int_quant_pointers();

    /// The caption of the current page; empty without one.
    std::string current_view() const override;
    /// The last page of that caption becomes current; none: the selection stays.
    void select_view(const std::string& name) override;

    // The list of views as the main window's part.
    framework::Tgeneric_list& window() override { return *this; }
    void objects_deleted(std::span<const framework::list_object* const> objects) override;
    std::int32_t page_count() const override { return item_count(); }
    std::int32_t current_row() const override { return selected_row(); }
    void set_current_row(std::int32_t row) override { grid->set_row(row); }
    application::view_page_part* find_page(const std::string& caption) override;
    application::view_page_part* append_page(const std::string& caption) override;
    void create_view_of_spectra() override { Createviewofspectra1Click(); }
    void create_view_of_optical_constants() override { Createviewofopticalconstants1Click(); }

    /// A first page "Spectrum view" with one field view per simulated spectrum in a grid of graphs.
    void Createviewofspectra1Click();
    /// The same for the materials that are not the vacuum: "Optical constant view".
    void Createviewofopticalconstants1Click();

    platform::menu_item* Actions1 = nullptr;
    platform::menu_item* Createviewofspectra1 = nullptr;
    platform::menu_item* Createviewofopticalconstants1 = nullptr;

  private:
    void create_view_of(std::int32_t which, const std::string& caption, const std::string& background);
    view_scales scales_;
    /// Whether the refusal of a click was shown during the running fit.
    bool refusal_shown_ = false;
};

/// The rows and columns of the grid of graphs of n objects: rows round(sqrt(n 5/7)), columns the
/// fewest that hold n.
struct graph_grid
{
    int rows = 0;
    int columns = 0;
};
graph_grid graph_grid_of(int n);

} // namespace views
