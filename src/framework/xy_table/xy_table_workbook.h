// The workbook import of the x-y table window: x,y pairs downwards from a cell of a named sheet.
#pragma once
#include <string_view>

#include "framework/workbook/report_workbook.h"
#include "framework/xy_table/xy_table.h"

namespace framework {

/// Makes the sheet current (the current sheet stays when none has that name), counts the filled
/// cells downwards from (row, column) and reads as many pairs from that column and the next, turned
/// round when the first x is above the last, then sorted. Fewer than 3 filled cells give the two
/// pairs (0, 0) and (1, 0). A cell outside the sheet throws std::out_of_range.
void import_workbook(report_workbook& workbook, std::string_view sheet_name, int row, int column,
                     xy_table& table);

} // namespace framework
