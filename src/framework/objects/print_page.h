// The part of the shared drawing page that printing and the printer setup of the object windows use:
// the page size in millimetres, the repaint switch and the output the graphics are drawn on. The
// drawing layer keeps the rest of the drawing state.
#pragma once
#include "platform/canvas.h"
#include "platform/geometry.h"
#include "platform/printer.h"

namespace framework {

/// The page in millimetres: 297 x 210 until a printer setup adopts the printer's paper.
double page_width();
double page_height();
void set_page_size(double width_mm, double height_mm);
/// Whether paper of this size is the page, compared at the 32-bit precision the page size is kept in
/// (a size adopted from the printer, such as 215.9 mm, matches the printer's own figure).
bool page_has_size(double width_mm, double height_mm);

/// Whether the printer's paper is the page, in either orientation; paper that is the page turned is
/// turned to the page's orientation, so that the job prints the page as it is.
bool printer_takes_page(platform::printer& printer);

/// The repaint switch of the drawing page: paint events redraw when it is 0 or 10.
int full_repaint();
void set_full_repaint(int value);

/// Where the graphics are drawn now: a canvas and the page's position and size on it in device pixels.
struct drawing_output
{
    platform::canvas* canvas = nullptr; ///< nullptr: no output (nothing is drawn)
    int device_left = 0;
    int device_top = 0;
    int device_width = 0;
    int device_height = 0;
};
const drawing_output& current_output();
void set_current_output(const drawing_output& output);

/// Points the drawing output at a canvas for its lifetime and restores the previous output afterwards.
class scoped_output
{
  public:
    explicit scoped_output(const drawing_output& output) : saved_(current_output())
    {
        set_current_output(output);
    }
    ~scoped_output() { set_current_output(saved_); }
    scoped_output(const scoped_output&) = delete;
    scoped_output& operator=(const scoped_output&) = delete;

  private:
    drawing_output saved_;
};

} // namespace framework
