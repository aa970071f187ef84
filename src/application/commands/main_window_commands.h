// The main window's command centre: its menus, toolbar, status-panel graph controls and picture
// handlers, bound to the window and its parts.
#pragma once
#include <memory>

#include "application/commands/fit_commands.h"
#include "application/commands/main_menu.h"
#include "application/commands/main_menu_switch.h"
#include "application/commands/main_toolbar.h"
#include "application/view_area/picture_mouse.h"
#include "application/view_area/presentation_pages.h"
#include "application/view_area/view_commands.h"

namespace application {

class TZENTO_98_main;

/// Everything the commands keep beside the window; it lives as long as the window's hooks that hold it.
struct main_window_commands
{
    explicit main_window_commands(TZENTO_98_main& window);

    TZENTO_98_main& window;
    main_menu menu;
    main_menu_switch menu_switch;
    std::unique_ptr<main_toolbar> toolbar;
    selected_graph_controls graph_controls;
    std::unique_ptr<view_commands> views;
    std::unique_ptr<presentation_pages> presentation;
    std::unique_ptr<picture_mouse> mouse;
    fit_set_dialogs set_dialogs;

    /// The toolbar options of the window's fields.
    toolbar_options options() const;
    void set_options(const toolbar_options& o);
    /// Lays the toolbar out and shows the options' check marks.
    void arrange_toolbar();
    /// Runs the action a clicked action button left in the window, then clears it.
    void run_button_action();
};

/// Builds the commands on the window (the registry's commands hook).
void install_main_window_commands(TZENTO_98_main& window);

} // namespace application
