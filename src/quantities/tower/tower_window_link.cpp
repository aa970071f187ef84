// The link between a tower quantity and its window.
#include "quantities/tower/tower_window_link.h"

#include "framework/objects/main_window_services.h"
#include "platform/display_list.h"
#include "quantities/tower/virtual_tower.h"

namespace quantities {

namespace {

class tower_link : public tower_window_link
{
  public:
    explicit tower_link(tvirtual_tower_object& quantity) { window.quantity = &quantity; }

    std::int32_t illuminant() const override { return window.illuminant(); }
    void set_caption(const std::string& caption) override
    {
        // Every pane asks: the window is told only of a change.
        if (window.caption() != caption) window.set_caption(caption);
    }
    void show_window() override { window.show(); }
    void lets_plot(platform::canvas& canvas, int left, int top, int right, int bottom) override
    {
        const framework::main_window_services* main = framework::main_window();
        // The fit thread recalculates the spectra meanwhile: the view shows the last picture.
        if (!main || !main->fitting()) {
            last_view_picture.clear({right > 0 ? right : 0, bottom > 0 ? bottom : 0});
            window.lets_plot(last_view_picture, left, top, right, bottom);
        }
        last_view_picture.replay(canvas);
    }

    Tvirtual_tower window;
    platform::display_list last_view_picture;
};

} // namespace

std::unique_ptr<tower_window_link> make_tower_window_link(tvirtual_tower_object& quantity)
{
    return std::make_unique<tower_link>(quantity);
}

Tvirtual_tower* tower_window_of(tower_window_link* link)
{
    auto* own = dynamic_cast<tower_link*>(link);
    return own ? &own->window : nullptr;
}

} // namespace quantities
