// Panels (containers of child controls) and status bars (a row of text panels).
#pragma once
#include <string>
#include <vector>

#include "platform/control.h"

namespace platform {

enum class bevel { none, lowered, raised };

class panel : public control, public control_parent
{
  public:
    using control::control;
    ~panel() override { destroy_children(); }
    control_kind kind() const override { return control_kind::panel; }
    const std::string& caption() const { return caption_; }
    void set_caption(std::string c);
    bevel bevel_outer = bevel::raised;
    bevel bevel_inner = bevel::none;

    size client_size() const override { return {width(), height()}; }
    form* parent_form() override { return owner_form(); }
    bool parent_usable() const override { return usable(); }

  private:
    std::string caption_;
};

struct status_panel
{
    std::string text;
    int width = 50; ///< pixels; the last panel takes the rest
};

class status_bar : public control
{
  public:
    explicit status_bar(std::string name = {});
    control_kind kind() const override { return control_kind::status_bar; }
    const std::vector<status_panel>& panels() const { return panels_; }
    void set_panels(std::vector<status_panel> p);
    /// Sets the text of panel i; a missing panel is added (with the panels before it, empty).
    void set_panel_text(std::size_t i, std::string text);
    std::string panel_text(std::size_t i) const;
    /// One text across the whole bar instead of the panels.
    bool simple_panel = false;
    const std::string& simple_text() const { return simple_text_; }
    void set_simple_text(std::string t);

  private:
    std::vector<status_panel> panels_;
    std::string simple_text_;
};

} // namespace platform
