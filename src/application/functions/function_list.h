// The list window "Optical functions" of user functions: their current values, grid editing, the
// configuration record and the export of texts and values into workbook columns.
#pragma once
#include <cstdint>
#include <string>

#include "application/functions/user_function.h"
#include "application/main_window/main_window_parts.h"
#include "framework/objects/generic_list.h"
#include "framework/workbook/report_window.h"

namespace application {

inline constexpr const char* function_list_caption = "Optical functions";
inline constexpr const char* function_list_type_name = "Function list";

class Tfunction_list : public framework::Tgeneric_list, public function_list_part
{
  public:
    explicit Tfunction_list(platform::form* owner = nullptr);

    // New virtual operations.
    /// Appends a function with value 0, decimals 2 and the text "---".
    virtual void new_user_function();

    /// A new function with this request (what the drops of other windows add), then evaluated.
    void new_function(const std::string& text) override;
    /// Every function's value from the owning main window's `function_evaluation`; 0 where it fails.
    void evaluate_functions() override;
    /// Evaluates, then writes the values as numbers from (row, column) downwards into the sheet; the
    /// cell (row, column) is selected in the end.
    void export_to_workbook_vertical(framework::Treport_window& window, const std::string& sheet, int column,
                                     int row);
    /// The same with the texts, without evaluating.
    void export_functions_to_workbook_vertical(framework::Treport_window& window, const std::string& sheet,
                                               int column, int row);

    /// Function i (1-based), or nullptr.
    user_function* function(int i) const;

    // Overrides.
    framework::Tgeneric_list& window() override { return *this; }
    void write_to_workbook(framework::Treport_window& window, const std::string& sheet, int column, int row) override
    {
        export_functions_to_workbook_vertical(window, sheet, 1, row);
        export_to_workbook_vertical(window, sheet, column, row);
    }
    std::string column_name(int column) override;
    std::string cell_name(int row, int column) override;
    std::uint32_t cell_color(int row, int column) override;
    void new_item(const std::string& type_name) override;
    void edit_item() override {}
    void delete_item() override;
    void gridSetEditText(int column, int row, const std::string& text) override;
    void load_action(int index, platform::config_stream& stream) override;
    void store_action(int index, platform::config_stream& stream) override;
    void save_color(std::uint32_t colour, int row) override;

  private:
    enum class export_what { values, texts };
    void export_vertical(framework::Treport_window& window, const std::string& sheet, int column, int row,
                         export_what what);
};

/// The main window's list of user functions.
std::unique_ptr<function_list_part> make_function_list(TZENTO_98_main& main);

} // namespace application
