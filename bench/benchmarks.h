// The benchmarks the program runs, each in a file of its own.
#pragma once

namespace bench {

// Each prints its figures through bench::print.

/// One repaint of the workbook grid of 30,000 rows.
void grid_repaint();
/// R and T of the reference stack on 1000 wavelengths; with check, few runs and the check values at
/// 550 nm (false when one is off).
bool stack_reference(bool check);
void stack_reference();
/// The reference grid on stacks of ten distinct films (of two materials, of ten) and of one film, with
/// their check values at 550 nm (false when one is off); without check also the set-up of 250 and 4000
/// distinct films at four points.
bool stack_variants(bool check);
void stack_variants();
/// Recalculation and deviation of a 1000-point simulated spectrum on the reference stack, without and
/// with formulas.
void spectrum_recalc();
/// One fit step (the spectra list's recalculation and deviation) of three 1000-point spectra on the
/// reference stack on thread pools of 1, 2, 4 and 8 threads; then the control, eight independent copies
/// of the step on one thread and side by side on 8, per copy.
void fit_step_threads();
/// Compiling a formula of 200 KB.
void formula_parse_200kb();
/// One computation of one integral quantity of each class on a coated double glazing.
void integral_quantities_update();
/// The real program's start in a child process, from its start to the main window shown, and the save and
/// load of a 1 MB configuration in a main window.
void main_window_start();
/// The timed start alone.
void program_start();
/// Whether this run is the child that program_start times, and that child's run.
bool is_program_start_child(int argc, char** argv);
int program_start_child(char* self);
/// Drawing a page of six 1000-point spectrum graphs and three text views into a retained picture.
void view_page_draw();
/// Drawing the default virtual tower of a 1000-point reflectance on the reference stack.
void virtual_tower();
}  // namespace bench
