// The list window "Distributions": owns the field and absorption distributions and the growth and
// etching monitors, binds every new one to the layer-stack list and the second workbook, recomputes
// those with "Automatic update" and lets their rows be dragged onto the field views of a views page.
#pragma once
#include <string>

#include "framework/objects/generic_list.h"
#include "layers/distributions/field_view_page.h"

namespace framework {
class Treport_window;
}

namespace layers {

class layer_stack_owner;
class TElectric_field_distribution;

inline constexpr const char* distribution_list_caption = "Distributions";
inline constexpr const char* distribution_drag_type = "Distribution";

/// The distribution classes by type name, filled by register_distributions on first use.
framework::list_item_factory& distribution_factory();
/// Adds every distribution class; one line per class.
void register_distributions(framework::list_item_factory& factory);

class TDistribution_list : public framework::Tgeneric_list
{
  public:
    explicit TDistribution_list(platform::form* owner = nullptr);

    layer_stack_owner* stack_list = nullptr;       ///< not owned
    framework::Treport_window* workbook = nullptr; ///< not owned

    TElectric_field_distribution* distribution(std::size_t index) const;

    const framework::list_item_factory& factory() const override;
    /// Appends the distribution of the type name bound to the workbook and the stack list (its stack the
    /// first of the list), captioned "Dummy name", hidden; an unknown name shows the warning.
    void new_item(const std::string& type_name) override;
    /// update_data of every item with "Automatic update", in list order.
    void update_data() override;
    /// Every item's answer; a layer stack that a distribution uses is refused with "Object cannot be
    /// deleted. It is used by the distribution <caption>.".
    bool delete_ok(const framework::list_object* object) override;

    /// The right button opens the selected item; the left one starts a drag of it.
    void gridMouseDown_list(platform::mouse_button button, int x, int y);
    /// A drag of this list ended on the grid of a views page at (x, y) of that grid.
    void gridEndDrag(field_view_page& page, int x, int y);
};

} // namespace layers
