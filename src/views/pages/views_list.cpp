/*
 * Keeps the view pages of a configuration and decides which of them an action reaches. Drawing,
 * mouse and editing calls go to the page of the selected row and do nothing without one, while
 * pointer updates and deletion notices go to all pages. Calls that depend on the output's size
 * pass on the stored scales, so these must be set beforehand. New pages go in relative to the
 * selected row, which is why the code that builds pages moves the selection first.
 */
#include "views/pages/views_list.h"

#include <cmath>

#include "framework/objects/deletion_question.h"
#include "framework/text/program_files.h"
#include "materials/list/vacuum.h"
#include "platform/dialogs.h"
#include "views/pictures/picture_views.h"

namespace views {

graph_grid graph_grid_of(int n)
{
    if (n <= 0) return {};
    // For n = 5, sqrt(3.57) = 1.89 rounds to 2 rows, and the division rounded up gives (5 + 1) / 2
    // = 3 columns. For n = 10, sqrt(7.14) = 2.67 gives 3 rows and 4 columns, with two cells left
    // empty.
    const int rows = std::max(1, static_cast<int>(round_half_even(std::sqrt(n * 0.7142857142857142857))));
    return {rows, (n + rows - 1) / rows};
}

Tviews_list::Tviews_list(platform::form* owner, view_host* main) : Tgeneric_list(owner), host(main)
{
    set_caption("Views");
    grid->set_col_count(2);
    grid->set_col_width(0, 20);
    grid->set_col_width(1, 234);
    // There is just one kind of page, and new_item ignores the type name, so a selector would have
    // no effect.
    Type_selection->set_visible(false);
    Actions1 = &menu().add("Actions", nullptr);
    Actions1->name = "Actions1";
    Createviewofspectra1 = &Actions1->add("Create view of spectra", [this] { Createviewofspectra1Click(); });
    Createviewofspectra1->name = "Createviewofspectra1";
    Createviewofopticalconstants1 =
        &Actions1->add("Create view of optical constants", [this] { Createviewofopticalconstants1Click(); });
    Createviewofopticalconstants1->name = "Createviewofopticalconstants1";
    if (Update1) {
        // Replaces the handler of the inherited menu item, so Update1Click has to be called
        // explicitly; the plot is redrawn after it and thus shows the updated state.
        Update1->on_click = [this] {
            Update1Click();
            if (host) host->update_plot();
        };
    }
}

TView_list* Tviews_list::page(int index) const
{
    if (index < 0 || index >= item_count()) return nullptr;
    // The unchecked cast relies on items holding nothing but TView_list, which is what new_item
    // creates.
    return static_cast<TView_list*>(items[static_cast<std::size_t>(index)].get());
}

TView_list* Tviews_list::current_page() const
{
    // Row 1 is page 0. With the heading row selected the index is -1, and page() answers with
    // nullptr.
    return page(selected_row() - 1);
}

void Tviews_list::new_item(const std::string&)
{
    auto made = std::make_unique<TView_list>(this);
    made->main_window = host;
    const int r = selected_row();
    // With row 2 of three pages selected, the new page goes in at index 1 and so takes over the
    // selected row. Any row outside the pages appends.
    if (r >= 1 && r <= item_count())
        items.insert(items.begin() + (r - 1), std::move(made));
    else
        items.push_back(std::move(made));
    // The grid only grows here; rows it already has beyond the pages are kept.
    if (grid->row_count() < item_count() + 1) grid->set_row_count(item_count() + 1);
}

void Tviews_list::edit_item()
{
    if (TView_list* p = current_page()) p->show();
}

void Tviews_list::delete_item()
{
    const int r = selected_row();
    TView_list* p = page(r - 1);
    if (!p || !framework::may_be_deleted(*this, p)) return;
    // The elements are destroyed while their page is still in the list; the page itself goes
    // afterwards.
    p->items.clear();
    release_item(static_cast<std::size_t>(r - 1));
    // Keeps the heading and one further row, even when the last page is gone.
    if (grid->row_count() > 2) grid->set_row_count(grid->row_count() - 1);
}

bool Tviews_list::delete_ok(const framework::list_object* object)
{
    bool ok = true;
    // The call stands to the left of &&, so every page is asked even after one has refused.
    // Swapping the operands would stop at the first refusal.
    for (int i = 0; i < item_count(); ++i)
        ok = page(i)->delete_ok(object) && ok;
    return ok;
}

void Tviews_list::load_config(platform::config_stream& stream)
{
    // The base empties the list with clear() first: no refusal can hold a page back.
    try {
        Tgeneric_list::load_config(stream);
    } catch (...) {
        // A failed load may already have emptied or partly filled the list, so the list counts as
        // changed in this case too.
        changed = 1;
        throw;
    }
    changed = 1;
}

bool Tviews_list::object_exists(const std::string& name)
{
    for (int i = 0; i < item_count(); ++i)
        if (page(i)->form::caption() == name) return true;
    return false;
}

void Tviews_list::draw(platform::canvas& canvas)
{
    if (TView_list* p = current_page()) p->draw(canvas, scales_);
}

void Tviews_list::edit_object_at(int x, int y)
{
    if (TView_list* p = current_page()) p->edit_object_at(x, y, scales_);
}

void Tviews_list::paste_object_at(int x, int y)
{
    if (TView_list* p = current_page()) p->paste_object_at(x, y, scales_);
}

void Tviews_list::shift_object(int x0, int y0, int x1, int y1)
{
    if (TView_list* p = current_page()) p->shift_object(x0, y0, x1, y1, scales_);
}

void Tviews_list::size_object(int x, int y0, int y1)
{
    if (TView_list* p = current_page()) p->size_object(x, y0, y1, scales_);
}

void Tviews_list::object_click(int x, int y)
{
    TView_list* p = current_page();
    if (!p) return;
    // Outside a fit the page handles the click in full, and the message is armed again for a later
    // fit.
    if (!host || !host->fitting()) {
        refusal_shown_ = false;
        p->object_click(x, y, scales_);
        return;
    }
    // The fit thread recalculates the model now: the click acts, but nothing is recalculated here.
    if (p->click_element(x, y, scales_) && !refusal_shown_) {
        refusal_shown_ = true;
        platform::message_box(fit_running_message);
    }
}

void Tviews_list::cursor(int x, int y)
{
    if (TView_list* p = current_page()) p->cursor(x, y, scales_);
}

void Tviews_list::create_view_element(const std::string& type_name, framework::list_object* source, int x,
                                      int y)
{
    if (TView_list* p = current_page()) p->create_view_element(type_name, source, x, y, scales_);
}

void Tviews_list::rescale(const std::string& name, int a, int b, int c, int d)
{
    if (TView_list* p = current_page()) p->rescale(name, a, b, c, d);
}

void Tviews_list::modify_selected_field(const std::string& name, int action)
{
    if (TView_list* p = current_page()) p->modify_selected_field(name, action);
}

void Tviews_list::select_first_field()
{
    if (TView_list* p = current_page()) p->select_first_field();
}

void Tviews_list::set_label(const std::string& name, const std::string& text)
{
    if (TView_list* p = current_page()) p->set_label(name, text);
}

void Tviews_list::paste(const std::string& name)
{
    if (TView_list* p = current_page()) p->paste(name);
}

void Tviews_list::autoscale_fields()
{
    if (TView_list* p = current_page()) p->autoscale_fields();
}

void Tviews_list::add_view_object(const std::string& type_name)
{
    if (TView_list* p = current_page()) p->add_object(type_name);
}

// Covers the pages not on display too, since their elements can refer to model objects just as
// well.
void Tviews_list::update_pointers()
{
    for (int i = 0; i < item_count(); ++i)
        page(i)->update_pointers();
}

void Tviews_list::update_int_quant_pointers()
{
    for (int i = 0; i < item_count(); ++i)
        page(i)->update_int_quant_pointers();
}

void Tviews_list::objects_deleted(std::span<const framework::list_object* const> objects)
{
    for (int i = 0; i < item_count(); ++i)
        page(i)->objects_deleted(objects);
}

// With several pages of the same caption this finds the first one, whereas select_view takes the
// last.
application::view_page_part* Tviews_list::find_page(const std::string& caption)
{
    for (int i = 0; i < item_count(); ++i)
        if (page(i)->form::caption() == caption) return page(i);
    return nullptr;
}

application::view_page_part* Tviews_list::append_page(const std::string& caption)
{
    // Row 0 is no page, so new_item appends instead of inserting before the selected page. Without
    // this the page taken as the last one below would not be the new one.
    grid->set_row(0);
    new_item({});
    TView_list& p = *page(item_count() - 1);
    p.set_caption(caption);
    grid->set_row(item_count());
    return &p;
}

std::string Tviews_list::current_view() const
{
    TView_list* p = current_page();
    return p ? p->form::caption() : std::string();
}

void Tviews_list::select_view(const std::string& name)
{
    for (int i = item_count() - 1; i >= 0; --i)
        if (page(i)->form::caption() == name) {
            grid->set_row(i + 1);
            return;
        }
}

// Builds a page from the objects of one of the host's lists. When nothing is left to show, no page
// is made, but the plot and the grid are still refreshed.
void Tviews_list::create_view_of(std::int32_t which, const std::string& caption,
                                 const std::string& background)
{
    if (!host) return;
    std::vector<framework::Tgeneric_zento_object*> shown;
    if (framework::Tgeneric_list* list = host->source_list(which))
        for (int i = 0; i < list->item_count(); ++i) {
            // Rows count from 1, hence i + 1. Rows without an object and the vacuum are left out
            // before counting, so they take up no cell in the grid.
            framework::Tgeneric_zento_object* w = list->window_at_row(i + 1);
            if (w && !dynamic_cast<materials::Tvacuum*>(w)) shown.push_back(w);
        }
    const int n = static_cast<int>(shown.size());
    if (n > 0) {
        // With row 1 selected the new page goes in at index 0; in an empty list it lands there
        // anyway. That is why page(0) is the new page below.
        grid->set_row(1);
        NewClick();
        TView_list& p = *page(0);
        p.set_caption(caption);
        const std::string picture = framework::program_file_path(background);
        // Without the picture file the page is made all the same, just with no background. The
        // picture is added before the field views and so precedes them in the page's list.
        if (framework::file_exists(picture)) {
            const int before = p.item_count();
            p.new_item("Metafile view");
            if (auto* e = dynamic_cast<picture_view*>(p.element(before))) {
                e->name = "Background";
                e->left = 0;
                e->top = 0;
                e->width = view_units_across;
                e->height = view_units_across;
                // The file's picture and its path as the source; an unusable file is told.
                e->load_picture_file(picture);
            }
        }
        const graph_grid g = graph_grid_of(n);
        // A strip of 300 units stays free on the left, and 300 + 9700 makes 10000. For n = 5 the
        // cells are 3233 wide and 5000 high, and the fifth graph (i = 4) gets left 3533 and top
        // 5000. The columns cannot be zero here, because n is positive.
        const std::int32_t w = 9700 / g.columns, h = 10000 / g.rows;
        for (int i = 0; i < n; ++i) {
            const int before = p.item_count();
            p.new_item("Field view");
            // If no element was added, the last one is an earlier element and must not be
            // overwritten. The cell of this object stays empty, because positions follow i.
            if (p.item_count() == before) continue;
            generic_view& e = *p.element(p.item_count() - 1);
            e.set_source(shown[static_cast<std::size_t>(i)]);
            e.width = w;
            e.height = h;
            e.left = 300 + (i % g.columns) * w;
            e.top = (i / g.columns) * h;
        }
    }
    host->update_plot();
    grid->invalidate();
}

void Tviews_list::Createviewofspectra1Click()
{
    create_view_of(source_lists::spectra, "Spectrum view", "pictures/view_spectra_background.emf");
}

void Tviews_list::Createviewofopticalconstants1Click()
{
    create_view_of(source_lists::materials, "Optical constant view",
                   "pictures/view_opticalconstants_background.emf");
}

} // namespace views
