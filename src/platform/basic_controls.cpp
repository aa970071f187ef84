/*
 * Implements the state changes of the basic controls. Each setter stores the new value first and
 * then calls changed(), so the host is told only once the new state can be read. Memo text is kept
 * as separate lines and joined or split on demand.
 */
#include "platform/basic_controls.h"

#include <string.h>

namespace platform {

void label::set_caption(std::string c)
{
    caption_ = std::move(c);
    changed();
}

void label::set_font_color(color c)
{
    font_color_ = c;
    changed();
}

void edit::set_text(std::string t)
{
    // Must come before the assignment, which may release the old buffer. explicit_bzero is used
    // because a plain memset on memory about to be freed may be optimised away.
    if (password_char) explicit_bzero(text_.data(), text_.size());
    text_ = std::move(t);
    changed();
}

void edit::wipe_text()
{
    // Overwriting comes before clear(), which sets the size to 0 and would leave nothing to
    // overwrite.
    explicit_bzero(text_.data(), text_.size());
    text_.clear();
    changed();
}

void memo::set_lines(std::vector<std::string> l)
{
    lines_ = std::move(l);
    changed();
}

void memo::add_line(std::string l)
{
    lines_.push_back(std::move(l));
    changed();
}

void memo::clear()
{
    lines_.clear();
    changed();
}

std::string memo::text() const
{
    std::string out;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i) out += '\n';
        out += lines_[i];
    }
    return out;
}

// For example "a\r\n\nb\n" becomes the three lines "a", "" and "b". An empty text gives no lines,
// while a single "\n" gives one empty line.
void memo::set_text(std::string_view t)
{
    std::vector<std::string> l;
    std::size_t start = 0;
    while (start <= t.size() && !t.empty()) {
        const std::size_t nl = t.find('\n', start);
        std::string_view line =
            t.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        l.emplace_back(line);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
        if (start == t.size()) break; // a final line end opens no empty line
    }
    set_lines(std::move(l));
}

void button::set_caption(std::string c)
{
    caption_ = std::move(c);
    changed();
}

void tool_button::set_down(bool d)
{
    down_ = d;
    changed();
}

void check_box::set_caption(std::string c)
{
    caption_ = std::move(c);
    changed();
}

void check_box::set_checked(bool c)
{
    checked_ = c;
    changed();
}

} // namespace platform
