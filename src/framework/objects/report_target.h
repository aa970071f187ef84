// The global workbook window as the object windows see it: the workbook that receives their reports,
// and a way to bring the window up. The workbook window implements it and registers itself.
#pragma once

#include "framework/workbook/report_workbook.h"

namespace framework {

class report_target
{
  public:
    virtual ~report_target() = default;
    virtual report_workbook& workbook() = 0;
    /// Shows the workbook window.
    virtual void show_workbook() = 0;
};

/// The global workbook window (`report_window`), or nullptr while there is none.
report_target* report_window();
/// Installs the global workbook window (not owned); nullptr removes it.
void set_report_window(report_target* window);

} // namespace framework
