// The menus in bar order; the object window's "&?" menu stays on the bar, hidden, with its graphics
// help, as does the "&Acquire" menu.
#include "application/commands/main_menu.h"

#include "application/commands/sibling_tools.h"

namespace application {

namespace {
// Appends an item under `parent` and hands it back. The constructor keeps the address of the
// result, so an item must stay where it is in memory while its parent grows.
platform::menu_item& add(platform::menu_item& parent, const char* name, const char* caption,
                         const char* hint = "")
{
    auto& i = parent.add(caption);
    i.name = name;
    i.hint = hint;
    return i;
}

// Inserts a menu on the bar directly behind a given one, which is found by its address and not by
// name or caption. Captions can therefore be reworded without moving a menu.
platform::menu_item& insert_after(platform::menu_item& bar, const platform::menu_item* before,
                                  const char* name, const char* caption, const char* hint = "")
{
    // If `before` is null or not on the bar, `at` stays 0 and the menu goes to the front. With
    // `before` at index 2 the new menu gets index 3.
    std::size_t at = 0;
    for (std::size_t i = 0; i < bar.count(); ++i)
        if (&bar.item(i) == before) at = i + 1;
    auto& i = bar.insert(at, caption);
    i.name = name;
    i.hint = hint;
    return i;
}
} // namespace

// The item members have no default values, so each one has to be assigned here before anything
// reads it; a null test elsewhere would not catch a forgotten one. The window's own File1,
// Update1, Options1 and Help1 must exist already, because the new items hang on them.
main_menu::main_menu(framework::Tgeneric_zento_object& window)
{
    platform::menu_item& bar = window.menu();
    platform::menu_item& options = *window.Options1;

    Password1 = &add(options, "Password1", "Password", "Set or change the edit password");
    Username1 = &add(options, "Username1", "Username", "Enter the name of the current user");
    Database1 = &add(options, "Database1", "Database", "Select the material database folder");
    Toolbar1 = &add(options, "Toolbar1", "Toobar");
    // For the toolbar switches the member ends in _option while the item's name ends in button1,
    // so a search for one does not find the other.
    Method_option = &add(*Toolbar1, "Methodbutton1", "Method button");
    Acquire_option = &add(*Toolbar1, "Acquirebutton1", "Acquire button");
    Import_option = &add(*Toolbar1, "Importbutton1", "Import button");
    Start_option = &add(*Toolbar1, "Startbutton1", "Start button");
    Export_option = &add(*Toolbar1, "Exportbutton1", "Export button");
    Workbook_option = &add(*Toolbar1, "Workbookbutton1", "Workbook button");
    View_option = &add(*Toolbar1, "Viewbutton1", "View button");
    Autoscale_option = &add(*Toolbar1, "Autoscalebutton1", "Autoscale button");
    Menu_option = &add(*Toolbar1, "Menubutton1", "Menu button");
    Toolbar1->add_separator();
    Alloff1 = &add(*Toolbar1, "Alloff1", "All off");
    Allon1 = &add(*Toolbar1, "Allon1", "All on");
    Statusbar = &add(options, "Statusbar", "Statusbar");
    // The mark starts as set; later it follows the panel's real visibility, or is cleared when the
    // presentation hides the panel.
    Statusbar->checked = true;
    Sampledescription1 = &add(options, "Sampledescription1", "Sample description");
    Rating1 = &add(options, "Rating1", "Rating");
    show_rating = &add(*Rating1, "show_rating", "Show");
    Changelevelthreshold1 = &add(*Rating1, "Changelevelthreshold1", "Change level threshold");
    Changeleveldescription1 = &add(*Rating1, "Changeleveldescription1", "Change level description");
    Showsettings1 = &add(*Rating1, "Showsettings1", "Show settings");
    Menuvisibleatstart1 = &add(options, "Menuvisibleatstart1", "Menu visible at start");
    Showslidersafterloading1 = &add(options, "Showslidersafterloading1", "Show sliders after loading");
    Showspectraafterloading1 = &add(options, "Showspectraafterloading1", "Show spectra after loading");
    Animationinterval1 = &add(options, "Animationinterval1", "Parameter animation interval");
    Saveacquiredspectra1 = &add(options, "Saveacquiredspectra1", "Save acquired spectra");
    Startfitafteracquiring1 =
        &add(options, "Startfitafteracquiring1", "Start fit after acquiring new spectra");
    // The two sides exclude each other: the handler that turns one on clears the other and
    // rewrites both marks.
    Syncbatchright1 = &add(options, "Syncbatchright1", "Synchronize batch control window: Right side");
    Syncbatchbottom1 = &add(options, "Syncbatchbottom1", "Synchronize batch control window: Bottom");
    Batchontop1 = &add(options, "Batchontop1", "Batch control always on top");

    // Only File1 and Update1 serve as anchors from the object window; the other bar menus are
    // placed behind one made in this constructor.
    Objects1 = &insert_after(bar, window.File1, "Objects1", "&Objects");
    Materials1 = &add(*Objects1, "Materials1", "&Materials");
    Layerstacks1 = &add(*Objects1, "Layerstacks1", "Layer stacks");
    Spectra1 = &add(*Objects1, "Spectra1", "&Spectra");
    Fitparameters1 = &add(*Objects1, "Fitparameters1", "&Fit parameters");
    Masterparameters1 = &add(*Objects1, "Masterparameters1", "Master parameters");
    Views1 = &add(*Objects1, "Views1", "Views");
    Fitparametersets1 = &add(*Objects1, "Fitparametersets1", "Fit parameter sets");
    Distributions1 = &add(*Objects1, "Distributions1", "Distributions");
    Spectrometers1 = &add(*Objects1, "Spectrometers1", "Spectrometers");
    Objects1->add_separator();
    Opticalfunctions1 = &add(*Objects1, "Opticalfunctions1", "Optical functions");

    // From here each new menu is the anchor of the next: Range, Start, Stop, then the set menu. An
    // anchor has to be built before the menu that names it, so changing the bar's order means
    // changing both the anchors and the order of these statements.
    Range1 = &insert_after(bar, window.Update1, "Range1", "&Range", "Set a common spectral range");
    // Start and Stop get no submenu: they are commands that stand on the bar itself.
    Start1 = &insert_after(bar, Range1, "Start1", "&Start", "Start the automatic fit");
    Stop1 = &insert_after(bar, Start1, "Stop1", "St&op", "Stop the automatic fit");
    Fitparameterset1 = &insert_after(bar, Stop1, "Fitparameterset1", "Fit &parameter set");
    Loadset1 = &add(*Fitparameterset1, "Loadset1", "&Load");
    Storeset1 = &add(*Fitparameterset1, "Storeset1", "&Store");

    Actions1 = &insert_after(bar, Fitparameterset1, "Actions1", "Actions");
    // Runs the same command as the hidden Acquire1 on the bar.
    Acquire2 = &add(*Actions1, "Acquire2", "&Acquire");
    Actions1->add_separator();
    Copytoclipboard1 = &add(*Actions1, "Copytoclipboard1", "&Copy to clipboard");
    Copybitmap1 = &add(*Actions1, "Copybitmap1", "Copy bitmap");
    Actions1->add_separator();
    Showspectra1 = &add(*Actions1, "Showspectra1", "&Show spectra");
    Showfirstlayerstack1 = &add(*Actions1, "Showfirstlayerstack1", "Show first layer stack");
    Actions1->add_separator();
    Editcurrentview1 = &add(*Actions1, "Editcurrentview1", "Edit current view");
    Autoscaleviewgraphs1 = &add(*Actions1, "Autoscaleviewgraphs1", "Autoscale view graphs");
    Createviewofspectra1 = &add(*Actions1, "Createviewofspectra1", "Create view of spectra");
    Createviewofopticalconstants1 =
        &add(*Actions1, "Createviewofopticalconstants1", "Create view of optical constants");
    // The entries of this submenu carry captions for the user only; the type of view that each one
    // adds is named in its click handler.
    Addtoview1 = &add(*Actions1, "Addtoview1", "Add to view ...");
    Addtext1 = &add(*Addtoview1, "Addtext1", "text");
    Addsymbol1 = &add(*Addtoview1, "Addsymbol1", "symbol");
    Addworkbookcolumns1 = &add(*Addtoview1, "Addworkbookcolumns1", "workbook display (columns)");
    Addworkbookrows1 = &add(*Addtoview1, "Addworkbookrows1", "workbook display (rows)");
    Actions1->add_separator();
    // Each study comes as a pair, the study and its repetition. The repeating items are also
    // clicked from code when a button on the picture asks for that study.
    Parametervariation1 = &add(*Actions1, "Parametervariation1", "Parameter variation");
    Repeatparametervariation1 = &add(*Actions1, "Repeatparametervariation1", "Repeat parameter variation");
    Parameteranimation1 = &add(*Actions1, "Parameteranimation1", "Parameter animation");
    Repeatparameteranimation1 = &add(*Actions1, "Repeatparameteranimation1", "Repeat parameter animation");
    Parameterfluctuation1 = &add(*Actions1, "Parameterfluctuation1", "Parameter fluctuation");
    Repeatparameterfluctuation1 =
        &add(*Actions1, "Repeatparameterfluctuation1", "Repeat parameter fluctuation");
    Actions1->add_separator();
    Showbatchcontrol1 = &add(*Actions1, "Showbatchcontrol1", "Show batch control");
    Showpresentation1 = &add(*Actions1, "Showpresentation1", "Show presentation");

    Tools1 = &insert_after(bar, Actions1, "Tools1", "Tools");
    // One item for each tool, pushed in table order, because the index in `tool_items` later picks
    // the tool to start.
    for (const auto& tool : sibling_tools)
        tool_items.push_back(&add(*Tools1, "", tool.caption));

    // This menu stands in for the object window's Help1, which is hidden below.
    Helpmenu1 = &insert_after(bar, Tools1, "Helpmenu1", "?");
    Onlinehelp1 = &add(*Helpmenu1, "Onlinehelp1", "ZENTO online &help");
    AboutZENTO1 = &add(*Helpmenu1, "AboutZENTO1", "&About ZENTO");

    Acquire1 = &insert_after(bar, Helpmenu1, "Acquire1", "&Acquire");
    Acquire1->visible = false;
    window.Help1->visible = false;
    Graphicshelp1 = &add(*window.Help1, "Graphicshelp1", "Graphics help");
    // The bar is told once, after all items and visibility flags are in place, instead of after
    // each insertion.
    bar.changed();
}

} // namespace application
