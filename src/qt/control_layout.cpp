#include "qt/control_layout.h"

#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "platform/basic_controls.h"
#include "platform/form.h"
#include "platform/panels.h"
#include "qt/form_window.h"

namespace qt {

namespace {
using platform::align;
using platform::rect;

constexpr int margin = 4;
constexpr int gap = 4;
// Two texts side by side in a row keep this much room between them, so that a label and the value
// beside it do not read as one word.
constexpr int text_gap = 10;
// A strip or area narrower than this still lines its controls up this far before it wraps (the window
// grows to show them).
constexpr int min_wrap_width = 560;
// The drawing area a window with strips keeps for its picture.
constexpr int min_picture_width = 240;
constexpr int min_picture_height = 140;
// The size a control has before anyone set it.
constexpr int unset_width = 100;
constexpr int unset_height = 25;
// A label without text yet still gets room for a value.
constexpr int empty_label_width = 80;
/// Room beside the text of a flat tool button.
constexpr int tool_text_margin = 8;

bool overlaps(const rect& a, const rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool inside(const rect& inner, const rect& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

/// Whether later controls may lie on this one: a frame (a panel) around them or a picture under them.
bool is_ground(const platform::control& c)
{
    switch (c.kind()) {
    case platform::control_kind::panel:
    case platform::control_kind::paint_box:
    case platform::control_kind::image:
        return true;
    default:
        return false;
    }
}

/// A place taken by a control; a ground is taken only for the controls not wholly within it, and a
/// text keeps another text a text gap away at its sides.
struct taken_place
{
    rect r;
    bool ground = false;
    bool text = false;
    /// For a strip, its place among the parent's children: it covers only the free controls before it.
    int strip_order = -1;
    bool blocks(const rect& other, bool other_text = false) const
    {
        if (text && other_text)
            return overlaps({r.left - text_gap, r.top, r.right + text_gap, r.bottom}, other);
        return overlaps(r, other) && !(ground && inside(other, r));
    }
    int gap_to(bool other_text) const { return text && other_text ? text_gap : gap; }
};

bool is_unset(const platform::control& c)
{
    return c.width() == unset_width && c.height() == unset_height;
}

bool is_label(const platform::control& c)
{
    return c.kind() == platform::control_kind::label;
}

/// A label without text and without a ground of its own shows nothing and takes no room.
bool shows_nothing(const platform::control& c)
{
    if (!is_label(c)) return false;
    const auto& l = static_cast<const platform::label&>(c);
    return l.caption().empty() && (l.colour == platform::default_color || l.transparent);
}

bool has_natural_size(const platform::control& c)
{
    switch (c.kind()) {
    case platform::control_kind::label:
    case platform::control_kind::edit:
    case platform::control_kind::button:
    case platform::control_kind::tool_button:
    case platform::control_kind::check_box:
    case platform::control_kind::radio_group:
    case platform::control_kind::combo_box:
        return true;
    default:
        return false;
    }
}

/// The size a control should have: its own, widened to its text where it shows one.
QSize wanted_size(form_window& window, const platform::control& c)
{
    const QSize natural = natural_size(window, c);
    QSize s(c.width(), c.height());
    if (is_unset(c) && has_natural_size(c)) {
        s = natural;
        if (is_label(c) && static_cast<const platform::label&>(c).caption().empty())
            s.setWidth(empty_label_width);
    } else if (is_label(c) && static_cast<const platform::label&>(c).auto_size) {
        const auto& l = static_cast<const platform::label&>(c);
        // A plain text is as wide as it reads; a label with a ground of its own is a box for a value
        // and only grows to hold its text.
        if (l.colour == platform::default_color || l.transparent) {
            if (!l.caption().empty()) s = natural;
        } else {
            s = s.expandedTo(natural);
        }
    } else if (c.kind() == platform::control_kind::tool_button) {
        // A caption stands where a picture was meant: a button too narrow for its text grows to show it
        // whole.
        if (QWidget* w = window.widget_of(c)) {
            const auto* b = static_cast<const QToolButton*>(w);
            const int text = b->fontMetrics().horizontalAdvance(b->text());
            if (!b->text().isEmpty() && text + tool_text_margin > s.width())
                s.setWidth(text + tool_text_margin);
        }
    }
    return s.expandedTo(QSize(1, 1));
}

struct strips
{
    int top = 0, bottom = 0, left = 0, right = 0;
    bool any = false, client = false;
};

strips strips_of(const platform::control_parent& p)
{
    strips s;
    for (const auto& child : p.children()) {
        const platform::control& c = *child;
        if (!c.visible()) continue;
        switch (c.alignment()) {
        case align::top: s.top += c.height(); break;
        case align::bottom: s.bottom += c.height(); break;
        case align::left: s.left += c.width(); break;
        case align::right: s.right += c.width(); break;
        case align::client: s.client = true; break;
        case align::none: continue;
        }
        s.any = true;
    }
    return s;
}

/// Lays out the children of one parent whose client area is `client`; returns the client size the
/// parent needs to show them all.
QSize lay_out_parent(form_window& window, platform::control_parent& p, QSize client, bool picture_area)
{
    // Strips first: each holds its own controls, and grows across the strip's direction to do so.
    int strips_width = 0;  // the widest top or bottom strip
    int strips_height = 0; // the tallest left or right strip
    for (const auto& child : p.children()) {
        platform::control& c = *child;
        auto* inner = dynamic_cast<platform::control_parent*>(&c);
        if (!c.visible() || !inner) continue;
        const QSize own(c.width(), c.height());
        const QSize need = lay_out_parent(window, *inner, own, false);
        switch (c.alignment()) {
        case align::top:
        case align::bottom:
            if (need.height() > c.height()) window.grow_strip(c, need.height());
            strips_width = std::max(strips_width, need.width());
            break;
        case align::left:
        case align::right:
            if (need.width() > c.width()) window.grow_strip(c, need.width());
            strips_height = std::max(strips_height, need.height());
            break;
        case align::client:
            strips_width = std::max(strips_width, need.width());
            strips_height = std::max(strips_height, need.height());
            break;
        case align::none:
            if (need.width() > c.width() || need.height() > c.height())
                window.place(c, {c.left(), c.top(), c.left() + std::max(c.width(), need.width()),
                                 c.top() + std::max(c.height(), need.height())});
            break;
        }
    }

    const strips s = strips_of(p);
    const rect area{s.left, s.top, std::max(s.left, client.width() - s.right),
                    std::max(s.top, client.height() - s.bottom)};
    const int wrap = s.right > 0 ? area.width() : std::max(area.width(), min_wrap_width);

    // Controls that lie apart keep their places. One that a wider neighbour now covers moves right along
    // its row, and those after it in the row make room in turn, so that the row keeps its order. The
    // others are placed in the free room of the area.
    std::vector<taken_place> taken;
    std::vector<std::pair<int, platform::control*>> placed; // with their places among the children
    // With their places among the children too: they are placed in that order.
    std::vector<std::pair<int, platform::control*>> flowing;
    int order = 0;
    for (const auto& child : p.children()) {
        platform::control& c = *child;
        ++order;
        if (!c.visible()) continue;
        if (c.alignment() != align::none) {
            // A control that fills the rest is the ground the free controls lie on.
            if (c.alignment() != align::client) taken.push_back({c.bounds(), false, false, order});
            continue;
        }
        if (shows_nothing(c) && !is_unset(c)) continue;
        if (is_unset(c) || c.left() < 0 || c.top() < 0)
            flowing.emplace_back(order, &c);
        else
            placed.emplace_back(order, &c);
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.second->left() < b.second->left(); });
    for (const auto& [own_order, c] : placed) {
        const QSize size = wanted_size(window, *c);
        const bool text = is_label(*c);
        rect r{c->left(), c->top(), c->left() + size.width(), c->top() + size.height()};
        // A strip that comes later among the children lies over the control (a picture under a toolbar).
        const auto blocked = [&, before = own_order](const taken_place& t) {
            return (t.strip_order < 0 || t.strip_order < before) && t.blocks(r, text);
        };
        for (;;) {
            const auto hit = std::find_if(taken.begin(), taken.end(), blocked);
            if (hit == taken.end()) break;
            // Past the edge too: the row keeps its order, and the window grows to show it.
            const int left = hit->r.right + hit->gap_to(text);
            r = {left, r.top, left + size.width(), r.bottom};
        }
        if (std::none_of(taken.begin(), taken.end(), blocked)) {
            taken.push_back({r, is_ground(*c), text});
            if (r.left != c->left() || size.width() != c->width() || size.height() != c->height())
                window.place(*c, r);
        } else {
            flowing.emplace_back(own_order, c);
        }
    }
    std::stable_sort(flowing.begin(), flowing.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<platform::control*> to_place;
    for (const auto& f : flowing)
        to_place.push_back(f.second);

    int x = area.left + margin, y = area.top + margin, row_bottom = y;
    for (platform::control* c : to_place) {
        const QSize size = wanted_size(window, *c);
        const bool text = is_label(*c);
        rect r{};
        const auto blocked = [&](const taken_place& t) { return t.blocks(r, text); };
        for (;;) {
            r = {x, y, x + size.width(), y + size.height()};
            if (r.right > area.left + wrap && x > area.left + margin) {
                x = area.left + margin;
                y = std::max(row_bottom, y + 1) + gap;
                row_bottom = y;
                continue;
            }
            const auto hit = std::find_if(taken.begin(), taken.end(), blocked);
            if (hit == taken.end()) break;
            x = hit->r.right + hit->gap_to(text);
            row_bottom = std::max(row_bottom, hit->r.bottom);
        }
        taken.push_back({r, is_ground(*c), text});
        x = r.right + gap;
        row_bottom = std::max(row_bottom, r.bottom);
        window.place(*c, r);
    }

    // The client size that shows every free control between the strips, and the strips themselves.
    // A label reaches as far as its text; the controls placed here keep a margin to the edge. A
    // control that already reaches over a strip (a picture under it) follows the window instead.
    int right = 0, bottom = 0;
    for (const auto& child : p.children()) {
        const platform::control& c = *child;
        if (!c.visible() || c.alignment() != align::none) continue;
        const int edge = std::find(to_place.begin(), to_place.end(), &c) != to_place.end() ? margin : 0;
        const int width = is_label(c) ? std::min(c.width(), natural_size(window, c).width()) : c.width();
        const int r = c.left() + width + edge, b = c.top() + c.height() + edge;
        right = std::max(right, r > area.right ? r : r + s.right);
        bottom = std::max(bottom, b > area.bottom ? b : b + s.bottom);
    }
    const bool picture = picture_area && s.any;
    int width = std::max({right, strips_width, s.left + s.right + (picture ? min_picture_width : 0)});
    int height =
        std::max(bottom, s.top + s.bottom + std::max(strips_height, picture ? min_picture_height : 0));
    if (s.client) {
        width = std::max(width, s.left + s.right + 1);
        height = std::max(height, s.top + s.bottom + 1);
    }
    return {width, height};
}
} // namespace

QSize natural_size(form_window& window, const platform::control& c)
{
    QWidget* w = window.widget_of(c);
    if (!w || !has_natural_size(c)) return {};
    return w->sizeHint().expandedTo(w->minimumSizeHint());
}

QSize lay_out_controls(form_window& window, platform::form& f)
{
    return lay_out_parent(window, f, QSize(f.client_width(), f.client_height()), true);
}

} // namespace qt
