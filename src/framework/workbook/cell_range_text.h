// Cell ranges as texts such as "A1:B2", both ways, for the workbook dialogs and the view graphs.
#pragma once
#include <string>
#include <string_view>

namespace framework {

struct parsed_cell_range
{
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    /// 0 when the text was a complete range; else the number of the step that failed: 1 no column
    /// letter at the start, 2 no row digit after it, 3 no ":", 4 no letter after ":", 5 no row digit.
    int error = 1;
};

/// Column letters and row of the first cell, ":", the same for the last cell. Columns 1 to 702 have one
/// or two letters; other columns give no letters.
std::string cell_range_text(int row1, int col1, int row2, int col2);

/// Reads a range text without regard to case; never reads past the end of the text, which counts as a
/// failure of the step that needed another character. The values read so far are kept.
parsed_cell_range parse_cell_range(std::string_view text);

/// parse_cell_range, and on a failure the message "Error in range conversion: " with the step number.
parsed_cell_range parse_cell_range_text(std::string_view text);

} // namespace framework
