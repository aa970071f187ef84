// One view (presentation page): its elements in drawing order, their creation by type name, the mouse
// actions of the main window dispatched to the topmost element under the pointer, lookups by name,
// the page grid, drops of model objects on it and the view-item files (*.vwi).
#pragma once
#include <cstdint>
#include <string>

#include "application/main_window/main_window_parts.h"
#include "framework/objects/generic_list.h"
#include "layers/distributions/field_view_page.h"
#include "views/base/generic_view.h"
#include "views/base/view_host.h"
#include "views/base/view_scales.h"

namespace views {

/// The separator lines of the type selector: they create nothing.
inline constexpr const char* type_separator = "--------------------";
inline constexpr const char* newer_file_message =
    "Error: Object version in file younger than program version!";

/// The warning for a type name that no element class carries.
std::string element_not_created_warning(const std::string& type_name);

class TView_list : public framework::Tgeneric_list,
                   public layers::field_view_page,
                   public application::view_page_part
{
  public:
    explicit TView_list(platform::form* owner = nullptr);

    // What the parameter fluctuation does on a page of its own.
    std::string caption() const override { return form::caption(); }
    void clear_elements() override;
    /// A column graph over the whole picture with a copy of the plot record, titled.
    void add_workbook_columns_graph(const framework::plot_parameters& plot,
                                    const std::string& title) override;
    /// Field views let go of these objects.
    void objects_deleted(std::span<const framework::list_object* const> objects);

    /// The main window; every element created here gets it as owner. Not owned.
    view_host* main_window = nullptr;

    /// The element at a 0-based position, or nullptr.
    generic_view* element(int index) const;

    /// Creates the element of the type name with its class defaults and appends it (on top), as for
    /// reading its record: without a default picture.
    void new_item(const std::string& type_name) override;
    /// new_item for an element the user places: it also takes its default picture from the program's
    /// "pictures" folder (a missing file is told). The new element, or nullptr when none was made.
    generic_view* place_new_element(const std::string& type_name);
    /// The topmost element that the point hits, or nullptr.
    generic_view* element_at(int x, int y, const view_scales& scales) const;

    // The operations of the list of views on this page.
    void draw(platform::canvas& canvas, const view_scales& scales);
    void edit_object_at(int x, int y, const view_scales& scales);
    void paste_object_at(int x, int y, const view_scales& scales);
    void shift_object(int x0, int y0, int x1, int y1, const view_scales& scales);
    void size_object(int x, int y0, int y1, const view_scales& scales);
    /// The hit element's click; the element hit, or nullptr (then nothing happened).
    generic_view* click_element(int x, int y, const view_scales& scales);
    /// The click and, when an element was hit and the page has a main window, the recalculation.
    void object_click(int x, int y, const view_scales& scales);
    /// The cursor read-out of a field view that is topmost under the point; else an empty label.
    void cursor(int x, int y, const view_scales& scales);
    void set_label(const std::string& name, const std::string& text);
    void paste(const std::string& name);
    void rescale(const std::string& name, int a, int b, int c, int d);
    void modify_selected_field(const std::string& name, int action);
    void select_first_field();
    void add_object(const std::string& type_name);
    void create_view_element(const std::string& type_name, framework::list_object* source, int x, int y,
                             const view_scales& scales);
    void update_pointers();
    void update_int_quant_pointers();
    void autoscale_fields();

    // The list window's operations on the element of the selected row.
    void paste_action();
    void export_action();
    void edit_item() override;
    /// Removes the selected row's element when the deletion protocol allows it; no message otherwise.
    void delete_item() override;

    // Grid texts.
    std::string column_name(int column) override;
    std::string cell_name(int row, int column) override;
    std::uint32_t cell_color(int row, int column) override;
    void save_color(std::uint32_t colour, int row) override;
    void gridSetEditText(int column, int row, const std::string& text) override;

    // The element records inside the page's list_record.
    void load_action(int index, platform::config_stream& stream) override;
    void store_action(int index, platform::config_stream& stream) override;
    bool delete_ok(const framework::list_object* object) override;

    /// Appends the elements of a view-items file; they are bound to the model at once. A file of a
    /// newer version shows the message and imports nothing; a damaged file keeps the elements read
    /// before the damage and throws stream_error.
    void import_items(const std::string& path);
    /// Writes every element into a view-items file (through a temporary file).
    void export_items(const std::string& path) const;

    // Menu handlers.
    void Importitems1Click();
    void Exportitems1Click();

    // What the distribution list needs of a page it drops on.
    std::int32_t row_at(int x, int y) const override;
    std::int32_t element_count() const override { return item_count(); }
    bool is_field_view(std::int32_t row) const override;
    void set_field_view_source(std::int32_t row, layers::TElectric_field_distribution& source) override;
    void repaint_grid() override;

    platform::open_dialog ImportDialog;
    platform::save_dialog ExportDialog;
    platform::menu_item* Exportitems1 = nullptr;
    platform::menu_item* Importitems1 = nullptr;
    platform::menu_item* Paste1 = nullptr;
    platform::menu_item* Export1 = nullptr;

  private:
    void build_page_window();
    /// A list row dropped on the page grid.
    void grid_drop(const platform::drop_info& drop);
    /// Reads one element (type name and record) and appends it; an element whose record fails is
    /// removed before the error goes on.
    generic_view& read_element(platform::config_stream& stream);
    /// The grid shows one row per element (at least two rows in all).
    void fit_grid_rows();
};

} // namespace views
