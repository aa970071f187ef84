// The windows and dialogs that some quantities own or open, seen through what the quantities need of
// them. The window code installs a maker of them; without one the quantities have no windows and their
// choices keep the windows' defaults.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class canvas;
}

namespace quantities {

class u;
class tvirtual_tower_object;

/// An RGB colour of three bytes.
struct rgb_color
{
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const rgb_color&) const = default;
};

/// What the colour view shows after a computation.
struct color_view_result
{
    float x = 0, y = 0, z = 0;         ///< normalised tristimulus values
    float l_star = 0, a_star = 0, b_star = 0;
    rgb_color swatch;                  ///< the sample's colour
    rgb_color bright_swatch;           ///< the sample at the chosen lightness
    std::string caption;               ///< the caption of the bound spectrum
};

/// The colour window of a colour view ("Color View").
class color_window_link
{
  public:
    virtual ~color_window_link() = default;
    /// The illuminant chosen in the window (a field the window keeps, readable from any thread).
    virtual std::int32_t illuminant() const = 0;
    /// The lightness of the bright swatch (the scroll bar's position, kept as a field).
    virtual float lightness() const = 0;
    /// Writes the results into the window and redraws it (GUI thread).
    virtual void show_results(const color_view_result& result) = 0;
    virtual void show_window() = 0;
};

/// One axis of the chromaticity plot: its range and its place on the page (mm).
struct plot_axis
{
    float minimum = 0, maximum = 0.9f, offset = 0, length = 150;
};

/// The chromaticity plot of a dominant wavelength or purity.
class color_plot_link
{
  public:
    virtual ~color_plot_link() = default;
    virtual std::int32_t illuminant() const = 0;
    virtual plot_axis x_axis() const = 0;
    virtual plot_axis y_axis() const = 0;
    /// Moves the two markers to page positions (mm) and redraws (GUI thread).
    virtual void place_marks(float sample_x, float sample_y, float white_x, float white_y) = 0;
    virtual void show_window() = 0;
};

/// The virtual-tower window of a tower quantity.
class tower_window_link
{
  public:
    virtual ~tower_window_link() = default;
    virtual std::int32_t illuminant() const = 0;
    virtual void set_caption(const std::string& caption) = 0;
    virtual void show_window() = 0;
    /// Draws the tower into a pixel rectangle of a view's canvas (GUI thread); while a fit runs the
    /// last picture drawn this way is shown again.
    virtual void lets_plot(platform::canvas& canvas, int left, int top, int right, int bottom) = 0;
};

/// The maker of the windows and the modal dialogs.
class quantity_window_maker
{
  public:
    virtual ~quantity_window_maker() = default;
    virtual std::unique_ptr<color_window_link> make_color_window() = 0;
    virtual std::unique_ptr<color_plot_link> make_color_plot() = 0;
    virtual std::unique_ptr<tower_window_link> make_tower_window(tvirtual_tower_object& quantity) = 0;
    /// The colour-coordinate dialog preset with the three choices; they are taken back however it closes.
    virtual void run_color_coordinate_dialog(std::int32_t& type, std::int32_t& illuminant,
                                             std::int32_t& observer) = 0;
    /// The "Options for U computation" dialog of a U-value or g-value quantity.
    virtual void run_u_options_dialog(u& quantity) = 0;
};

/// The installed maker, or nullptr (no windows).
quantity_window_maker* window_maker();
/// Installs the maker (nullptr: none); quantities made afterwards get their windows from it.
void set_window_maker(quantity_window_maker* maker);

} // namespace quantities
