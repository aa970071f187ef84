/*
 * Walks XML text with a byte position and hands out views into it instead of building a tree.
 * next() returns one token per call and leaves start tags to start_tag(), which records attribute
 * values undecoded; attribute() decodes one when it is first asked for. The stack of open names
 * checks nesting and tells whether the position is inside the root. take_leaf() is a shortcut over
 * the same position: it takes a simple element whole or leaves the position alone, so that next()
 * can read the same bytes instead. Text is copied only where references or line ends must be
 * replaced.
 */
#include "platform/xml_scanner.h"

#include <array>
#include <cstring>

namespace platform::detail {

namespace {

bool blank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
}

/// Characters that end a name in a tag: blanks, '=', '/' and '>'.
constexpr auto name_ends = [] {
    std::array<bool, 256> t{};
    for (const unsigned char ch : std::string_view(" \t\n\r=/>"))
        t[ch] = true;
    return t;
}();

bool ends_name(char ch)
{
    // The cast matters where char is signed: a byte of 0x80 or above, as in a UTF-8 name, would
    // otherwise give a negative index.
    return name_ends[static_cast<unsigned char>(ch)];
}

/// Characters that a text or attribute value may need replaced: '&', and the white space that line
/// ends and attribute values normalise.
constexpr auto replaced_in_text = [] {
    std::array<bool, 256> t{};
    t['&'] = t['\r'] = true;
    return t;
}();
constexpr auto replaced_in_attribute = [] {
    std::array<bool, 256> t{};
    t['&'] = t['\r'] = t['\t'] = t['\n'] = true;
    return t;
}();

// Picks the length by the size of the code point: the lead byte carries the top bits and each
// further byte six more. 0xE9 gives C3 A9, and 0x20AC gives E2 82 AC.
void append_utf8(std::string& out, unsigned long cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

/// The reference starting at s[i] ('&'), appended to `out`; returns the index after it. An unknown or
/// malformed reference is kept as it stands.
std::size_t append_reference(std::string& out, std::string_view s, std::size_t i)
{
    const std::size_t semi = s.find(';', i + 1);
    // Bounds the distance to the semicolon, so a stray '&' in ordinary text does not pair with one
    // far away. The longest hexadecimal form without leading zeros, &#x10FFFF;, has its semicolon
    // at distance 9 and fits.
    if (semi == std::string_view::npos || semi - i > 12) {
        out += '&';
        return i + 1;
    }
    const std::string_view ref = s.substr(i + 1, semi - i - 1);
    static constexpr std::pair<std::string_view, char> named[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [n, ch] : named)
        if (ref == n) {
            out += ch;
            return semi + 1;
        }
    if (ref.size() >= 2 && ref[0] == '#') {
        const bool hex = ref[1] == 'x';
        unsigned long cp = 0;
        std::size_t k = hex ? 2 : 1;
        // A reference without digits, such as "&#x;", fails here and is kept as it stands.
        bool ok = k < ref.size();
        for (; ok && k < ref.size(); ++k) {
            const char ch = ref[k];
            int d = -1;
            if (ch >= '0' && ch <= '9') d = ch - '0';
            else if (hex && ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
            else if (hex && ch >= 'A' && ch <= 'F') d = ch - 'A' + 10;
            if (d < 0) ok = false;
            else cp = cp * (hex ? 16 : 10) + static_cast<unsigned long>(d);
            // Checked after every digit, so the loop stops before cp can overflow. For "#x41" cp
            // goes 4, then 4 * 16 + 1 = 65, which is 'A'.
            if (cp > 0x10FFFF) ok = false;
        }
        if (ok) {
            append_utf8(out, cp);
            return semi + 1;
        }
    }
    // Only the '&' is consumed; the caller's loop then copies the characters after it like any
    // others.
    out += '&';
    return i + 1;
}

/// `s` with references replaced and line ends (CR LF, CR) as LF; white space characters as blanks too
/// when `attribute`. Returns `s` itself when nothing needs replacing.
std::string_view decoded(std::string_view s, bool attribute, std::string& scratch)
{
    const auto& replaced = attribute ? replaced_in_attribute : replaced_in_text;
    bool plain = true;
    for (const char ch : s)
        if (replaced[static_cast<unsigned char>(ch)]) {
            plain = false;
            break;
        }
    // The usual case costs one pass and no copy. The result then points into the input and not
    // into `scratch`, which attribute() relies on to tell the two apart.
    if (plain) return s;
    scratch.clear();
    for (std::size_t i = 0; i < s.size();) {
        const char ch = s[i];
        if (ch == '&') {
            // Goes straight to the output, so a line feed written as &#10; in an attribute stays a
            // line feed, while a literal one becomes a blank below.
            i = append_reference(scratch, s, i);
        } else if (ch == '\r') {
            scratch += attribute ? ' ' : '\n';
            // CR LF counts as one line end: both bytes are consumed for a single character of
            // output.
            i += i + 1 < s.size() && s[i + 1] == '\n' ? 2 : 1;
        } else {
            scratch += attribute && (ch == '\t' || ch == '\n') ? ' ' : ch;
            ++i;
        }
    }
    return scratch;
}

// Cuts after the first colon, so "x:row" gives "row"; a name without a colon comes back whole.
std::string_view local_of(std::string_view qualified)
{
    for (std::size_t i = 0; i < qualified.size(); ++i)
        if (qualified[i] == ':') return qualified.substr(i + 1);
    return qualified;
}

} // namespace

xml_scanner::xml_scanner(std::string_view xml) : xml_(xml)
{
    // Skips a UTF-8 byte order mark. The positions in error messages still count its three bytes.
    if (xml_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
}

// Reports the position reached so far, which can lie after the fault: for text outside the root it
// is the end of that run, since pos_ moves before the check.
void xml_scanner::bad(const char* what) const
{
    throw xml_error(std::string(what) + " at byte " + std::to_string(pos_));
}

void xml_scanner::skip_blanks()
{
    while (pos_ < xml_.size() && blank(xml_[pos_]))
        ++pos_;
}

xml_scanner::token xml_scanner::next()
{
    // The second half of a self-closing element. It was never pushed on open_, so nothing is
    // popped, and local_ still holds the name that start_tag() set.
    if (pending_end_) {
        pending_end_ = false;
        return token::end;
    }
    for (;;) {
        if (pos_ >= xml_.size()) {
            if (!open_.empty()) bad("unclosed element");
            if (!had_root_) bad("no root element");
            return token::done;
        }
        if (xml_[pos_] != '<') {
            // A run ends at the next '<', so a comment or a CDATA section within an element's text
            // splits it into several text tokens. A caller that wants the whole text has to join
            // them.
            const std::size_t lt = xml_.find('<', pos_);
            const std::string_view raw =
                xml_.substr(pos_, lt == std::string_view::npos ? std::string_view::npos : lt - pos_);
            pos_ += raw.size();
            if (open_.empty()) { // only blanks may stand outside the root
                for (const char ch : raw)
                    if (!blank(ch)) bad("text outside the root element");
                continue;
            }
            text_ = decoded(raw, false, scratch_);
            return token::text;
        }
        // A '<' as the last byte gives '\0' here and goes to start_tag(), which rejects it as an
        // element without a name.
        const char kind = pos_ + 1 < xml_.size() ? xml_[pos_ + 1] : '\0';
        if (kind != '/' && kind != '?' && kind != '!') return start_tag();
        const std::string_view rest = xml_.substr(pos_);
        if (kind == '/') {
            pos_ += 2;
            const std::size_t start = pos_;
            while (pos_ < xml_.size() && !blank(xml_[pos_]) && xml_[pos_] != '>')
                ++pos_;
            const std::string_view name = xml_.substr(start, pos_ - start);
            skip_blanks();
            if (pos_ >= xml_.size() || xml_[pos_] != '>') bad("broken end tag");
            ++pos_;
            // Compares qualified names, prefix included; only the name handed out afterwards is
            // shortened.
            if (open_.empty() || open_.back() != name) bad("mismatched end tag");
            open_.pop_back();
            local_ = local_of(name);
            return token::end;
        }
        if (kind == '?') {
            const std::size_t end = xml_.find("?>", pos_ + 2);
            if (end == std::string_view::npos) bad("unclosed processing instruction");
            pos_ = end + 2;
        } else if (rest.starts_with("<!--")) {
            // The search starts after the opening four characters, so the hyphens of "<!--" cannot
            // also serve as the closing ones.
            const std::size_t end = xml_.find("-->", pos_ + 4);
            if (end == std::string_view::npos) bad("unclosed comment");
            pos_ = end + 3;
        } else if (rest.starts_with("<![CDATA[")) {
            const std::size_t end = xml_.find("]]>", pos_ + 9);
            if (end == std::string_view::npos || open_.empty()) bad("misplaced character data");
            text_ = xml_.substr(pos_ + 9, end - pos_ - 9);
            pos_ = end + 3;
            return token::text;
        } else if (rest.starts_with("<!DOCTYPE")) {
            // A declaration with an internal subset ends with "]>".
            const std::size_t gt = xml_.find('>', pos_);
            const std::size_t bracket = xml_.find('[', pos_);
            // A '[' before the first '>' means an internal subset, whose own declarations contain
            // '>'. The subset is skipped unread, so entities declared in it are not replaced
            // later.
            const std::size_t end =
                bracket != std::string_view::npos && bracket < gt ? xml_.find("]>", bracket) : gt;
            if (end == std::string_view::npos || !open_.empty()) bad("misplaced document type");
            pos_ = end + (xml_[end] == ']' ? 2 : 1);
        } else {
            bad("unknown markup");
        }
    }
}

xml_scanner::token xml_scanner::start_tag()
{
    ++pos_;
    const std::size_t start = pos_;
    while (pos_ < xml_.size() && !ends_name(xml_[pos_]))
        ++pos_;
    const std::string_view name = xml_.substr(start, pos_ - start);
    if (name.empty()) bad("element without a name");
    if (open_.empty() && had_root_) bad("second root element");
    // Resets the count but keeps the entries, so their string buffers are reused from tag to tag.
    attr_count_ = 0;
    for (;;) {
        skip_blanks();
        if (pos_ >= xml_.size()) bad("unclosed start tag");
        const char ch = xml_[pos_];
        if (ch == '>') {
            ++pos_;
            open_.push_back(name);
            break;
        }
        if (ch == '/') {
            if (pos_ + 1 >= xml_.size() || xml_[pos_ + 1] != '>') bad("broken start tag");
            pos_ += 2;
            // Makes the following next() return the end token. Until then take_leaf() refuses, so
            // the end cannot be passed over.
            pending_end_ = true;
            break;
        }
        const std::size_t a = pos_;
        while (pos_ < xml_.size() && !ends_name(xml_[pos_]))
            ++pos_;
        const std::string_view attr_name = xml_.substr(a, pos_ - a);
        skip_blanks();
        if (attr_name.empty() || pos_ >= xml_.size() || xml_[pos_] != '=') bad("broken attribute");
        ++pos_;
        skip_blanks();
        if (pos_ >= xml_.size() || (xml_[pos_] != '"' && xml_[pos_] != '\'')) bad("unquoted attribute");
        const char quote = xml_[pos_++];
        // Looks for the same kind of quote that opened the value, so a '>' or the other quote
        // inside it does not end it.
        const std::size_t close = xml_.find(quote, pos_);
        if (close == std::string_view::npos) bad("unclosed attribute");
        if (attr_count_ == attrs_.size()) attrs_.emplace_back();
        // The reference is taken after a possible emplace_back(), which may move the entries.
        attr& at = attrs_[attr_count_++];
        at.name = attr_name;
        at.raw = xml_.substr(pos_, close - pos_);
        // The entry may come from an earlier tag; without clearing both flags attribute() would
        // hand out that tag's value.
        at.decoded = false;
        at.raw_is_value = false;
        pos_ = close + 1;
    }
    had_root_ = true;
    local_ = local_of(name);
    return token::start;
}

std::optional<std::string_view> xml_scanner::attribute(std::string_view name)
{
    for (std::size_t i = 0; i < attr_count_; ++i) {
        attr& a = attrs_[i];
        if (a.name != name) continue;
        if (!a.decoded) {
            // Decodes into the entry's own string, so values of several attributes stay valid side
            // by side; the flag set below makes later calls reuse the result.
            const std::string_view v = decoded(a.raw, true, a.value);
            // A value that needs no replacing is handed out where it stands.
            if (v.data() != a.value.data()) a.raw_is_value = true;
            a.decoded = true;
        }
        return a.raw_is_value ? a.raw : std::string_view(a.value);
    }
    return std::nullopt;
}

} // namespace platform::detail

namespace platform::detail {

namespace {
/// Whether a value or text can be handed out as it stands (no reference, line end or markup).
bool plain_value(std::string_view v)
{
    // Uses the stricter attribute table for text as well, so text with a tab or line feed is
    // refused here and left to next(), which can handle it.
    for (const char ch : v)
        if (replaced_in_attribute[static_cast<unsigned char>(ch)] || ch == '<') return false;
    return true;
}
} // namespace

// Works on a local position and stores it in pos_ only on success, so a refusal can come at any
// point. Malformed input is refused, not reported; next() then throws for it. After false, `out`
// may be partly filled. Success changes neither open_ nor local_ nor the current attributes.
bool xml_scanner::take_leaf(leaf& out)
{
    // The root is left to next(), which keeps the record that a root was seen.
    if (pending_end_ || open_.empty()) return false;
    const std::string_view x = xml_;
    std::size_t p = pos_;
    while (p < x.size() && blank(x[p]))
        ++p;
    if (p + 1 >= x.size() || x[p] != '<') return false;
    const std::size_t name_start = ++p;
    while (p < x.size() && !ends_name(x[p]))
        ++p;
    const std::string_view name = x.substr(name_start, p - name_start);
    if (name.empty() || name[0] == '/' || name[0] == '?' || name[0] == '!') return false;
    out.name = name;
    out.child = out.text = {};
    out.attribute_count = 0;
    for (;;) {
        while (p < x.size() && blank(x[p]))
            ++p;
        if (p >= x.size()) return false;
        if (x[p] == '/') {
            if (p + 1 >= x.size() || x[p + 1] != '>') return false;
            pos_ = p + 2;
            return true;
        }
        if (x[p] == '>') {
            ++p;
            break;
        }
        const std::size_t a = p;
        while (p < x.size() && !ends_name(x[p]))
            ++p;
        const std::string_view attr_name = x.substr(a, p - a);
        if (attr_name.empty() || p >= x.size() || x[p] != '=' || out.attribute_count == std::size(out.attributes))
            return false;
        ++p;
        if (p >= x.size() || (x[p] != '"' && x[p] != '\'')) return false;
        const char quote = x[p++];
        const std::size_t close = x.find(quote, p);
        if (close == std::string_view::npos) return false;
        const std::string_view value = x.substr(p, close - p);
        if (!plain_value(value)) return false;
        out.attributes[out.attribute_count++] = {attr_name, value};
        p = close + 1;
    }
    const auto closes = [&](std::size_t at, std::string_view n) {
        // The length is tested first, which keeps the indexing within the text; `at` must not
        // exceed x.size(), as the subtraction is unsigned. The 3 stands for "</" and ">".
        return x.size() - at >= n.size() + 3 && x[at] == '<' && x[at + 1] == '/' &&
               x.substr(at + 2, n.size()) == n && x[at + 2 + n.size()] == '>';
    };
    if (closes(p, name)) {
        pos_ = p + name.size() + 3;
        return true;
    }
    // One child of text.
    if (p >= x.size() || x[p] != '<') return false;
    const std::size_t child_start = ++p;
    while (p < x.size() && !ends_name(x[p]))
        ++p;
    const std::string_view child = x.substr(child_start, p - child_start);
    if (child.empty() || child[0] == '/' || child[0] == '?' || child[0] == '!' || p >= x.size() || x[p] != '>')
        return false;
    ++p;
    const std::size_t lt = x.find('<', p);
    if (lt == std::string_view::npos) return false;
    const std::string_view text = x.substr(p, lt - p);
    if (!plain_value(text) || !closes(lt, child)) return false;
    // For <c r="A1"><v>5</v></c> the child's end tag starts at 14, so p becomes 14 + 1 + 3 = 18,
    // where </c> must follow directly, and pos_ ends at 22.
    p = lt + child.size() + 3;
    if (!closes(p, name)) return false;
    out.child = child;
    out.text = text;
    pos_ = p + name.size() + 3;
    return true;
}

} // namespace platform::detail
