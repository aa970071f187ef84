// The main window's menu bar: the menus and items of the command centre, added to the object window's
// own File and Update menus. Their click handlers are bound by the main window's commands.
#pragma once
#include <vector>

#include "framework/objects/generic_zento_object.h"
#include "platform/menu_item.h"

namespace application {

struct main_menu
{
    /// Builds the menus on the window's menu bar.
    explicit main_menu(framework::Tgeneric_zento_object& window);

    using item = platform::menu_item*;

    // File, and its Options submenu.
    item Password1, Username1, Database1;
    item Toolbar1, Method_option, Acquire_option, Import_option, Start_option, Export_option, Workbook_option,
        View_option, Autoscale_option, Menu_option, Alloff1, Allon1;
    item Statusbar, Sampledescription1;
    item Rating1, show_rating, Changelevelthreshold1, Changeleveldescription1, Showsettings1;
    item Menuvisibleatstart1, Showslidersafterloading1, Showspectraafterloading1, Animationinterval1;
    item Saveacquiredspectra1, Startfitafteracquiring1, Syncbatchright1, Syncbatchbottom1, Batchontop1;
    // Objects.
    item Objects1, Materials1, Layerstacks1, Spectra1, Fitparameters1, Masterparameters1, Views1,
        Fitparametersets1, Distributions1, Spectrometers1, Opticalfunctions1;
    // The bar.
    item Range1, Start1, Stop1, Fitparameterset1, Loadset1, Storeset1;
    // Actions.
    item Actions1, Acquire2, Copytoclipboard1, Copybitmap1, Showspectra1, Showfirstlayerstack1,
        Editcurrentview1, Autoscaleviewgraphs1, Createviewofspectra1, Createviewofopticalconstants1,
        Addtoview1, Addtext1, Addsymbol1, Addworkbookcolumns1, Addworkbookrows1, Parametervariation1,
        Repeatparametervariation1, Parameteranimation1, Repeatparameteranimation1, Parameterfluctuation1,
        Repeatparameterfluctuation1, Showbatchcontrol1, Showpresentation1;
    // Tools, help, and the hidden menus.
    item Tools1;
    std::vector<item> tool_items; ///< in the order of sibling_tools
    item Helpmenu1, Onlinehelp1, AboutZENTO1, Acquire1, Graphicshelp1;
};

} // namespace application
