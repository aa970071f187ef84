// Presentation mode: the configurations named in a folder's "the_show.txt" are shown one per page,
// chosen with "<", ">" or the page list of the toolbar.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/basic_controls.h"
#include "platform/choice_controls.h"

namespace application {

inline constexpr const char* presentation_list_file = "the_show.txt";

/// The lines of a presentation list: one configuration file name per line (Windows-1252, CR LF or LF);
/// empty lines name nothing and are left out. Nothing when the file cannot be read.
std::optional<std::vector<std::string>> read_presentation_list(const std::string& path);

class presentation_pages
{
  public:
    struct controls
    {
        platform::button* previous = nullptr;
        platform::combo_box* pages = nullptr;
        platform::button* next = nullptr;
    };
    struct hooks
    {
        /// Loads the configuration file as "Open" would (which stops a running fit first).
        std::function<void(const std::string& file)> load_configuration;
        /// After a page is loaded: the status panel hidden, the window maximised.
        std::function<void()> page_loaded;
        std::function<void()> arrange_toolbar;
    };

    /// `folder` is the main window's presentation folder, which its record keeps.
    presentation_pages(controls c, std::string& folder, hooks h);

    bool shown() const;
    /// "Show presentation": the folder choice, then the controls, the list and the first page.
    void show_presentation();
    /// Loads the configuration of the selected page.
    void update_presentation();
    /// "<": one page back (the first page is loaded again); ">": one page on (the last page likewise).
    void previous_page();
    void next_page();
    /// A page chosen in the page list.
    void page_chosen();

  private:
    bool has_pages() const { return controls_.pages && !controls_.pages->items().empty(); }

    controls controls_;
    std::string& folder_;
    hooks hooks_;
};

} // namespace application
