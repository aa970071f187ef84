// A pull scanner over XML text: start tags with their attributes, end tags and character data in
// document order, without building a tree. Used for the large parts of a workbook, whose cells are
// taken as they pass.
#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::detail {

/// XML that is not well formed: an unclosed or mismatched element, a broken tag, no root element.
struct xml_error : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

class xml_scanner
{
  public:
    enum class token { start, end, text, done };

    /// Scans `xml`, which must outlive the scanner.
    explicit xml_scanner(std::string_view xml);

    /// The next token; a self-closing element gives its start and then its end. Throws xml_error.
    token next();

    /// The element's name without a namespace prefix, for start and end tokens.
    std::string_view local_name() const noexcept { return local_; }
    /// The value of the attribute with this exact (qualified) name on the current start tag, with
    /// references replaced and white space characters as blanks; nothing when the tag has none. Valid
    /// until the next call of next().
    std::optional<std::string_view> attribute(std::string_view name);
    /// A whole element taken at once: <name a="v" ...>, optionally one child <child>text</child>
    /// without attributes, and </name>; or <name a="v" .../>.
    struct leaf
    {
        std::string_view name, child, text; ///< qualified names; `child` empty without a child
        std::pair<std::string_view, std::string_view> attributes[4];
        std::size_t attribute_count = 0;
    };
    /// Takes the next element when it has that plain form, with no more than four attributes and no
    /// value or text that needs replacing (blanks before it are skipped); false, and nothing taken,
    /// otherwise. Reading it token by token gives the same names, values and text.
    bool take_leaf(leaf& out);

    /// Character data of a text token, references replaced and line ends as line feeds; valid until
    /// the next call of next().
    std::string_view text() const noexcept { return text_; }

  private:
    struct attr
    {
        std::string_view name, raw;
        std::string value;
        bool decoded = false;
        bool raw_is_value = false;
    };

    token start_tag();
    void skip_blanks();
    [[noreturn]] void bad(const char* what) const;

    std::string_view xml_;
    std::size_t pos_ = 0;
    std::vector<std::string_view> open_; // qualified names of the open elements
    std::vector<attr> attrs_;
    std::size_t attr_count_ = 0;
    std::string_view local_;
    std::string_view text_;
    std::string scratch_;
    bool pending_end_ = false;
    bool had_root_ = false;
};

} // namespace platform::detail
