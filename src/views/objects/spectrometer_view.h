// A picture of a spectrometer with its name; clicks in the lower half record a reference (right) or a
// dark spectrum (left).
#pragma once
#include <optional>

#include "views/base/generic_view.h"
#include "views/objects/object_sources.h"
#include "views/pictures/picture_images.h"
#include "views/pictures/picture_views.h"

namespace views {

inline constexpr const char* spectrometer_owner_text =
    "Error: ZENTO main window not found as owner of this list!";

class spectrometer_view : public generic_view, public default_picture_element
{
  public:
    /// Made for reading a stream: no picture until the record gives one.
    spectrometer_view();
    /// A new element placed by the user: the picture "pictures/spectrometer.emf" of the program, or
    /// the message that it is missing.
    void load_default_picture() override;

    view_spectrometer* spectrometer = nullptr; ///< not owned
    std::int32_t spectrometer_index = 0;
    stored_picture picture;

    /// spectrometer_index, then the picture as a metafile image.
    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;
    void edit() override;
    void paste_action() override;
    void draw(platform::canvas& canvas, const view_scales& scales) override;
    void update_pointers() override;
    std::string cell_name(int column) override;
    bool delete_ok(const framework::list_object* object) override;
    /// Lower half only; nothing while a fit runs.
    void object_click(int x, int y, const view_scales& scales) override;
};

} // namespace views
