// The repaint of the workbook's grid when one cell lies far down: 30,000 rows of 27 columns.
#include "bench_output.h"
#include "benchmarks.h"

#include "framework/workbook/report_window.h"
#include "platform/recording_canvas.h"

namespace bench {

void grid_repaint()
{
    framework::Treport_window window;
    window.set_client_size(800, 600);
    window.show();
    // The workbook sizes its grid to its last row + 50: a number in row 29,950 gives 30,000 rows (and a
    // title row) of 26 columns beside the row titles. The top of the sheet is shown.
    window.write_cell_number(window.book().current().name(), 29950, 3, 1.5);
    window.write_cell_number(window.book().current().name(), 2, 2, 2.5);
    window.book().current().set_current(1, 1);
    window.refresh_grid();
    // The same call a window's repaint makes, on the recording canvas of the headless host.
    platform::recording_canvas canvas({800, 600});
    const double ms = best_ms(3, [&] {
        canvas.clear();
        window.grid.paint(canvas);
    });
    print("grid-repaint-30000-rows", ms, "ms");
}

}  // namespace bench
