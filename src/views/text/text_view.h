// Text elements: a fixed text (the element's name) and the label whose text is set from outside, one
// line each, written from the element's upper left corner in a font as high as the element.
#pragma once
#include <cstdint>
#include <string>

#include "platform/colors.h"
#include "views/base/generic_view.h"

namespace views {

inline constexpr const char* text_view_type = "Text view";
inline constexpr const char* label_type = "Label";

class text_view : public generic_view
{
  public:
    text_view() : text_view(text_view_type, "Dummy text", 100) {}

    std::uint32_t font_color = platform::colors::red;

    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;
    /// The text (name) by an input box, then the colour dialog.
    void edit() override;
    void draw(platform::canvas& canvas, const view_scales& scales) override;

  protected:
    text_view(std::string type_name, std::string default_name, std::int32_t default_top);
    /// The text drawn: the name.
    virtual std::string shown_text() { return name; }
    /// Neither clipped nor wrapped; no background.
    void draw_text(platform::canvas& canvas, const view_scales& scales, const std::string& text) const;
    void edit_color();
};

/// "Label": its display text comes through the page's set_label; the name only identifies it.
class external_text_view : public text_view
{
  public:
    external_text_view();

    std::string display_text = "No text assigned to Label 1";

    /// The colour twice (the second copy is kept), then the display text.
    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;
    void edit() override;

  protected:
    std::string shown_text() override { return display_text; }
};

} // namespace views
