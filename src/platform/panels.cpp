#include "platform/panels.h"

#include "platform/form.h"

namespace platform {

void panel::set_caption(std::string c)
{
    caption_ = std::move(c);
    changed();
}

status_bar::status_bar(std::string control_name) : control(std::move(control_name))
{
    set_height(19);
    set_align(align::bottom);
}

void status_bar::set_panels(std::vector<status_panel> p)
{
    panels_ = std::move(p);
    changed();
}

void status_bar::set_panel_text(std::size_t i, std::string text)
{
    // A status line is written from many places; a panel that was not laid out yet is added.
    if (i >= panels_.size()) panels_.resize(i + 1);
    panels_[i].text = std::move(text);
    changed();
}

std::string status_bar::panel_text(std::size_t i) const
{
    return i < panels_.size() ? panels_[i].text : std::string();
}

void status_bar::set_simple_text(std::string t)
{
    simple_text_ = std::move(t);
    changed();
}

} // namespace platform
