// The shape elements that decorate a page: rectangle, ellipse, polygon, plateau, background and the
// two colour gradients.
#pragma once
#include <cstdint>
#include <vector>

#include "framework/objects/list_item_factory.h"
#include "views/base/generic_view.h"

namespace views {

/// A filled rectangle with an outline; the base of every shape and its record.
class rectangle_view : public generic_view
{
  public:
    rectangle_view() : rectangle_view("Rectangle", 0xFFFFFF) {}

    std::uint32_t fill_color;
    std::uint32_t pen_color = 0;
    std::int32_t pen_width = 1;

    /// fill_color, pen_color, pen_width (int32 each).
    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;
    /// The colour dialog for the fill, then for the outline; a cancelled dialog keeps its colour.
    void edit() override;
    void draw(platform::canvas& canvas, const view_scales& scales) override;

  protected:
    rectangle_view(std::string type_name, std::uint32_t fill);
    /// Brush in the fill colour, pen in the outline colour and width.
    void select_tools(platform::canvas& canvas) const;
};

class ellipse_view : public rectangle_view
{
  public:
    ellipse_view() : rectangle_view("Ellipse", 0x808080) {}
    void draw(platform::canvas& canvas, const view_scales& scales) override;
};

/// A raised panel: a face in the fill colour framed by bevelled edges (left 0.8 %, the others 0.5 %).
class plateau_view : public rectangle_view
{
  public:
    plateau_view() : rectangle_view("Plateau", 0xFF0000) {}
    /// The colour dialog for the face only.
    void edit() override;
    void draw(platform::canvas& canvas, const view_scales& scales) override;
};

/// Corners in 1/10000 of the element's width and height from its upper left corner.
class polygon_view : public rectangle_view
{
  public:
    polygon_view();

    std::vector<std::int32_t> point_x;
    std::vector<std::int32_t> point_y;

    /// The rectangle's fields, the corner count and the corners as pairs; a count the stream cannot
    /// hold (8 bytes a corner) is refused before anything is sized.
    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;
    /// "Read points from workbook position ?"; after Yes the corners from the workbook; then the
    /// rectangle's colour dialogs.
    void edit() override;
    void draw(platform::canvas& canvas, const view_scales& scales) override;
    /// From the global workbook's current cell down: at least three filled cells of its column give the
    /// corners (x there, y one column right) and the current cell moves below them; fewer change
    /// nothing and leave the current cell on the first empty one.
    void read_points_from_workbook();
};

/// 200 stripes from the outline colour (first) to the fill colour (last), horizontal stripes.
class background_view : public rectangle_view
{
  public:
    background_view() : background_view("Background", "Dummy name", 10000) {}

    static constexpr std::int32_t steps = 200;
    /// Stripe i's colour: each byte round(i c1 / (n - 1) + (n - 1 - i) c2 / (n - 1)).
    std::uint32_t stripe_color(int i) const;
    void draw(platform::canvas& canvas, const view_scales& scales) override;

  protected:
    background_view(std::string type_name, std::string default_name, std::int32_t extent);
    /// Stripe i's rectangle in pixels.
    virtual platform::rect stripe(int i, const view_scales& scales) const;
};

class color_gradient_vertical : public background_view
{
  public:
    color_gradient_vertical()
        : background_view("Color gradient (vertical)", "Color gradient (vertical)", 5000)
    {
    }
};

/// Vertical stripes, the outline colour at the left.
class color_gradient_horizontal : public background_view
{
  public:
    color_gradient_horizontal()
        : background_view("Color gradient (horizontal)", "Color gradient (horizontal)", 5000)
    {
    }

  protected:
    platform::rect stripe(int i, const view_scales& scales) const override;
};

/// Adds the shapes; one line per class.
void register_shape_views(framework::list_item_factory& factory);

} // namespace views
