// The bindings of the main window's commands. Commands that belong to other families (the studies,
// the import road, the results export, the set files) bind their own menu items and buttons by name.
#include "application/commands/main_window_commands.h"

#include "application/commands/database_folder.h"
#include "application/commands/guide_buttons.h"
#include "application/commands/model_commands.h"
#include "application/commands/rating_commands.h"
#include "application/commands/sibling_tools.h"
#include "application/fitting/parameters/fit_parameter_list.h"
#include "application/main_window/zento_98_main.h"
#include "application/sliders/slider_drops.h"
#include "application/studies/study_selection.h"
#include "application/view_area/picture_output.h"
#include "application/view_area/view_source_drag.h"
#include "framework/objects/database_root.h"
#include "layers/distributions/distribution_list.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_drag.h"
#include "layers/spectra/spectrum_simulation.h"
#include "layers/stack/layer_controller.h"
#include "layers/stack/stack_drags.h"
#include "layers/stack_list/layer_stack_list.h"
#include "materials/core/dielectric_function.h"
#include "materials/database/material_database.h"
#include "materials/drag/material_drag.h"
#include "materials/list/df_list.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/input_dialogs.h"
#include "platform/programs.h"
#include "platform/range_controls.h"

namespace application {

namespace {
using item = platform::menu_item*;

// Sets the click handler of a menu item and passes over a null item, so the binding lists below
// need no test of their own.
void bind(item i, std::function<void()> click)
{
    if (i) i->on_click = std::move(click);
}

void show_window(platform::form& f)
{
    f.show();
}

/// The visible part of the picture: what the toolbar and a visible status panel leave.
platform::size visible_picture(TZENTO_98_main& w)
{
    // With a client height of 600, a toolbar of 30 and a visible status panel of 22, 548 remain;
    // with the panel hidden it is 570. A window lower than its bars gives 0, not a negative
    // height.
    int h = w.Image1->client_height() - w.toolbar->height();
    if (w.status_panel->visible()) h -= w.status_panel->height();
    return {w.Image1->client_width(), std::max(h, 0)};
}

void open_help(const std::string& file)
{
    // A failed result carries the text to show; success stays silent.
    const auto opened = platform::open_help_file(file);
    if (!opened) platform::message_box(opened.message);
}

/// The flag of an option item flips, its check mark follows.
void flip(std::uint8_t& flag, item i)
{
    // The flags are bytes, so any value but 0 counts as on, and a flip leaves exactly 0 or 1. The
    // mark is taken from the flag and not flipped by itself, so the two cannot drift apart.
    flag = flag ? 0 : 1;
    if (i) i->checked = flag != 0;
}

void bind_file_menu(main_window_commands& c)
{
    TZENTO_98_main& w = c.window;
    bind(w.New1, [&w] { w.New1Click(); });
    bind(w.Update1, [&w] { w.Update1Click(); });
    // The caption is read at the click, so the printed page gets the title the window has then.
    bind(w.Print1, [&w] { print_view_page(*w.views, w.caption()); });
    w.File1->add_separator();
    // The entries are made once, with placeholder captions, for each place in `recent_items`.
    // Names and captions count from 1 while the index counts from 0, so Recent1 opens
    // recent_files[0].
    for (std::size_t i = 0; i < w.recent_items.size(); ++i) {
        auto& entry = w.File1->add("&" + std::to_string(i + 1) + " ----");
        entry.name = "Recent" + std::to_string(i + 1);
        entry.on_click = [&w, i] {
            // The list of files may be shorter than the menu, so an entry without a file does
            // nothing.
            if (i < w.recent_files.size()) w.load_old_configuration(w.recent_files[i]);
        };
        w.recent_items[i] = &entry;
    }
}

void bind_options_menu(main_window_commands& c)
{
    TZENTO_98_main& w = c.window;
    main_menu& m = c.menu;
    // An empty `edit_password` means that no password is set; the Menu button and the picture's
    // mouse handling both test it that way.
    bind(m.Password1, [&w] { w.password->change_password(w.edit_password); });
    bind(m.Username1, [&w] {
        w.user_name_text = platform::input_box("Username", "Enter name of current user", w.user_name_text);
    });
    bind(m.Sampledescription1, [&w] {
        w.sample_id = platform::input_box("Sample ID", "Enter description of current sample", w.sample_id);
        w.sample_label->set_caption(w.sample_id); // the status bar shows the new description at once
    });
    bind(m.Database1, [&w] {
        // The path has already been changed when the answer comes: it holds the new folder after
        // `chosen`, is empty after `refused` and is unchanged after `cancelled`. Only the first
        // two have something to pass on.
        switch (choose_database_folder(w.database_path)) {
        case database_choice::chosen:
            w.update_database_path();
            break;
        case database_choice::refused:
            // The root is emptied and the lists let go of the folder they showed.
            framework::set_database_root({});
            if (w.materials->df_database) w.materials->df_database->update_database_path();
            w.layer_stacks->update_database_path();
            break;
        case database_choice::cancelled:
            break;
        }
    });

    // Pairs each menu item with the option it switches, as a pointer to member, so that one
    // handler body serves the whole table.
    const std::pair<item, bool toolbar_options::*> option_items[] = {
        {m.Method_option, &toolbar_options::method},
        {m.Acquire_option, &toolbar_options::acquire},
        {m.Import_option, &toolbar_options::import},
        {m.Start_option, &toolbar_options::start},
        {m.Export_option, &toolbar_options::export_results},
        {m.Workbook_option, &toolbar_options::workbook},
        {m.View_option, &toolbar_options::view},
        {m.Autoscale_option, &toolbar_options::autoscale},
    };
    // `option` is captured by value because the table is gone once this function returns, while
    // the handlers live on.
    for (auto [i, option] : option_items)
        bind(i, [&c, option] {
            // Reads the whole set, inverts one option and writes the set back, so the others keep
            // their values. The check marks are not touched here; arrange_toolbar() sets them from
            // the stored options.
            toolbar_options o = c.options();
            o.*option = !(o.*option);
            c.set_options(o);
            c.window.Onresize();
        });
    // All off and All on replace the set in one step, whatever the single switches held before.
    bind(m.Alloff1, [&c] {
        c.set_options(all_toolbar_options_off());
        c.window.Onresize();
    });
    bind(m.Allon1, [&c] {
        c.set_options(all_toolbar_options_on());
        c.window.Onresize();
    });

    bind(m.Statusbar, [&w, &m] {
        // The mark is read back from the panel, so it shows what is really visible. The panel
        // takes or frees height, so the window is realigned before the plot is drawn again.
        w.status_panel->set_visible(!w.status_panel->visible());
        m.Statusbar->checked = w.status_panel->visible();
        w.realign();
        w.update_plot();
    });
    bind(m.show_rating, [&w, &m] { flip(w.rating_shown, m.show_rating); });
    bind(m.Changelevelthreshold1, [&w] { change_level_threshold(w.rating_thresholds); });
    bind(m.Changeleveldescription1, [&w] { change_level_description(w.rating_descriptions); });
    bind(m.Showsettings1, [&w] {
        platform::message_box(
            rating_settings_text(w.rating_thresholds, w.rating_descriptions, w.rating_shown != 0));
    });
    bind(m.Menuvisibleatstart1, [&w, &m] { flip(w.menu_visible_at_start, m.Menuvisibleatstart1); });
    bind(m.Showslidersafterloading1,
         [&w, &m] { flip(w.show_sliders_after_loading, m.Showslidersafterloading1); });
    bind(m.Showspectraafterloading1,
         [&w, &m] { flip(w.show_spectra_after_loading, m.Showspectraafterloading1); });
    bind(m.Saveacquiredspectra1, [&w, &m] { flip(w.save_acquired_spectra, m.Saveacquiredspectra1); });
    bind(m.Startfitafteracquiring1, [&w, &m] { flip(w.start_fit_after_acquire, m.Startfitafteracquiring1); });
    // Turning one side on clears the other; turning it off leaves the other alone. With right = 1
    // and bottom = 0, a click on Bottom gives 0 and 1, and a second click gives 0 and 0. Both
    // marks are rewritten because either flag may have changed.
    const auto synchronise = [&w, &m](std::uint8_t& on, std::uint8_t& other) {
        on = on ? 0 : 1;
        if (on) other = 0;
        m.Syncbatchright1->checked = w.sync_batch_right != 0;
        m.Syncbatchbottom1->checked = w.sync_batch_bottom != 0;
        w.update_plot();
    };
    // The handlers differ only in which flag comes first. Each keeps its own copy of
    // `synchronise`, since the local one ends with this function.
    bind(m.Syncbatchright1, [&w, synchronise] { synchronise(w.sync_batch_right, w.sync_batch_bottom); });
    bind(m.Syncbatchbottom1, [&w, synchronise] { synchronise(w.sync_batch_bottom, w.sync_batch_right); });
    bind(m.Batchontop1, [&w, &m] {
        flip(w.batch_on_top, m.Batchontop1);
        // The flag only records the choice, so the batch window has to be told as well.
        w.batch_control->set_on_top(w.batch_on_top != 0);
    });

    // The order is not that of the menu: the rating comes before the status bar. A new item put in
    // the middle would shift those behind it for code that reads them by position.
    w.options_menu = {m.show_rating,
                      m.Statusbar,
                      m.Menuvisibleatstart1,
                      m.Showslidersafterloading1,
                      m.Showspectraafterloading1,
                      m.Saveacquiredspectra1,
                      m.Startfitafteracquiring1,
                      m.Syncbatchright1,
                      m.Syncbatchbottom1,
                      m.Batchontop1};
}

void bind_object_and_fit_menus(main_window_commands& c)
{
    TZENTO_98_main& w = c.window;
    main_menu& m = c.menu;
    // Some members are forms themselves and others hand out their form through window();
    // show_window() takes either.
    bind(m.Materials1, [&w] { show_window(*w.materials); });
    bind(m.Layerstacks1, [&w] { show_window(*w.layer_stacks); });
    bind(m.Spectra1, [&w] { show_window(*w.spectra); });
    bind(m.Fitparameters1, [&w] { show_window(w.fit_parameters->window()); });
    bind(m.Masterparameters1, [&w] { show_window(w.master_parameters->window()); });
    bind(m.Views1, [&w] { show_window(w.views->window()); });
    bind(m.Fitparametersets1, [&w] { show_window(w.fp_sets->window()); });
    bind(m.Distributions1, [&w] { show_window(*w.distributions); });
    bind(m.Spectrometers1, [&w] { show_window(w.spectrometers->window()); });
    bind(m.Opticalfunctions1, [&w] {
        // The caption is set at each opening, so the window bears this title whatever it was
        // called before.
        w.functions->window().set_caption("Optical functions");
        show_window(w.functions->window());
    });
    bind(m.Range1, [&w] { range_command(w, *w.materials, *w.spectra); });
    // Start and Stop call the same pair of methods that the toolbar's single button chooses
    // between; here the item names the direction, so no state is tested.
    bind(m.Start1, [&w] { w.global_start(); });
    bind(m.Stop1, [&w] { w.global_stop(); });
}

void bind_actions_menu(main_window_commands& c)
{
    TZENTO_98_main& w = c.window;
    main_menu& m = c.menu;
    bind(m.Acquire2, [&w] { w.AcquireClick(); });
    bind(m.Acquire1, [&w] { w.AcquireClick(); });
    bind(m.Copytoclipboard1, [&w] { copy_view_to_clipboard(*w.views); });
    // The size is worked out at the click, because the status panel may have been shown or hidden
    // since the binding.
    bind(m.Copybitmap1, [&w] { copy_view_bitmap(*w.views, visible_picture(w)); });
    bind(m.Showspectra1, [&w] {
        // Each spectrum gets its window shown; a row that yields no spectrum is passed over.
        for (int i = 0; i < w.spectra->item_count(); ++i)
            if (auto* s = w.spectra->spectrum(i)) s->show();
    });
    bind(m.Showfirstlayerstack1, [&w] {
        // The count is tested first because front() on an empty list is undefined. The cast then
        // lets through only a stack that is a window.
        if (w.layer_stacks->item_count() > 0)
            if (auto* stack = dynamic_cast<platform::form*>(w.layer_stacks->items.front().get()))
                stack->show();
    });
    // The handlers keep a reference to the object and not to its owning pointer. The view commands
    // must therefore exist before this call and must not be replaced while the menu can still call
    // them.
    view_commands& v = *c.views;
    bind(m.Editcurrentview1, [&v] { v.edit_current_view(); });
    bind(m.Autoscaleviewgraphs1, [&v] { v.autoscale_view_graphs(); });
    bind(m.Createviewofspectra1, [&v] { v.create_view_of_spectra(); });
    bind(m.Createviewofopticalconstants1, [&v] { v.create_view_of_optical_constants(); });
    // These strings name view types for add_to_view() and are not captions, so rewording them
    // would change what is asked for.
    bind(m.Addtext1, [&v] { v.add_to_view("Text view"); });
    bind(m.Addsymbol1, [&v] { v.add_to_view("Metafile view"); });
    bind(m.Addworkbookcolumns1, [&v] { v.add_to_view("Workbook graph (columns)"); });
    bind(m.Addworkbookrows1, [&v] { v.add_to_view("Workbook graph (rows)"); });
    bind(m.Showbatchcontrol1, [&w] { show_window(w.batch_control->window()); });
    bind(m.Showpresentation1, [&c] { c.presentation->show_presentation(); });

    // The index links an item to its tool and is captured by value, so each handler keeps its own.
    for (std::size_t i = 0; i < m.tool_items.size(); ++i)
        bind(m.tool_items[i], [i] { start_sibling_tool(sibling_tools[i]); });
    bind(m.Onlinehelp1, [&w] { open_help(framework::program_help_file); });
    bind(m.Graphicshelp1, [&w] {
        w.help_file = w.program_folder() + "graphics.hlp";
        open_help("graphics.hlp");
    });
    bind_study_commands(w, m);
}

// Lays out the status panel from left to right at fixed positions: the selected graph's name,
// three small buttons, four scroll bars, the cursor position and the hint. It also fills
// `graph_controls`, which the constructor hands to the view commands, so it has to run before they
// are made.
void build_status_controls(main_window_commands& c)
{
    TZENTO_98_main& w = c.window;
    platform::panel& panel = *w.status_panel;
    auto& caption = panel.add<platform::label>("selected_graph_label");
    caption.set_caption("Selected graph:");
    caption.set_bounds(358, 3, 78, 16);
    w.view_object_name->set_bounds(438, 3, 100, 16);
    // The buttons are 18 wide and placed 20 apart, at 540, 560 and 580, which leaves a gap of 2
    // between them.
    const auto small_button = [&panel](const char* id, const char* text, const char* hint, int left,
                                       std::function<void()> click) {
        auto& b = panel.add<platform::button>(id);
        b.set_caption(text);
        b.hint = hint;
        b.show_hint = true;
        b.set_bounds(left, 2, 18, 18);
        b.on_click = std::move(click);
    };
    // The view commands are made after these controls, which they use: the handlers find them late.
    small_button("restore_button", "R", "Restore graphics parameters", 540,
                 [&c] { c.views->restore_button_click(); });
    small_button("auto_button", "A", "Autoscale graph", 560, [&c] { c.views->auto_button_click(); });
    small_button("edit_button", "E", "Edit graphics parameters", 580, [&c] { c.views->edit_button_click(); });
    // The bars are 56 wide and placed 58 apart, from 602 to 776. The last one ends at 832, just
    // short of the cursor position at 836, so a wider or additional bar means moving everything to
    // its right.
    const auto bar = [&panel, &c](const char* id, const char* hint, int position, int left) {
        auto& b = panel.add<platform::scroll_bar>(id);
        b.hint = hint;
        b.show_hint = true;
        b.set_range(0, 100);
        // The position is set before `on_change` is assigned, so building a bar cannot call the
        // view commands, which do not exist yet.
        b.set_position(position);
        b.large_change = 5;
        b.set_bounds(left, 3, 56, 16);
        b.on_change = [&c] { c.views->rescale_selected_field_view(); };
        return &b;
    };
    c.graph_controls.view_object_name = w.view_object_name;
    // The scale bars start at 100, the full scale, and the move bars at 50, the middle of their
    // range.
    c.graph_controls.x_scale_bar = bar("x_scale_bar", "Scale the x-axis from 0 to 100%", 100, 602);
    c.graph_controls.x_move_bar = bar("x_move_bar", "Move along x-axis", 50, 660);
    c.graph_controls.y_scale_bar = bar("y_scale_bar", "Scale the y-axis from 0 to 100%", 100, 718);
    c.graph_controls.y_move_bar = bar("y_move_bar", "Move along y-axis", 50, 776);
    w.cursor_position->set_bounds(836, 3, 120, 16);
    w.hint_label->set_bounds(960, 3, 200, 16);
}

/// The window's drag fields follow the protocol's state (they are what the window's data shows).
void copy_drag_state(TZENTO_98_main& w, const picture_drag_state& s)
{
    w.move_active = s.move_active;
    w.resize_active = s.resize_active;
    w.click_active = s.click_active;
    w.drag_x = s.drag_x;
    w.drag_y = s.drag_y;
    w.drag_x1 = s.drag_x1;
    w.drag_y1 = s.drag_y1;
    w.size_x = s.size_x;
    w.size_y = s.size_y;
    w.size_y1 = s.size_y1;
}

void bind_picture(main_window_commands& c)
{
    TZENTO_98_main& w = c.window;
    // The hooks are given by position: is a password set, ask for it, redraw, forget the pending
    // button action, run it. Several have the same signature, so two in the wrong order would
    // still compile.
    picture_mouse::hooks hooks{
        [&w] { return !w.edit_password.empty(); }, [&w] { return w.password->ask_password(w.edit_password); },
        [&w] { w.update_plot(); }, [&w] { w.button_action.clear(); }, [&c] { c.run_button_action(); }};
    c.mouse = std::make_unique<picture_mouse>(*w.views, std::move(hooks));
    // The handlers below keep this plain reference, so `c.mouse` must not be replaced while the
    // picture can still call them.
    picture_mouse& mouse = *c.mouse;
    // In all three mouse handlers the protocol works first and its state is copied afterwards; the
    // other way round, the window's fields would lag one event behind.
    w.Image1->on_mouse_down = [&w, &mouse](platform::mouse_button b, platform::shift_state s, int x, int y) {
        mouse.mouse_down(b, s, x, y);
        copy_drag_state(w, mouse.state);
    };
    w.Image1->on_mouse_move = [&w, &mouse](platform::shift_state s, int x, int y) {
        mouse.mouse_move(s, x, y);
        copy_drag_state(w, mouse.state);
    };
    w.Image1->on_mouse_up = [&w, &mouse](platform::mouse_button b, platform::shift_state s, int x, int y) {
        mouse.mouse_up(b, s, x, y);
        copy_drag_state(w, mouse.state);
    };
    // Every drag is accepted over the picture; a dragged material, spectrum, layer stack or other object
    // a view element shows becomes a new element at the drop point.
    w.Image1->drop.on_drag_over = [](const platform::drop_info&) { return true; };
    w.Image1->drop.on_drop = [&w](const platform::drop_info& info) {
        const int x = info.position.x, y = info.position.y;
        // A material or a spectrum is plotted by a field view, a layer stack drawn by a stack view.
        const auto place = [&w, x, y](const char* type, framework::list_object* source) {
            // A drag that carries no object adds no element and causes no redraw.
            if (!source) return;
            w.create_view_element(type, source, x, y);
            w.update_plot();
        };
        // The kinds of drag are tried in turn and the first match wins. Data of none of these
        // kinds has no effect, although the drag was accepted on its way over the picture.
        if (const auto* m = materials::material_drag_of(info.data))
            place("Field view", m->material);
        else if (const auto* s = layers::spectrum_drag_of(info.data))
            place("Field view", s->spectrum);
        else if (const auto* k = layers::stack_drag_of(info.data))
            place("Layer stack view", k->stack);
        else if (const view_source_drag* d = view_source_drag_of(info.data); d && d->source) {
            // Here the drag itself names the type of view, while the cases above fix it.
            w.create_view_element(d->element_type, d->source, x, y);
            w.view_update();
        }
    };
}

/// A fit-parameter row or a term parameter dropped on a spectrum's window opens its slider there.
void bind_spectrum_window_drops(TZENTO_98_main& w)
{
    // The result tells whether the drop was used; without a parameter list it is false and nothing
    // is opened.
    w.spectra->window_drop = [&w](layers::TSpectrum_simulation& target, const platform::drop_info& drop) {
        auto* list = dynamic_cast<Tfit_parameter_list*>(&w.fit_parameters->window());
        return list && drop_slider_on_spectrum(*list, target, drop);
    };
}
} // namespace

// The order of the steps matters. The menu exists before the body runs, so the bindings find their
// items. The toolbar comes before the presentation, which takes three of its controls. The status
// controls come before the view commands, which use them, and both of these come before the menu
// bindings, which keep a reference to the view commands.
main_window_commands::main_window_commands(TZENTO_98_main& w) : window(w), menu(w), menu_switch(w)
{
    main_toolbar::actions actions;
    actions.method = [&w] { w.Open1Click(); };
    actions.acquire = [&w] {
        w.AcquireClick();
        w.update_plot();
    };
    // One button both starts and stops. A running sequence counts too, even if fitting() reports
    // no fit at that moment.
    actions.start = [&w] { w.sequence_running || w.fitting() ? w.global_stop() : w.global_start(); };
    actions.workbook = [&w] { show_window(*w.workbook); };
    // The view commands and the presentation are not made yet. The handlers therefore capture
    // `this` and look them up at the click.
    actions.view = [this] { views->show_next_view(); };
    actions.autoscale = [this] { views->autoscale_view_graphs(); };
    actions.previous_page = [this] { presentation->previous_page(); };
    actions.page_chosen = [this] { presentation->page_chosen(); };
    actions.next_page = [this] { presentation->next_page(); };
    // Whether a password is set is read at the click, so one that was set or changed in this
    // session counts at once.
    actions.menu = [this, &w] {
        menu_button_click(menu_switch, !w.edit_password.empty(),
                          [&w] { return w.password->ask_password(w.edit_password); });
    };
    // The object window's file and printer buttons have no place on this toolbar.
    for (platform::tool_button* b : {w.openbutton, w.savebutton, w.printerbutton, w.printersetupbutton})
        if (b) b->hide();
    // The exit action is left empty, so the window's own exit handler stays in force.
    toolbar = std::make_unique<main_toolbar>(*w.toolbar, *w.exitbutton, std::move(actions));

    build_status_controls(*this);
    views = std::make_unique<view_commands>(*w.views, graph_controls, [&w] { w.update_plot(); });
    presentation = std::make_unique<presentation_pages>(
        presentation_pages::controls{toolbar->presentation_previous, toolbar->page_list,
                                     toolbar->presentation_next},
        w.presentation_folder,
        presentation_pages::hooks{[&w](const std::string& file) { w.load_old_configuration(file); },
                                  [&w, this] {
                                      // The panel is hidden here without its menu item's handler,
                                      // so the mark has to be cleared by hand or it would still
                                      // show the panel as visible.
                                      w.status_panel->hide();
                                      menu.Statusbar->checked = false;
                                      // Maximised, also when the page just loaded gave the window
                                      // the bounds it was saved with.
                                      w.set_state(platform::form::window_state::maximized);
                                  },
                                  [this] { arrange_toolbar(); }});

    bind_file_menu(*this);
    bind_options_menu(*this);
    bind_object_and_fit_menus(*this);
    bind_actions_menu(*this);
    bind_picture(*this);
    bind_spectrum_window_drops(w);
    build_guide_buttons(w);
    // Import and Export have no handler until this call sets them, so it must come after the
    // toolbar is made.
    bind_fit_commands(*this);
}

// Reads the window's stored flags, any value but 0 counting as on. set_options() is the way back,
// so a new option needs a line in both, and one in the table of arrange_toolbar() if it has a menu
// item.
toolbar_options main_window_commands::options() const
{
    const TZENTO_98_main& w = window;
    toolbar_options o;
    o.method = w.show_method_button != 0;
    o.acquire = w.show_acquire_button != 0;
    o.import = w.show_import_button != 0;
    o.start = w.show_start_button != 0;
    o.export_results = w.show_export_button != 0;
    o.workbook = w.show_workbook_button != 0;
    o.view = w.show_view_button != 0;
    o.autoscale = w.show_autoscale_button != 0;
    o.menu = w.show_menu_button != 0;
    return o;
}

// Stores the options as 1 or 0 and redraws nothing; the menu handlers call Onresize() after it.
void main_window_commands::set_options(const toolbar_options& o)
{
    TZENTO_98_main& w = window;
    w.show_method_button = o.method;
    w.show_acquire_button = o.acquire;
    w.show_import_button = o.import;
    w.show_start_button = o.start;
    w.show_export_button = o.export_results;
    w.show_workbook_button = o.workbook;
    w.show_view_button = o.view;
    w.show_autoscale_button = o.autoscale;
    w.show_menu_button = o.menu;
}

void main_window_commands::arrange_toolbar()
{
    // Buttons and marks are set from the same copy of the options, so the menu agrees with the
    // layout that was asked for.
    const toolbar_options o = options();
    toolbar->arrange(o);
    const std::pair<item, bool> checks[] = {
        {menu.Method_option, o.method},
        {menu.Acquire_option, o.acquire},
        {menu.Import_option, o.import},
        {menu.Start_option, o.start},
        {menu.Export_option, o.export_results},
        {menu.Workbook_option, o.workbook},
        {menu.View_option, o.view},
        {menu.Autoscale_option, o.autoscale},
        {menu.Menu_option, o.menu},
    };
    // No pointer is tested here, because these items are all made by the menu's constructor.
    for (auto [i, on] : checks)
        i->checked = on;
}

// Runs the action left in `button_action`, matched by its exact text; an empty or unknown text
// does nothing.
void main_window_commands::run_button_action()
{
    TZENTO_98_main& w = window;
    // The text is copied and cleared before the action runs. A new text that the action itself may
    // leave is then not wiped afterwards, and the old one cannot run twice.
    const std::string action = w.button_action;
    w.button_action.clear();
    // Clicking the menu item runs the handler bound to it, so the picture's button and the menu do
    // the same.
    const auto click = [](item i) {
        if (i) i->click();
    };
    if (action == "Animation")
        click(menu.Repeatparameteranimation1);
    else if (action == "Variation")
        click(menu.Repeatparametervariation1);
    else if (action == "Fluctuation")
        click(menu.Repeatparameterfluctuation1);
    else if (action == "Next presentation page")
        presentation->next_page();
    else if (action == "Previous presentation page")
        presentation->previous_page();
    else if (action == "Acquire")
        w.acquire_spectra();
    else if (action == "Start button action")
        w.sequence_running || w.fitting() ? w.global_stop() : w.global_start();
}

void install_main_window_commands(TZENTO_98_main& window)
{
    // Shared, because several hooks each hold a copy and a std::function needs a callable that can
    // be copied. The handlers made in the constructor keep plain references to this object, so it
    // must stay at its address and must not be copied or moved.
    auto commands = std::make_shared<main_window_commands>(window);
    // The window's hooks keep the commands alive; they go with the window.
    window.arrange_toolbar = [commands] { commands->arrange_toolbar(); };
    // Asking for the state the menu already has does nothing.
    window.set_menu_attached = [commands](bool on) { commands->menu_switch.set_shown(on); };
    window.show_next_view = [commands] { commands->views->show_next_view(); };
    window.show_previous_view = [commands] { commands->views->show_previous_view(); };
    window.presentation_page_hook = [commands] { commands->presentation->update_presentation(); };
    // The first layout is done here, because until then the buttons stand at left edge 0 and the
    // marks do not show the stored options.
    commands->arrange_toolbar();
}

} // namespace application
