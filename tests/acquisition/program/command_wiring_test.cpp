// The commands of both main windows of the program: every visible menu item and toolbar button has a
// command, and pressing one shows its Part's effect (a window, a dialog, a message, a new page).
#include <gtest/gtest.h>

#include <functional>

#include "acquisition/program/program_fixture.h"
#include "layers/distributions/distribution_list.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_simulation.h"
#include "layers/stack/layer_controller.h"
#include "layers/stack_list/layer_stack_list.h"
#include "materials/list/df_list.h"
#include "quantities/designer/vitrel_designer.h"
#include "quantities/list/int_quant_list.h"

namespace zento_test {
namespace {

// Opens one of the program's two main windows, presses a command the way a user would, and
// compares what appears with what a table expects. One suite walks the visible menu tree, the
// toolbar and the guide buttons and only asks whether a handler is bound. The other runs one table
// row per test: start the window, press a menu path or a named button, then call the row's effect
// on the fixture. Both rest on the same fixture, whose start has to run before anything reads the
// window.
enum class window_kind { main, designer };

class command_wiring : public program_window_test
{
  public:
    // Both kinds end up in the same base-class pointer, so cases reach either window through w().
    // The window has to exist before it is shown, resized and pressed.
    void start(window_kind kind)
    {
        if (kind == window_kind::designer)
            main = std::make_unique<quantities::TVitrel_designer>(
                all_program_parts(), application::start_options{{}, folder.path()});
        else
            main = std::make_unique<application::TZENTO_98_main>(
                all_program_parts(), application::start_options{{}, folder.path()});
        main->show();
        platform::user_resize(*main, 1000, 700);
        // Clearing comes last, so messages raised while the window was built, shown or resized are
        // gone before a case presses its command.
        host().clear_messages();
    }
    application::TZENTO_98_main& w() { return *main; }
    using program_window_test::dialogs;
    /// The last dialog's kind and caption, or the last message's text.
    std::string last_dialog()
    {
        // Only the newest entry counts. A message gives its text and any other kind its caption,
        // so a dialog captioned Sample ID reads as "dialog: Sample ID". An empty list gives
        // "none", which no row of the table expects.
        const auto d = dialogs();
        if (d.empty()) return "none";
        return d.back().kind == platform::dialog_kind::message ? "message: " + d.back().text
                                                               : "dialog: " + d.back().caption;
    }
};

/// Every leaf of the visible menus, as its caption path.
void leaves(const platform::menu_item& menu, std::vector<std::string> path,
            std::vector<std::vector<std::string>>& out)
{
    for (std::size_t i = 0; i < menu.count(); ++i) {
        const platform::menu_item& item = menu.item(i);
        // A hidden item is dropped together with its whole submenu, because the recursion never
        // reaches it.
        if (!item.visible || item.is_separator()) continue;
        // Each item extends its own copy of the path, so siblings don't inherit each other's
        // captions. Captions keep their ampersands, as in "&Objects" then "&Materials", the same
        // spelling the table's menu paths use.
        auto p = path;
        p.push_back(item.caption);
        // An item with children is never listed itself, even when all of its children turn out to
        // be hidden.
        if (item.count() == 0)
            out.push_back(p);
        else
            leaves(item, p, out);
    }
}

// Used for failure messages: "&File", "&Options", "Username" becomes "&File / &Options /
// Username", and an empty path gives an empty string.
std::string joined(const std::vector<std::string>& path)
{
    std::string s;
    for (const auto& p : path)
        s += (s.empty() ? "" : " / ") + p;
    return s;
}

class every_command : public command_wiring, public ::testing::WithParamInterface<window_kind>
{
};

TEST_P(every_command, visible_items_and_buttons_are_bound)
{
    start(GetParam());
    std::vector<std::vector<std::string>> items;
    leaves(w().menu(), {}, items);
    // Guards against a walk that finds too little: with an empty list the loop below would pass
    // without testing anything. At least 61 leaves are required.
    ASSERT_GT(items.size(), 60u);
    for (const auto& path : items) {
        // The toolbar option of the Menu button has no command: the button always shows.
        if (path.back() == "Menu button") continue;
        // Only the presence of a handler is tested here; nothing is pressed, so one window can
        // serve all items.
        EXPECT_TRUE(w().menu().find_path(path)->on_click) << joined(path);
    }
    // Looks at the toolbar's direct children. Controls that are not buttons fail the cast and are
    // skipped, as are hidden buttons.
    for (const auto& c : w().toolbar->children())
        if (auto* b = dynamic_cast<platform::button*>(c.get()); b && b->visible())
            EXPECT_TRUE(b->on_click) << b->name;
    for (platform::tool_button* b : w().guide_buttons) {
        // A null entry ends the test here, before the next line would dereference it.
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->on_click) << b->caption();
    }
}

INSTANTIATE_TEST_SUITE_P(program, every_command, ::testing::Values(window_kind::main, window_kind::designer),
                         [](const ::testing::TestParamInfo<window_kind>& i) {
                             return i.param == window_kind::main ? "main_window" : "designer";
                         });

/// What pressing a command shows: a menu path, or a toolbar or guide button by name.
struct command_case
{
    // Also becomes the last part of the test's name, so it must be unique in the table and use
    // only letters, digits and underscores.
    const char* name;
    window_kind window;
    std::vector<std::string> menu_path;
    // Null selects the menu path; otherwise the button is clicked and the menu path is ignored.
    const char* button;
    std::function<void(command_wiring&)> effect;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const command_case& c, std::ostream* os)
{
    *os << c.name;
}

class command_effect : public command_wiring, public ::testing::WithParamInterface<command_case>
{
};

TEST_P(command_effect, pressing_it_has_its_effect)
{
    const command_case& c = GetParam();
    // The null test must come first, since a string_view cannot be built from a null pointer.
    // "guide_button1" matches the prefix, "import_button" does not.
    start(c.window);
    // The guide panel starts hidden; a window that shows it makes its buttons reachable.
    if (c.button && std::string_view(c.button).starts_with("guide_")) w().find_control("guide_panel")->show();
    if (c.button)
        platform::click(*w().find_control(c.button));
    else
        ASSERT_TRUE(platform::click_menu(w(), c.menu_path)) << joined(c.menu_path);
    // Reached for a menu case only if the click succeeded, because the assertion above leaves the
    // test otherwise.
    c.effect(*this);
}

const auto shows = [](auto window_of) {
    // The window is looked up when the effect runs, not when the table is built, as no main window
    // exists at that time.
    return [window_of](command_wiring& t) { EXPECT_TRUE(window_of(t.w()).visible()); };
};
const auto asks = [](std::string what) {
    // The comparison is exact, prefix included, so a message with the same words as a dialog's
    // caption does not pass.
    return [what](command_wiring& t) { EXPECT_EQ(t.last_dialog(), what); };
};

using M = application::TZENTO_98_main;
const command_case cases[] = {
    {"materials", window_kind::main, {"&Objects", "&Materials"}, nullptr, shows([](M& w) -> platform::form& {
         // The return type is spelled out so that the lambda yields a reference to the base form;
         // a deduced type would be a copy of the window.
         return *w.materials;
     })},
    {"layer_stacks",
     window_kind::main,
     {"&Objects", "Layer stacks"},
     nullptr,
     shows([](M& w) -> platform::form& { return *w.layer_stacks; })},
    {"spectra", window_kind::main, {"&Objects", "&Spectra"}, nullptr, shows([](M& w) -> platform::form& {
         return *w.spectra;
     })},
    {"fit_parameters",
     window_kind::main,
     {"&Objects", "&Fit parameters"},
     nullptr,
     shows([](M& w) -> platform::form& { return w.fit_parameters->window(); })},
    {"master_parameters",
     window_kind::main,
     {"&Objects", "Master parameters"},
     nullptr,
     shows([](M& w) -> platform::form& { return w.master_parameters->window(); })},
    {"views", window_kind::main, {"&Objects", "Views"}, nullptr, shows([](M& w) -> platform::form& {
         return w.views->window();
     })},
    {"fit_parameter_sets",
     window_kind::main,
     {"&Objects", "Fit parameter sets"},
     nullptr,
     shows([](M& w) -> platform::form& { return w.fp_sets->window(); })},
    {"distributions",
     window_kind::main,
     {"&Objects", "Distributions"},
     nullptr,
     shows([](M& w) -> platform::form& { return *w.distributions; })},
    {"spectrometers",
     window_kind::main,
     {"&Objects", "Spectrometers"},
     nullptr,
     shows([](M& w) -> platform::form& { return w.spectrometers->window(); })},
    {"optical_functions",
     window_kind::main,
     {"&Objects", "Optical functions"},
     nullptr,
     [](command_wiring& t) {
         EXPECT_TRUE(t.w().functions->window().visible());
         EXPECT_EQ(t.w().functions->window().caption(), "Optical functions");
     }},
    {"username", window_kind::main, {"&File", "&Options", "Username"}, nullptr, asks("dialog: Username")},
    {"sample_description",
     window_kind::main,
     {"&File", "&Options", "Sample description"},
     nullptr,
     asks("dialog: Sample ID")},
    {"load_set",
     window_kind::main,
     {"Fit &parameter set", "&Load"},
     nullptr,
     asks("dialog: Load fit parameter set")},
    {"store_set",
     window_kind::main,
     {"Fit &parameter set", "&Store"},
     nullptr,
     asks("dialog: Store fit parameter set")},
    {"start_without_parameters",
     window_kind::main,
     {"&Start"},
     nullptr,
     asks("message: Preparation of downhill simplex method failed!")},
    {"show_spectra",
     window_kind::main,
     {"Actions", "&Show spectra"},
     nullptr,
     shows([](M& w) -> platform::form& { return *w.spectra->spectrum(0); })},
    {"first_layer_stack",
     window_kind::main,
     {"Actions", "Show first layer stack"},
     nullptr,
     shows([](M& w) -> platform::form& { return *w.layer_stacks->stack(0); })},
    {"batch_control",
     window_kind::main,
     {"Actions", "Show batch control"},
     nullptr,
     shows([](M& w) -> platform::form& { return w.batch_control->window(); })},
    {"show_presentation",
     window_kind::main,
     {"Actions", "Show presentation"},
     nullptr,
     asks("dialog: Select directory")},
    {"sibling_tool",
     window_kind::main,
     {"Tools", "Collect"},
     nullptr,
     asks("message: Tool Gatherer not found in program directory!")},
    {"method_button",
     window_kind::main,
     {},
     "method_button",
     [](command_wiring& t) {
         // An empty list has no front, so this assertion protects the next line. The first dialog
         // is examined, not the last, so further dialogs may follow it.
         ASSERT_FALSE(t.dialogs().empty());
         EXPECT_EQ(t.dialogs().front().kind, platform::dialog_kind::open_file);
     }},
    {"import_button",
     window_kind::main,
     {},
     "import_button",
     [](command_wiring& t) {
         ASSERT_FALSE(t.dialogs().empty());
         EXPECT_EQ(t.dialogs().front().caption, "Sample ID");
     }},
    {"export_button",
     window_kind::main,
     {},
     "export_button",
     [](command_wiring& t) {
         EXPECT_EQ(t.last_dialog(), "message: No data written to the worksheet!");
         // Besides the message, the first cell of the results sheet must still be empty.
         EXPECT_EQ(t.w().workbook->read_cell_text("Fit results", 1, 1), "");
     }},
    {"workbook_button", window_kind::main, {}, "workbook_button", shows([](M& w) -> platform::form& {
         return *w.workbook;
     })},
    {"guide_materials", window_kind::main, {}, "guide_button1", shows([](M& w) -> platform::form& {
         return *w.materials;
     })},
    {"guide_fit_parameters", window_kind::main, {}, "guide_button4", shows([](M& w) -> platform::form& {
         return w.fit_parameters->window();
     })},
    {"guide_start",
     window_kind::main,
     {},
     "guide_button5",
     asks("message: Preparation of downhill simplex method failed!")},
    {"designer_quantities",
     window_kind::designer,
     {"&Objects", "Integral quantities"},
     nullptr,
     [](command_wiring& t) {
         // The list is reached through the derived type while w() returns the base. Casting a
         // reference throws if the window is not a designer, which fails the test.
         EXPECT_TRUE(dynamic_cast<quantities::TVitrel_designer&>(t.w()).int_quant_list->visible());
     }},
    {"designer_materials",
     window_kind::designer,
     {"&Objects", "&Materials"},
     nullptr,
     shows([](M& w) -> platform::form& { return *w.materials; })},
    {"designer_store_set",
     window_kind::designer,
     {"Fit &parameter set", "&Store"},
     nullptr,
     asks("dialog: Store fit parameter set")},
    {"designer_import_button",
     window_kind::designer,
     {},
     "import_button",
     [](command_wiring& t) {
         ASSERT_FALSE(t.dialogs().empty());
         EXPECT_EQ(t.dialogs().front().caption, "Sample ID");
     }},
    {"designer_guide_spectra", window_kind::designer, {}, "guide_button3", shows([](M& w) -> platform::form& {
         return *w.spectra;
     })},
};

// Each row becomes a test of its own with a fresh fixture, for example
// program/command_effect.pressing_it_has_its_effect/guide_start.
INSTANTIATE_TEST_SUITE_P(program, command_effect, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<command_case>& i) { return i.param.name; });

} // namespace
} // namespace zento_test
