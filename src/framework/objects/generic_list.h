// The list window: an ordered list of owned items shown in a grid, one row per item, with creation by
// type name, editing, renaming, colours, moving, deletion under the deletion protocol, the list's
// section of the configuration stream and its report.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/objects/generic_zento_object.h"
#include "framework/objects/list_item_factory.h"
#include "platform/choice_controls.h"
#include "platform/draw_grid.h"

namespace framework {

/// A request a list answers for the main window: whether it knew the name, whether the answer failed
/// (its messages are shown then, and nobody else is to be asked), and the value of a good answer.
struct evaluation_result
{
    bool found = false;
    bool failed = false;
    float value = 0.0f;
    /// Found and answered with a value.
    bool answered() const { return found && !failed; }
};

class Tgeneric_list : public Tgeneric_zento_object
{
  public:
    explicit Tgeneric_list(platform::form* owner = nullptr);
    ~Tgeneric_list() override;

    /// The owned items; grid row r (r >= 1) shows item r - 1.
    std::vector<std::unique_ptr<list_object>> items;
    platform::draw_grid* grid = nullptr;
    platform::combo_box* Type_selection = nullptr;

    // Grid texts and colours.
    virtual std::string column_name(int column);
    virtual std::string row_name(int row);
    virtual std::string cell_name(int row, int column);
    virtual std::uint32_t cell_color(int row, int column);

    // Items.
    /// Creates an item of the type name from factory(): inserted before the selected item, or appended
    /// when no item row is selected. An unknown name shows the warning and creates nothing.
    virtual void new_item(const std::string& type_name);
    virtual void edit_item();
    virtual void delete_item();
    virtual void delete_item_no_question();
    /// Releases every item and shrinks the grid (never below 2 rows); the item list ends empty.
    virtual void clear();
    virtual void gridSetEditText(int column, int row, const std::string& text);
    /// Reads one list_item_record; an unknown type name ends the load with a stream_error.
    virtual void load_action(int index, platform::config_stream& stream);
    virtual void store_action(int index, platform::config_stream& stream);
    virtual bool object_exists(const std::string& name);
    /// Answers a request addressed to an item by name; `value` is the caller's value, which comes back
    /// unchanged where nothing is answered.
    virtual evaluation_result evaluate_string(const std::string& name, const std::string& request, float value);
    virtual void save_color(std::uint32_t colour, int row);

    /// The type names and constructors this list creates from.
    virtual const list_item_factory& factory() const { return base_list_factory(); }

    // Overrides of the base window.
    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;
    bool delete_ok(const list_object* object) override;
    void write_report(Treport_window& window, std::uint8_t mode) override;
    void update_lists() override;
    void dopaint() override;

    // Event handlers.
    void NewClick();
    void EditClick();
    void DeleteClick();
    void UpClick();
    void DownClick();
    void ColorClick();
    void gridDrawCell(platform::canvas& canvas, int column, int row, const platform::rect& r, unsigned state);
    void gridMouseDown(platform::mouse_button button, int x, int y);

    /// The selected grid row.
    int selected_row() const { return grid->row(); }
    int item_count() const { return static_cast<int>(items.size()); }
    /// The item shown in grid row `row` when that row holds one, else nullptr.
    list_object* item_at_row(int row) const;
    /// The same when the item is an object window.
    Tgeneric_zento_object* window_at_row(int row) const;

    platform::panel* button_bar = nullptr;
    platform::menu_item* NewItem1 = nullptr;
    platform::menu_item* EditItem1 = nullptr;
    platform::menu_item* DeleteItem1 = nullptr;
    platform::menu_item* Color1 = nullptr;

  protected:
    /// Takes an item out of the list at `index` and releases it (windows once pending messages ran).
    void release_item(std::size_t index);

  private:
    void build_list_window();
    void remove_one_row();
};

/// The text of the warning for a type name that no factory knows.
std::string object_not_created_warning(std::string_view type_name);

} // namespace framework
