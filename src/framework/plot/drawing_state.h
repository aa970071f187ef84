// The drawing page: graphics in millimetres on one page with y upwards, mapped onto the current device.
// One global state, shared by every window: pens, dash phase, the mapping and the device contexts.
#pragma once
#include <array>
#include <cstdint>

#include "platform/canvas.h"

namespace framework {

/// One numbered pen: width in 1/100 mm.
struct page_pen
{
    platform::pen_style style = platform::pen_style::solid;
    int width = 60;
    platform::color colour = platform::colors::black;
};

/// A dash pattern: lengths in mm, starting with a drawn segment; even segments are drawn.
struct dash_pattern
{
    int count = 0;
    std::array<float, 10> lengths{};
};

constexpr int pen_count = 17;
constexpr int first_dashed_mode = 2;
constexpr int last_dashed_mode = 9;

struct drawing_state
{
    platform::canvas* drawing_dc = nullptr; ///< where every object draws
    platform::canvas* text_dc = nullptr;    ///< where text widths are measured
    float page_width = 297;
    float page_height = 210;
    std::int32_t device_left = 0;
    std::int32_t device_top = 0;
    std::int32_t device_width = 500;
    std::int32_t device_height = 300;
    std::int32_t current_pen = -1;
    std::array<page_pen, pen_count> pen_table{};
    std::array<dash_pattern, 8> dash_table{}; ///< line modes 2 to 9
    float dash_remaining = 0;
    std::int32_t dash_segment = 0;
    std::uint8_t full_repaint = 10;
    platform::font_desc font_template{};
};

/// The one drawing state of the program.
drawing_state& drawing();
/// Back to the state at program start (tests and program start).
void reset_drawing_state();

/// Points the drawing at a device: both contexts and the device rectangle of the page. The pen cache is
/// cleared, since the new context has none of our pens selected.
void set_drawing_device(platform::canvas* dc, platform::canvas* text_dc, int left, int top, int width,
                        int height);

/// Selects pen n (0 to 16) into drawing_dc; numbers outside, or the pen already selected, do nothing.
void select_pen(std::int32_t n);

/// The pen's colour; a number outside 0 to 16 gives the colour of pen 1.
platform::color pen_color(std::int32_t n);

/// The pattern of a line mode 2 to 9, or nullptr for every other mode (drawn solid).
const dash_pattern* dash_of(std::int32_t line_mode);

// Page millimetres to device units and back; device positions round to the nearest integer.
double x_to_device_exact(double x);
double y_to_device_exact(double y);
int x_to_device(double x);
int y_to_device(double y);
double x_from_device(double dx);
double y_from_device(double dy);

/// Rounds a device coordinate into int range (nearest, saturating, NaN as the far negative end).
int round_device(double v);

} // namespace framework

namespace framework {

/// Keeps the drawing device (both contexts and the mapping) and gives it back on leaving, so that an
/// output drawn on a short-lived canvas leaves no dangling context behind.
class scoped_drawing_device
{
  public:
    scoped_drawing_device();
    ~scoped_drawing_device();
    scoped_drawing_device(const scoped_drawing_device&) = delete;
    scoped_drawing_device& operator=(const scoped_drawing_device&) = delete;

  private:
    platform::canvas* dc_;
    platform::canvas* text_dc_;
    int left_, top_, width_, height_;
};

} // namespace framework
