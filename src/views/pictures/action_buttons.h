// The nine action buttons: metafile pictures whose click asks the main window for an action, either
// left for it to run after the click or, for the next and previous view, done at once.
#pragma once
#include "views/pictures/picture_views.h"

namespace views {

/// What the buttons ask of the main window.
class action_host
{
  public:
    virtual ~action_host() = default;
    /// The action the main window runs once the page has finished the click.
    virtual void set_button_action(const std::string& action) = 0;
    virtual void show_next_view() = 0;
    virtual void show_previous_view() = 0;
};

/// What one button is: its type name, rectangle, name, picture file and action.
struct button_kind
{
    const char* type_name;
    std::int32_t left, top, width, height;
    const char* name;
    const char* picture_file; ///< in "pictures" beside the program
    const char* action;       ///< the pending action; "" for the view buttons
    enum class now { none, next_view, previous_view } at_once = now::none;
};

/// The nine buttons, in the order of the page's type selector.
extern const button_kind button_kinds[9];

class action_button : public metafile_view, public default_picture_element
{
  public:
    explicit action_button(const button_kind& kind);
    /// The button's picture file; its file_name stays empty. A missing file is reported.
    void load_default_picture() override;
    /// Only with a main window as owner.
    void object_click(int x, int y, const view_scales& scales) override;

  private:
    const button_kind& kind_;
};

/// A button class of the table's row `Index`, for the element factory.
template <int Index> class button_of : public action_button
{
  public:
    button_of() : action_button(button_kinds[Index]) {}
};

} // namespace views
