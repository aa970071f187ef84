// What the object views need of objects from the subsystems above the views: a spectrometer and the
// spectrometer list, an integral quantity and the list of the alternative main window. Those
// subsystems implement these interfaces.
#pragma once
#include <cstdint>
#include <string>

#include "framework/objects/list_object.h"
#include "platform/canvas.h"

namespace views {

/// A spectrometer as its view shows and clicks it.
class view_spectrometer : public framework::list_object
{
  public:
    virtual std::string spectrometer_name() const = 0;
    /// Its own window.
    virtual void edit_spectrometer() = 0;
    virtual void measure_reference() = 0;
    virtual void measure_dark() = 0;
};

/// The spectrometer list of the main window.
class view_spectrometer_list
{
  public:
    virtual ~view_spectrometer_list() = default;
    virtual std::int32_t spectrometer_count() const = 0;
    /// The spectrometer at a 0-based position, or nullptr.
    virtual view_spectrometer* spectrometer_at(std::int32_t index) const = 0;
};

/// How an integral quantity is drawn.
enum class quantity_look { plain, g_or_u_value, colour, virtual_tower };

/// What stands in place of the value of a quantity that has none.
inline constexpr const char* no_quantity_value = "---";

/// An integral quantity as its view shows it.
class view_quantity : public framework::list_object
{
  public:
    virtual quantity_look look() const = 0;
    virtual std::string long_name() const = 0;
    virtual std::string quantity_nickname() const = 0;
    virtual std::string value_text() const = 0;
    virtual double quantity_value() const = 0;
    /// False when the quantity could not compute a value: quantity_value then means nothing.
    virtual bool has_value() const { return true; }
    // A colour quantity: the lightness it is shown at, its L*, a*, b*, and the two swatch colours.
    virtual float fixed_lightness() const { return 0.0f; }
    virtual void lab(float& l, float& a, float& b) const { l = a = b = 0.0f; }
    virtual platform::color computed_colour() const { return platform::colors::white; }
    virtual platform::color fixed_lightness_colour() const { return platform::colors::white; }
    /// A virtual-tower quantity: draws its façade into the pixel rectangle.
    virtual void lets_plot(platform::canvas& canvas, int left, int top, int right, int bottom)
    {
        (void)canvas, (void)left, (void)top, (void)right, (void)bottom;
    }
};

/// The alternative main window as the owner of a page: its integral-quantity list.
class quantity_owner
{
  public:
    virtual ~quantity_owner() = default;
    virtual std::int32_t quantity_count() const = 0;
    /// The quantity at a 0-based position, or nullptr.
    virtual view_quantity* quantity_at(std::int32_t index) const = 0;
};

} // namespace views
