// The window of the base object: toolbar, status panel with its hint label, and the menu.
#include "framework/objects/generic_zento_object.h"

namespace framework {

namespace {
// Returns the item by reference so that build_window can keep its address in a field and hang
// further items under it. Without a click argument the handler stays empty, which suits an item
// such as File1 that only holds a submenu.
platform::menu_item& add_item(platform::menu_item& parent, std::string name, std::string caption,
                              std::string hint, std::function<void()> click = {})
{
    auto& item = parent.add(std::move(caption), std::move(click));
    item.name = std::move(name);
    item.hint = std::move(hint);
    return item;
}

} // namespace

// The bounds come in as edges, while set_bounds wants a position and a size: {44, 2, 84, 27}
// becomes a button at (44, 2), 40 wide and 25 high. The handler is moved into the button, so
// whatever it captures must live as long as the button can be clicked.
platform::tool_button& Tgeneric_zento_object::add_tool_button(platform::panel& bar, std::string name,
                                                              std::string caption, std::string hint,
                                                              platform::rect bounds,
                                                              std::function<void()> click)
{
    auto& b = bar.add<platform::tool_button>(std::move(name));
    b.set_caption(std::move(caption));
    b.hint = std::move(hint);
    b.show_hint = true;
    b.set_bounds(bounds.left, bounds.top, bounds.width(), bounds.height());
    b.on_click = std::move(click);
    return b;
}

// Creates the controls from the outside in, since each button, label or menu item is added to a
// parent that must exist already. The handlers capture this and look up the fields and virtual
// methods when they run, so a subclass's override of dopaint, SaveAs1Click or process_key_input is
// reached without wiring it again.
void Tgeneric_zento_object::build_window()
{
    set_caption("Generic zento object");
    // Only the size is set here; passing left() and top() back keeps the position the window
    // already has.
    set_bounds(left(), top(), 600, 405);
    key_preview = true;

    toolbar = &add<platform::panel>("toolbar");
    toolbar->set_align(platform::align::top);
    toolbar->set_height(29);
    // The buttons advance by 42 pixels, 40 for the button and 2 for the gap, and their 25 pixels
    // of height leave 2 above and below in the 29-pixel toolbar. A further button would start at
    // 212.
    exitbutton = &add_tool_button(*toolbar, "exitbutton", "Exit", "Exit the program", {2, 2, 42, 27},
                                  [this] { Exit1Click(); });
    openbutton = &add_tool_button(*toolbar, "openbutton", "Open", "Load new configuration from file",
                                  {44, 2, 84, 27}, [this] { Open1Click(); });
    savebutton = &add_tool_button(*toolbar, "savebutton", "Save", "Save configuration", {86, 2, 126, 27},
                                  [this] { savebuttonClick(); });
    printerbutton = &add_tool_button(*toolbar, "printerbutton", "Print", "Print the graphics",
                                     {128, 2, 168, 27}, [this] { printerbuttonClick(); });
    printersetupbutton = &add_tool_button(*toolbar, "printersetupbutton", "Setup", "Printer setup",
                                          {170, 2, 210, 27}, [this] { printersetupbuttonClick(); });

    status_panel = &add<platform::panel>("status_panel");
    status_panel->set_align(platform::align::bottom);
    status_panel->set_height(22);
    status_panel->bevel_outer = platform::bevel::lowered;
    hint_label = &status_panel->add<platform::label>("hint_label");
    hint_label->set_bounds(4, 3, 580, 16);
    hint_label->set_font_color(platform::colors::red);
    // Hints given to the buttons and menu items end up in this label. An empty hint sets an empty
    // caption, so the previous text does not linger.
    on_hint = [this](const std::string& hint) { hint_label->set_caption(hint); };

    auto& bar = menu();
    File1 = &add_item(bar, "File1", "&File", "");
    New1 = &add_item(*File1, "New1", "&New", "Clear the current configuration");
    Open1 = &add_item(*File1, "Open1", "&Open...", "Load a new configuration from a file",
                      [this] { Open1Click(); });
    Save1 = &add_item(*File1, "Save1", "&Save", "Save the current configuration", [this] { Save1Click(); });
    SaveAs1 = &add_item(*File1, "SaveAs1", "Save &As...", "Save the current configuration to a new file",
                        [this] { SaveAs1Click(); });
    File1->add_separator();
    // Shares its handler with the toolbar button, as Setup does, whereas Save in the menu and on
    // the toolbar go through separate methods.
    Print1 = &add_item(*File1, "Print1", "&Print...", "Print the page to the printer",
                       [this] { printerbuttonClick(); });
    PrintSetup1 = &add_item(*File1, "PrintSetup1", "P&rint Setup...", "Modify the printer setup",
                            [this] { printersetupbuttonClick(); });
    File1->add_separator();
    Options1 = &add_item(*File1, "Options1", "&Options", "Change general program options");
    File1->add_separator();
    Report1 = &add_item(*File1, "Report1", "&Report", "", [this] { Report1Click(); });
    File1->add_separator().hint = "Exit the program";
    Exit1 = &add_item(*File1, "Exit1", "Exit", "", [this] { Exit1Click(); });
    Update1 = &add_item(bar, "Update1", "&Update", "Update the current page", [this] { Update1Click(); });
    Help1 = &add_item(bar, "Help1", "&?", "", [this] { Help1Click(); });

    // Pairs of description and pattern separated by bars; both dialogs use the same string so that
    // they offer the same files.
    const char* filter = "ZENTO 98 object|*.z98|All files|*.*";
    OpenDialog1.filter = filter;
    OpenDialog1.default_ext = "z98";
    OpenDialog1.title = "Load configuration from";
    SaveDialog1.filter = filter;
    SaveDialog1.default_ext = "z98";
    SaveDialog1.title = "Save configuration to";
    SaveDialog1.overwrite_prompt = true;

    // Painting and resizing both end in dopaint, which takes no canvas, so the one handed to the
    // paint event is ignored.
    on_paint = [this](platform::canvas&) { dopaint(); };
    on_resize = [this] { dopaint(); };
    // The event passes the key by reference, but process_key_input takes it by value, so an
    // override cannot change or swallow the key for the platform.
    on_key_down = [this](platform::key_code& key, platform::shift_state shift) {
        process_key_input(key, shift);
    };
    on_mouse_down = [this](platform::mouse_button b, platform::shift_state, int x, int y) {
        FormMouseDown(b, x, y);
    };
    // The close action is not passed on, so FormClose can react to the closing but not alter what
    // the platform does with the window.
    on_close = [this](platform::close_action&) { FormClose(); };
    on_show = [this] { FormShow(); };
}

} // namespace framework
