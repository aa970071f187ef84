// The workbook of a workbook window: its spreadsheet and the cell and sheet operations that the rest of
// the program uses (reports, fit results, studies, exchange of spectra), and its block in configurations.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/config_stream.h"
#include "platform/spreadsheet.h"

namespace framework {

class report_workbook
{
  public:
    /// A workbook with the sheet "Object info" in front.
    report_workbook();
    virtual ~report_workbook() = default;

    platform::spreadsheet& book() noexcept { return book_; }
    const platform::spreadsheet& book() const noexcept { return book_; }

    /// Makes every sheet whose name equals `name` without regard to case current (the last one wins);
    /// false, and the current sheet kept, when none matches.
    bool select_sheet(std::string_view name);
    /// Inserts a sheet with that name at position 1; callers select it afterwards.
    void create_sheet(std::string_view name);
    /// select_sheet, and when no sheet matched, create_sheet and select_sheet again; whether a sheet of
    /// that name is current in the end.
    bool select_or_create_sheet(std::string_view name);
    /// Empties the used range of the current sheet.
    void clear_sheet();
    /// Writes `text` into column 1 of the current sheet at the first row from row 2 on whose text is
    /// empty; the current cell stays there.
    void line(std::string_view text);

    // Writing into a sheet that does not exist creates it at position 1 first; reading from one gives
    // "" and 0 and leaves the current sheet and cell as they are.
    void write_cell_text(std::string_view sheet_name, int row, int col, std::string_view text);
    void write_cell_number(std::string_view sheet_name, int row, int col, double value);
    std::string read_cell_text(std::string_view sheet_name, int row, int col);
    double read_cell_number(std::string_view sheet_name, int row, int col);

    /// Gives the selected cells of the current sheet the colour, the size and the switches s2 bold, s1
    /// italic, s3 underline; face and strikeout stay those of the current cell.
    void set_cell_color(std::uint32_t color, double size, bool s1, bool s2, bool s3);
    /// Fits the widths of columns 1 .. last column to rows 1 .. last row of the current sheet.
    void autosize_cells();

    /// The workbook as a `workbook_block`: int32 N, then the N bytes of the workbook file.
    virtual void store_config(platform::config_stream& stream);
    /// Replaces the workbook by a `workbook_block`. A block that ends early stops the load
    /// (stream_error); a block whose bytes are no readable workbook, or that fails to load in any other
    /// way, is skipped with a warning and the workbook kept, so that the rest of the configuration still
    /// loads.
    virtual void load_config(platform::config_stream& stream);

    /// Reads a workbook file (menu Open); throws platform::spreadsheet_error, the workbook kept.
    void open_file(const std::string& path);
    /// Writes the workbook file (menu SaveAs); throws platform::spreadsheet_error, the old file kept.
    void save_file(const std::string& path) const;

  protected:
    /// Called after the content was replaced as a whole (loaded block, opened file).
    virtual void book_replaced() {}

  private:
    platform::spreadsheet book_;
};

/// The message shown when a configuration's workbook could not be read.
inline constexpr const char* unreadable_workbook_warning =
    "Warning: the workbook stored in this configuration could not be read and was skipped!";

} // namespace framework
