// The graph of a model object on a view page: a material, a simulated spectrum or a distribution draws
// its own diagram into the element's rectangle, following the object's plot settings.
#pragma once
#include <cstdint>
#include <string>

#include "framework/objects/generic_zento_object.h"
#include "views/base/generic_view.h"

namespace views {

inline constexpr const char* field_view_type = "Field view";
inline constexpr const char* used_in_view_message = "Object used in view - delete operation not allowed!";

class field_view : public generic_view
{
  public:
    field_view();

    /// The shown object window; none at first. Not owned.
    framework::Tgeneric_zento_object* source = nullptr;
    /// Which list holds the source (source_lists) and where, as the record stores them.
    std::int32_t source_list = source_lists::none;
    std::int32_t source_index = 0;

    /// The source's position in the owner's lists, searched before each write.
    void store_config(platform::config_stream& stream) override;
    void load_config(platform::config_stream& stream) override;
    /// The source's window.
    void edit() override;
    /// The object at the stored position; an index outside its list leaves the element unbound.
    void update_pointers() override;
    std::string cell_name(int column) override;
    void autoscale() override;
    bool delete_ok(const framework::list_object* object) override;
    void rescale(int a, int b, int c, int d) override;
    /// The source's read-out at the fractions of the element's width and height under the point.
    std::string cursor_text(int x, int y, const view_scales& scales) override;
    /// An object window becomes the source and gives the element its caption as name.
    void set_source(framework::list_object* object) override;
    void draw(platform::canvas& canvas, const view_scales& scales) override;
};

} // namespace views
