// A curve shaped with the mouse: knots placed, moved and deleted in the diagram, joined by a natural
// cubic spline and sampled at the window's points. Base of the Bergman spectral density.
#pragma once
#include <cstdint>
#include <vector>

#include "framework/plot/graphic_objects.h"
#include "framework/spectrum/generic_y_field.h"
#include "materials/spline/natural_spline.h"

namespace materials {

inline constexpr const char* spline_field_type_name = "Spline Field";
inline constexpr const char* too_many_knots_text = "No more than 200 points are possible!";
inline constexpr const char* too_few_knots_text = "At least three points are needed!";
inline constexpr const char* knot_position_taken_text = "There is a point at this position already!";
inline constexpr const char* damaged_spline_record_text =
    "The spline record is damaged: its number of points must lie between 3 and 200!";

namespace spline_mouse_modes {
inline constexpr std::int16_t add = 1;
inline constexpr std::int16_t move = 2;
inline constexpr std::int16_t remove = 3;
} // namespace spline_mouse_modes

class Tspline_field : public framework::Tgeneric_y_field
{
  public:
    /// 501 points on [0, 1], three knots (0, 0), (0.5, middle of the y axis), (1, 0), "Move Point" and
    /// "Continous Update" checked.
    explicit Tspline_field(platform::form* owner = nullptr);
    ~Tspline_field() override;

    knot_array knot_x{}, knot_y{}, spline_b{}, spline_c{}, spline_d{};
    std::int32_t last_knot = 2; ///< number of knots - 1
    /// One marker per knot at its page position (mm); what the mouse hits and moves.
    std::vector<framework::tfullcircle> knot_markers;
    std::int16_t mouse_mode = spline_mouse_modes::move;
    bool dragging = false;
    std::int32_t drag_index = -1;
    bool spline_ready = false;

    std::int32_t knot_count() const { return last_knot + 1; }

    /// Knots from the markers, sorted by x; spline and samples recomputed; marked changed.
    void recalc() override;
    /// Coefficients for the current knots (kept on an error), then the samples.
    void update_spline_field();
    /// The markers from the knots.
    void update_point_list();
    void do_plot() override;
    void store_config(platform::config_stream& stream) override;
    /// A knot count outside 3 to 200 throws platform::stream_error, with the field unchanged.
    void load_config(platform::config_stream& stream) override;
    void auto_scale_graphics() override;

    // The mouse, in page millimetres.
    virtual void points_mouse_down(framework::page_vector p);
    virtual void points_mouse_move(framework::page_vector p);
    virtual void points_mouse_up(framework::page_vector p);
    /// Whether a page point lies inside the diagram frame.
    bool inside_frame(framework::page_vector p) const;

    void FormMouseDown(platform::mouse_button button, platform::shift_state shift, int x, int y);
    void FormMouseMove(platform::shift_state shift, int x, int y);
    void FormMouseUp(platform::mouse_button button, platform::shift_state shift, int x, int y);
    void AddPoint1Click() { set_mouse_mode(spline_mouse_modes::add); }
    void MovePoint1Click() { set_mouse_mode(spline_mouse_modes::move); }
    void DeletePoint1Click() { set_mouse_mode(spline_mouse_modes::remove); }
    /// Back to the three first knots over the current range and y axis.
    void DeletePoint2Click();
    void ContinuusUpdate1Click();

    /// The markers follow the axes after every view operation of the spectrum window.
    void view_changed() override { update_point_list(); }

    platform::menu_item* Points1 = nullptr;
    platform::menu_item* AddPoint1 = nullptr;
    platform::menu_item* MovePoint1 = nullptr;
    platform::menu_item* DeletePoint1 = nullptr;
    platform::menu_item* DeletePoint2 = nullptr;
    platform::menu_item* ContinuusUpdate1 = nullptr;

  protected:
    /// The knots from the markers (inverse mapping, linear on both axes when `linear`), sorted by x.
    void knots_from_markers(bool linear);
    /// Markers from the knots, with the mapping of knots_from_markers.
    void markers_from_knots(bool linear);
    /// The three first knots over [xmin, xmax] and the middle of the y axis.
    void reset_knots();
    /// Whether a knot other than `except` has this x.
    bool knot_x_taken(float x, std::int32_t except) const;
    /// The data value of a page point (linear or by the axes' own scale).
    framework::data_point page_to_data(framework::page_vector p, bool linear) const;
    /// Whether the markers map linearly even on a logarithmic axis.
    virtual bool linear_axes() const { return false; }

  private:
    void set_mouse_mode(std::int16_t mode);
    void sample();
};

} // namespace materials
