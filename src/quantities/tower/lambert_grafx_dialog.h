// The parameters of a rendered perspective view: the eye, the point looked at and the picture plane
// between them, with the size of the picture in pixels.
#pragma once
#include <array>
#include <cstdint>

#include "framework/complex/vector3.h"
#include "platform/basic_controls.h"
#include "platform/form.h"

namespace quantities {

class Tpara_new_lambert_grafx : public platform::form
{
  public:
    explicit Tpara_new_lambert_grafx(platform::form* owner = nullptr);

    // Controls.
    std::array<platform::edit*, 3> observer_edits{};
    std::array<platform::edit*, 3> target_edits{};
    platform::edit* length_1_edit = nullptr;
    platform::edit* length_2_edit = nullptr;
    platform::edit* distance_edit = nullptr;
    platform::label* angle_label = nullptr;
    platform::edit* angle_edit = nullptr;
    platform::edit* pixels_1_edit = nullptr;
    platform::edit* pixels_2_edit = nullptr;
    platform::button* OKBtn = nullptr;
    platform::button* CancelBtn = nullptr;

    // Fields.
    framework::vector3 observer;        ///< the eye
    framework::vector3 screen_vector_1; ///< horizontal half-axis of the picture plane (computed)
    framework::vector3 screen_vector_2; ///< vertical half-axis of the picture plane (computed)
    framework::vector3 screen_centre;   ///< centre of the picture plane (computed)
    std::int32_t pixels_1 = 0;          ///< picture width
    std::int32_t pixels_2 = 0;          ///< picture height
    framework::vector3 target;          ///< the point looked at
    float screen_distance = 0;          ///< eye to picture plane
    float length_1 = 0;                 ///< half-width of the picture plane
    float length_2 = 0;                 ///< half-height of the picture plane
    float rotation_angle = 0;           ///< degrees; shown and read, not used by the rendering

    /// Writes the fields into the edits (real numbers width 10 with 3 decimals).
    void fill_edits();
    /// Takes the edits into the fields: a length of exactly 0 becomes 1, an angle outside 0 .. 360
    /// becomes 0, fewer than 20 pixels become 20. When any text is no number "Error in vector
    /// parameters !" is shown and no field changes. The edits are refilled and the dialog hides.
    void OKClick();
    /// Refills the edits from the fields and hides.
    void CancelClick();
};

} // namespace quantities
