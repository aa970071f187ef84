// Open and save file dialogs. A form keeps them as members and the program copies names between them,
// so they hold their state between runs. execute() runs the dialog through the host on the GUI thread.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct file_filter
{
    std::string name;                  ///< "ZENTO 98 object"
    std::vector<std::string> patterns; ///< {"*.z98"}; "a;b" in the filter text gives two patterns
};

/// Splits filter text of the form "Name|*.ext|Name|*.ext;*.ex2". A trailing name without patterns is
/// dropped; empty text gives no filters.
std::vector<file_filter> parse_file_filter(std::string_view text);

enum class file_dialog_kind { open, save };

class file_dialog
{
  public:
    explicit file_dialog(file_dialog_kind k) : kind(k) {}
    virtual ~file_dialog() = default;

    file_dialog_kind kind;
    std::string title;
    std::string filter;   ///< "Name|*.ext|Name|*.ext"
    int filter_index = 1; ///< 1-based index of the filter shown; the user's choice on return
    std::string
        default_ext; ///< added to a chosen name without extension ("z98"; "*." or "." before it is ignored)
    std::string initial_dir;
    std::string file_name;          ///< in: the proposed name; out: the chosen name
    std::vector<std::string> files; ///< out: every chosen name (one unless allow_multi_select)
    bool overwrite_prompt = false;  ///< save: ask before replacing an existing file
    bool allow_multi_select = false;
    bool file_must_exist = false;
    bool path_must_exist = true;

    /// Runs the dialog; true when the user confirmed. On confirmation file_name, files and filter_index
    /// hold the choice (the default extension added); on Cancel nothing changes.
    bool execute();
    /// The default extension without "*." or "." in front.
    std::string clean_default_ext() const;
};

class open_dialog : public file_dialog
{
  public:
    open_dialog() : file_dialog(file_dialog_kind::open) {}
};

class save_dialog : public file_dialog
{
  public:
    save_dialog() : file_dialog(file_dialog_kind::save) {}
};

} // namespace platform
