/*
 * Holds one unowned pointer to the workbook window; whoever installs it must also reset it.
 */
#include "framework/objects/report_target.h"

namespace framework {

namespace {
report_target* the_report_window = nullptr;
} // namespace

report_target* report_window()
{
    return the_report_window;
}

void set_report_window(report_target* window)
{
    the_report_window = window;
}

} // namespace framework
