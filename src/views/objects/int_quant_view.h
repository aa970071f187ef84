// An integral quantity of the alternative main window: its name and value, the two swatches of a
// colour quantity, or the façade of a virtual tower.
#pragma once
#include "views/base/generic_view.h"
#include "views/objects/object_sources.h"

namespace views {

inline constexpr const char* quantity_owner_text = "Error: Vitrel not found as owner of this list!";

class int_quant_view : public generic_view
{
  public:
    int_quant_view();

    view_quantity* quantity = nullptr; ///< not owned
    std::int32_t quantity_index = 0;
    std::uint32_t font_color = 0;

    /// quantity_index, then above version 2.18 font_color.
    void load_config(platform::config_stream& stream) override;
    /// On a page of the alternative main window the quantity's position; elsewhere the index read
    /// is written back unchanged, without a message.
    void store_config(platform::config_stream& stream) override;
    void edit() override;
    void draw(platform::canvas& canvas, const view_scales& scales) override;
    void update_int_quant_pointers() override;
    std::string cell_name(int column) override;
    bool delete_ok(const framework::list_object* object) override;
    void set_source(framework::list_object* object) override;

  private:
    void draw_colour(platform::canvas& canvas, const view_scales& scales);
};

} // namespace views
