// Graphs of a workbook range on a view page: the x values along one column (row) and one curve per
// further column (row), read afresh at every drawing and plotted with the graph's own plot record, with
// a legend when there are several curves.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/collector/collector_list.h"
#include "framework/plot/plot_2d.h"
#include "framework/plot/plot_parameters.h"
#include "framework/workbook/report_window.h"
#include "views/base/generic_view.h"

namespace views {

inline constexpr const char* workbook_col_type = "Workbook graph (columns)";
inline constexpr const char* workbook_row_type = "Workbook graph (rows)";
inline constexpr const char* batch_control_col_type = "Batch control graph (columns)";
inline constexpr const char* batch_control_row_type = "Batch control graph (rows)";

/// What the column and the row graph share; `along` is the direction of the x values (rows for the
/// column graph), `line` the column (row) that holds them.
class workbook_graph : public generic_view
{
  public:
    ~workbook_graph() override;

    std::vector<float> x_values;
    std::vector<float> y_values;
    framework::plot_parameters plot_record;
    /// The range, 1-based: x in line `x_line` from `first` to `last`, the curves in the lines `first_y`
    /// to `last_y` over the same span. The classes name them by rows and columns.
    std::int32_t x_line = 1;
    std::int32_t first = 1;
    std::int32_t last = 5;
    std::int32_t first_y = 2;
    std::int32_t last_y = 2;
    std::string sheet_name = "Object info";
    bool multi_curve = false;
    bool header = false;
    /// The curves of a graph of several y lines; owned.
    std::unique_ptr<framework::Tcollector_list> curves;
    framework::legend_parameters legend;
    /// The workbook whose cells are read; set by the page's factory. Not owned.
    framework::Treport_window* workbook = nullptr;

    /// Takes the range from the selection of the workbook's current sheet (once, at creation).
    virtual void take_selection();

    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;
    /// The two range boxes, the plot-parameter dialog, and with several curves their list and the
    /// legend dialog.
    void edit() override;
    void draw(platform::canvas& canvas, const view_scales& scales) override;

  protected:
    workbook_graph(std::string type_name, std::string default_name, bool by_rows);

  private:
    /// The sheet cell at a position along the x line and across the lines.
    const platform::cell& cell(const platform::sheet& sheet, std::int32_t along, std::int32_t line) const;
    /// The text of that cell as the sheet shows it.
    std::string cell_text(const platform::sheet& sheet, std::int32_t along, std::int32_t line) const;
    /// Whether the range lies inside a sheet with its ends in order.
    bool range_usable() const;
    void read_values(const platform::sheet& sheet);
    void draw_curves();
    void draw_curve_legend();
    void write_range(platform::config_stream& stream) const;
    void read_range(platform::config_stream& stream);

    bool by_rows_;
    framework::plot_message_latch latch_;
    framework::plot_report pending_report_;
};

class workbook_col_view : public workbook_graph
{
  public:
    workbook_col_view() : workbook_col_view(workbook_col_type, "Workbook display") {}

    std::int32_t& x_column = x_line;
    std::int32_t& first_row = first;
    std::int32_t& last_row = last;
    std::int32_t& first_y_column = first_y;
    std::int32_t& last_y_column = last_y;

  protected:
    workbook_col_view(std::string type_name, std::string default_name);
};

class workbook_row_view : public workbook_graph
{
  public:
    workbook_row_view() : workbook_row_view(workbook_row_type, "Workbook display") {}

    std::int32_t& x_row = x_line;
    std::int32_t& first_column = first;
    std::int32_t& last_column = last;
    std::int32_t& first_y_row = first_y;
    std::int32_t& last_y_row = last_y;

  protected:
    workbook_row_view(std::string type_name, std::string default_name);
};

/// The column graph of the batch control's workbook.
class batch_control_col_view : public workbook_col_view
{
  public:
    batch_control_col_view() : workbook_col_view(batch_control_col_type, "Batch control display") {}
};

/// The row graph of the batch control's workbook.
class batch_control_row_view : public workbook_row_view
{
  public:
    batch_control_row_view() : workbook_row_view(batch_control_row_type, "Batch control display") {}
};

} // namespace views
