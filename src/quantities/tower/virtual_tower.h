// The virtual tower window: the corner of a tower seen in perspective, two glass façades whose panes
// show the reflection colour of the coating at the angle under which the observer sees each pane.
#pragma once
#include <cstdint>
#include <memory>

#include "framework/complex/vector3.h"
#include "framework/objects/generic_zento_object.h"
#include "platform/choice_controls.h"
#include "platform/paint_box.h"
#include "platform/range_controls.h"
#include "quantities/tower/virtual_tower_dialog.h"
#include "views/pictures/picture_images.h"

namespace quantities {

class tvirtual_tower_object;

/// A point projected onto the picture plane: its screen coordinates (-1 .. 1 on the picture) and
/// whether it lies on the picture.
struct screen_hit
{
    long double s1 = 0, s2 = 0;
    bool on_picture = false;
};

class Tvirtual_tower : public framework::Tgeneric_zento_object
{
  public:
    explicit Tvirtual_tower(platform::form* owner = nullptr);
    ~Tvirtual_tower() override;

    // Controls.
    platform::image* Image1 = nullptr;
    platform::label* illumination_label = nullptr;
    platform::combo_box* spectrum_selector = nullptr; ///< "A", "D65", "C"
    platform::label* lightness_label = nullptr;
    platform::scroll_bar* lightness_bar = nullptr;
    platform::menu_item* SaveBitmapAs1 = nullptr;
    platform::menu_item* CopyToClipboard1 = nullptr;
    platform::menu_item* Parameters1 = nullptr;
    platform::menu_item* BackgroundImage1 = nullptr;
    platform::save_dialog bitmap_dialog;
    platform::open_dialog background_dialog;

    // Fields.
    std::unique_ptr<Tpara_virtual_tower> parameters;
    views::stored_picture background_picture;  ///< drawn behind the panes (empty: nothing)
    views::stored_picture foreground_picture;  ///< drawn in front of the panes
    framework::vector3 screen_normal;          ///< unit normal of the picture plane (computed)
    framework::vector3 last_hit;               ///< the last point found on the picture plane
    tvirtual_tower_object* quantity = nullptr; ///< the owning quantity, or nullptr
    std::int32_t origin_left = 0;
    std::int32_t origin_top = 0;

    /// The illuminant chosen in the window (0 A, 1 D65, 2 C; -1 none).
    std::int32_t illuminant() const { return spectrum_selector->item_index(); }

    /// The picture plane of the current parameters (screen centre and vectors, the normal).
    void calc_screen_vectors();
    /// Projects p along its ray to the eye onto the picture plane; a point behind the eye, between the
    /// eye and the plane, or whose ray runs parallel to the plane, gets the screen coordinates 0, 0.
    screen_hit hit_on_screen(const framework::vector3& p);
    /// The pixel of screen coordinates in the current drawing (the picture shows the vertical range
    /// -0.1 .. 1.9 of the screen).
    platform::point screen_pixel(const screen_hit& hit) const;
    /// Draws the tower into the rectangle: background, every pane of façade A, then of façade B, in the
    /// colour of the quantity at the pane's viewing angle (grey round(255 cos angle) without one), then
    /// the foreground.
    void lets_plot(platform::canvas& canvas, int left, int top, int right, int bottom);

    /// "&Build  tower": the picture drawn anew, unless a fit is running.
    void build_tower();
    /// "Save Bitmap As ...": the picture into a bitmap file.
    void SaveBitmapAs1Click();
    /// "Background image": a picture file (bitmap or metafile) becomes the background.
    void BackgroundImage1Click();

  private:
    framework::vector3 view_direction_; ///< unit vector from the eye towards the target (computed)
};

/// The viewing angle in degrees of a pane centre on a façade with outward normal n, seen from the eye.
long double viewing_angle(const framework::vector3& normal, const framework::vector3& centre,
                          const framework::vector3& observer);
/// The grey of a pane without a quantity: round(255 cos angle), halves to even; 0 beyond 90 degrees.
std::uint8_t pane_grey(long double angle);

} // namespace quantities
