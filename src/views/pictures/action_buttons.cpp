/*
 * Each button is an element set up from a row of one table, and a click becomes a request to the
 * owner. The constructor copies the rectangle and name, which the page may then change, while the
 * picture file and action are read from the row when needed.
 */
#include "views/pictures/action_buttons.h"

namespace views {

using now = button_kind::now;

// The row number is the Index of button_of, so moving a row changes which class gets it. Rows that
// leave out the last member get now::none.
const button_kind button_kinds[9] = {
    {"Start button", 100, 100, 2000, 1000, "Start simulation", "start_button.emf", "Start button action"},
    {"Parameter animation button", 1000, 9500, 500, 500, "Start animation", "parameter_animation_button.emf",
     "Animation"},
    {"Parameter variation button", 1500, 9500, 500, 500, "Start parameter variation",
     "parameter_variation_button.emf", "Variation"},
    {"Parameter fluctuation button", 2000, 9500, 500, 500, "Start fluctuation",
     "parameter_fluctuation_button.emf", "Fluctuation"},
    {"Next configuration button", 500, 9500, 500, 500, "Next configuration", "next_configuration_button.emf",
     "Next presentation page"},
    {"Previous configuration button", 0, 9500, 500, 500, "Previous configuration",
     "previous_configuration_button.emf", "Previous presentation page"},
    {"Acquire button", 100, 100, 2000, 1000, "Acquire spectra", "acquire_button.emf", "Acquire"},
    {"Next view button", 9500, 9500, 500, 500, "Next view", "next_view_button.emf", "", now::next_view},
    {"Previous view button", 9000, 9500, 500, 500, "Previous view", "previous_view_button.emf", "",
     now::previous_view},
};

action_button::action_button(const button_kind& kind) : metafile_view(kind.type_name), kind_(kind)
{
    // kind_ stays a reference, so a row must outlive its button.
    left = kind.left;
    top = kind.top;
    width = kind.width;
    height = kind.height;
    name = kind.name;
}

void action_button::load_default_picture()
{
    // Without a result the present picture stays.
    if (auto p = program_metafile(kind_.picture_file, true)) picture = std::move(*p);
}

void action_button::object_click(int, int, const view_scales&)
{
    // An owner that is no action_host, or no owner at all, makes the click do nothing.
    auto* main = dynamic_cast<action_host*>(owner);
    if (!main) return;
    switch (kind_.at_once) {
    case now::next_view:
        main->show_next_view();
        break;
    case now::previous_view:
        main->show_previous_view();
        break;
    case now::none:
        main->set_button_action(kind_.action);
        break;
    }
}

} // namespace views
