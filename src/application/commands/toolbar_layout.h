// The main window's toolbar layout: which buttons show and where, computed from the toolbar options,
// the button widths and the toolbar width alone.
#pragma once
#include <array>
#include <cstddef>

namespace application {

/// The toolbar options as the main window keeps them (all on but the acquire button at creation).
struct toolbar_options
{
    bool method = true;
    bool acquire = false;
    bool import = true;
    bool start = true;
    bool export_results = true;
    bool workbook = true;
    bool view = true;
    bool autoscale = true;
    bool menu = true;
    friend bool operator==(const toolbar_options&, const toolbar_options&) = default;
};

/// "All off": only the Menu button (and the exit button, which always shows) stays.
toolbar_options all_toolbar_options_off();
/// "All on": all nine options on.
toolbar_options all_toolbar_options_on();

/// The toolbar's controls, left to right as laid out.
enum class toolbar_slot : std::size_t {
    method,
    acquire,
    import,
    start,
    export_results,
    workbook,
    view,
    autoscale,
    previous_page,
    page_list,
    next_page,
    menu,
    exit,
};
inline constexpr std::size_t toolbar_slot_count = 13;

struct toolbar_place
{
    bool visible = false;
    int left = 0;
    friend bool operator==(const toolbar_place&, const toolbar_place&) = default;
};

using toolbar_widths = std::array<int, toolbar_slot_count>;
using toolbar_places = std::array<toolbar_place, toolbar_slot_count>;

inline constexpr std::size_t slot_index(toolbar_slot s)
{
    return static_cast<std::size_t>(s);
}

/// Lays the toolbar out: the option buttons from the left, the presentation controls (when shown) from
/// the middle at the earliest, the exit button at the right edge and the Menu button left of it.
/// A hidden control keeps left 0.
toolbar_places arrange_toolbar(const toolbar_options& options, const toolbar_widths& widths,
                               int toolbar_width, bool presentation_shown);

} // namespace application
