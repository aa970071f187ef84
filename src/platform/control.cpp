/*
 * Keeps the tree of controls: bounds, state, lookup, layout and destruction. Setters store the new
 * value, have aligned children laid out again where that matters, and then tell the host through
 * changed(), which stays silent until the control hangs in a form. Child order serves both
 * stacking and layout: later children lie above earlier ones, and of two with the same edge
 * alignment the earlier is placed nearer the edge.
 */
#include "platform/control.h"

#include <algorithm>

#include "platform/form.h"
#include "platform/host.h"
#include "platform/panels.h"

namespace platform {

control::control(std::string control_name) : name(std::move(control_name)) {}

// The form must not keep a pointer to a dead control, and it is reached through parent_, so the
// parent must still be alive. The derived part is already gone: control_destroyed may use the
// reference as an identity but must not call kind() on it.
control::~control()
{
    if (form* f = owner_form()) {
        if (f->active_control() == this) f->set_active_control(nullptr);
        if (f->mouse_capture() == this) f->set_mouse_capture(nullptr);
    }
    gui_host("Destroying a control").control_destroyed(*this);
}

// Negative sizes become 0, and unchanged bounds cause no layout or host call. A panel lays out its
// own children first; then the parent places the siblings, whose room depends on an aligned
// control's size.
void control::set_bounds(int l, int t, int w, int h)
{
    const rect r{l, t, l + std::max(0, w), t + std::max(0, h)};
    if (r == bounds_) return;
    bounds_ = r;
    if (auto* p = dynamic_cast<panel*>(this)) p->realign();
    if (parent_ && align_ != platform::align::none) parent_->realign();
    changed();
}

void control::set_align(platform::align a)
{
    align_ = a;
    if (parent_) parent_->realign();
    changed();
}

void control::set_visible(bool v)
{
    if (v == visible_) return;
    visible_ = v;
    if (parent_) parent_->realign();
    changed();
}

void control::set_enabled(bool e)
{
    if (e == enabled_) return;
    enabled_ = e;
    changed();
}

bool control::usable() const
{
    return visible_ && enabled_ && (!parent_ || parent_->parent_usable());
}

form* control::owner_form() const
{
    return parent_ ? parent_->parent_form() : nullptr;
}

void control::set_focus()
{
    if (form* f = owner_form()) f->set_active_control(this);
}

bool control::focused() const
{
    const form* f = owner_form();
    return f && f->active_control() == this;
}

void control::invalidate()
{
    if (form* f = owner_form()) gui_host("Repainting a control").invalidate(*f, this);
}

void control::changed()
{
    if (owner_form()) gui_host("Changing a control").control_changed(*this);
}

// Here parent_form() resolves to the base version and gives nullptr, so children dying now could
// not clear the form's pointers to them. Derived parents must therefore call destroy_children
// earlier.
control_parent::~control_parent()
{
    destroy_children();
}

void control_parent::destroy_children()
{
    while (!children_.empty()) {
        std::unique_ptr<control> last = std::move(children_.back());
        children_.pop_back();
        last.reset();
    }
}

control& control_parent::adopt(std::unique_ptr<control> c)
{
    // Set before realign, whose set_bounds reaches the form, and so the host, through parent_.
    c->parent_ = this;
    control& ref = *c;
    children_.push_back(std::move(c));
    if (ref.alignment() != align::none) realign();
    if (form* f = parent_form()) f->changed();
    return ref;
}

void control_parent::send_to_back(const control& c)
{
    const auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& p) { return p.get() == &c; });
    if (it == children_.end()) return;
    // With A, B, C, sending back C gives C, A, B.
    std::rotate(children_.begin(), it, it + 1);
    if (form* f = parent_form()) f->changed();
}

bool control_parent::remove(const control& c)
{
    const auto it =
        std::find_if(children_.begin(), children_.end(), [&](const auto& p) { return p.get() == &c; });
    if (it == children_.end()) return false;
    // The child leaves the list before its destructor runs, while parent_ still leads it to the
    // form. The caller's c dangles afterwards.
    std::unique_ptr<control> gone = std::move(*it);
    children_.erase(it);
    gone.reset();
    realign();
    if (form* f = parent_form()) f->changed();
    return true;
}

// Searches depth first in child order, so of several controls with one name the first met wins.
control* control_parent::find_control(std::string_view control_name) const
{
    for (const auto& c : children_) {
        if (c->name == control_name) return c.get();
        if (auto* p = dynamic_cast<const control_parent*>(c.get()))
            if (control* below = p->find_control(control_name)) return below;
    }
    return nullptr;
}

control* control_parent::control_at(point p) const
{
    // Later children lie above earlier ones.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        control* c = it->get();
        if (!c->visible() || !c->bounds().contains(p)) continue;
        // For a panel at (10, 20), the point (15, 30) becomes (5, 10) inside it. If that hits no
        // child, the panel itself is the answer.
        if (auto* inner = dynamic_cast<const control_parent*>(c))
            if (control* below = inner->control_at({p.x - c->left(), p.y - c->top()})) return below;
        return c;
    }
    return nullptr;
}

namespace {
/// Goes through the aligned children as the alignment places them: `place` gets each with its rectangle;
/// returns the area they leave free.
template <class Place>
rect align_children(const std::vector<std::unique_ptr<control>>& children, size area, Place&& place)
{
    rect free_area{0, 0, area.width, area.height};
    // In a 100 by 80 area, a top strip 20 high and a left one 30 wide leave the client child the
    // rectangle 30, 20, 100, 80.
    for (align pass : {align::top, align::bottom, align::left, align::right, align::client}) {
        for (const auto& child : children) {
            control& c = *child;
            if (c.alignment() != pass || !c.visible()) continue;
            switch (pass) {
            case align::top:
                place(c, {free_area.left, free_area.top, free_area.right, free_area.top + c.height()});
                free_area.top += c.height();
                break;
            case align::bottom:
                place(c, {free_area.left, free_area.bottom - c.height(), free_area.right, free_area.bottom});
                free_area.bottom -= c.height();
                break;
            case align::left:
                place(c, {free_area.left, free_area.top, free_area.left + c.width(), free_area.bottom});
                free_area.left += c.width();
                break;
            case align::right:
                place(c, {free_area.right - c.width(), free_area.top, free_area.right, free_area.bottom});
                free_area.right -= c.width();
                break;
            case align::client:
                // This takes nothing off free_area, so several client children would share one
                // rectangle.
                place(c, free_area);
                break;
            case align::none:
                break;
            }
            // Two top strips of height 20 in an area 30 high push top to 40; bottom follows, so
            // the free area becomes empty, not negative.
            if (free_area.bottom < free_area.top) free_area.bottom = free_area.top;
            if (free_area.right < free_area.left) free_area.right = free_area.left;
        }
    }
    return free_area;
}
} // namespace

void control_parent::realign()
{
    align_children(children_, client_size(), [](control& c, rect r) {
        // Direct bounds change without re-entering realign for this parent.
        const align keep = c.alignment();
        c.align_ = align::none;
        // A child already in place returns early, so a repeated realign does not report it to the
        // host again.
        c.set_bounds(r.left, r.top, r.width(), r.height());
        c.align_ = keep;
    });
}

rect control_parent::free_area() const
{
    return align_children(children_, client_size(), [](const control&, rect) {});
}

} // namespace platform
