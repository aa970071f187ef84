#include "framework/workbook/cell_range_text.h"

#include <climits>

#include "platform/dialogs.h"

namespace framework {

namespace {

std::string letters(int col)
{
    if (col < 1 || col > 702) return {};
    if (col <= 26) return std::string(1, static_cast<char>('A' + col - 1));
    return {static_cast<char>('A' + (col - 1) / 26 - 1), static_cast<char>('A' + (col - 1) % 26)};
}

char upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
bool is_letter(char c)
{
    return c >= 'A' && c <= 'Z';
}
bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

/// Walks the text; `has()` tells whether a next character exists, so nothing past the end is read.
class cursor
{
  public:
    explicit cursor(std::string_view t) : t_(t) {}
    bool has() const { return i_ < t_.size(); }
    char next() const { return upper(t_[i_]); }
    void remove() { ++i_; }

  private:
    std::string_view t_;
    std::size_t i_ = 0;
};

// Rows grow by decimal digits; a long run of digits stops growing at the largest int instead of
// overflowing.
void add_digit(int& v, char d)
{
    const long long n = static_cast<long long>(v) * 10 + (d - '0');
    v = n > INT_MAX ? INT_MAX : static_cast<int>(n);
}

/// One or two column letters; the first must be there (checked by the caller).
int read_column(cursor& c)
{
    int col = c.next() - 'A' + 1;
    c.remove();
    if (c.has() && is_letter(c.next())) {
        col = col * 26 + (c.next() - 'A' + 1);
        c.remove();
    }
    return col;
}

} // namespace

std::string cell_range_text(int row1, int col1, int row2, int col2)
{
    return letters(col1) + std::to_string(row1) + ":" + letters(col2) + std::to_string(row2);
}

parsed_cell_range parse_cell_range(std::string_view text)
{
    parsed_cell_range r;
    cursor c(text);
    if (!c.has() || !is_letter(c.next())) return r; // error 1
    r.col1 = read_column(c);
    r.error = 2;
    if (!c.has()) return r;
    if (is_digit(c.next())) {
        r.row1 = c.next() - '0';
        r.error = 0;
    }
    c.remove(); // the digit, or whatever stands in its place
    while (c.has() && is_digit(c.next())) {
        add_digit(r.row1, c.next());
        c.remove();
    }
    if (!c.has() || c.next() != ':') {
        r.error = 3;
        return r;
    }
    c.remove();
    if (!c.has() || !is_letter(c.next())) {
        r.error = 4;
        return r;
    }
    r.col2 = read_column(c);
    if (!c.has() || !is_digit(c.next())) {
        r.error = 5;
        return r;
    }
    r.row2 = c.next() - '0';
    c.remove();
    while (c.has() && is_digit(c.next())) {
        add_digit(r.row2, c.next());
        c.remove();
    }
    return r;
}

parsed_cell_range parse_cell_range_text(std::string_view text)
{
    const parsed_cell_range r = parse_cell_range(text);
    if (r.error != 0) platform::message_box("Error in range conversion: " + std::to_string(r.error));
    return r;
}

} // namespace framework
