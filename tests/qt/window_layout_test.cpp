// Every window the program opens, on the Qt host: each control shows at a place of its own inside its
// window, and the window is large enough for its controls and its whole menu bar.
#include <QApplication>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "application/main_window/main_window_parts.h"
#include "application/main_window/zento_98_main.h"
#include "framework/objects/generic_list.h"
#include "framework/workbook/report_window.h"
#include "layers/distributions/distribution_list.h"
#include "layers/spectra/spectra_list.h"
#include "layers/stack_list/layer_stack_list.h"
#include "materials/list/df_list.h"
#include "platform/basic_controls.h"
#include "platform/menu_item.h"
#include "platform/panels.h"
#include "platform/registry.h"
#include "platform/temp_folder.h"
#include "qt/program_parts.h"
#include "qt_fixture.h"

namespace {

class window_layout : public qt_test::qt_plot_test
{
  protected:
    void SetUp() override
    {
        qt_plot_test::SetUp();
        platform::set_registry_file_path(folder.file("registry.ini"));
        // A form or dialog that a new object opens on its own is answered with Cancel.
        closer.setInterval(20);
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        closer.start();
    }
    void TearDown() override
    {
        closer.stop();
        platform::set_registry_file_path({});
        qt_plot_test::TearDown();
    }
    zento_test::temp_folder folder;
    QTimer closer;
};

bool shows_nothing(const platform::control& c)
{
    const auto* l = dynamic_cast<const platform::label*>(&c);
    return l && l->caption().empty() && (l->colour == platform::default_color || l->transparent);
}

bool inside(const QRect& inner, const QRect& outer)
{
    return outer.contains(inner.topLeft()) && outer.contains(inner.bottomRight());
}

bool is_ground(const platform::control& c)
{
    return c.kind() == platform::control_kind::panel || c.kind() == platform::control_kind::paint_box ||
           c.kind() == platform::control_kind::image;
}

/// The faults of the controls of one parent (and of the parents inside it), one line each.
void check_children(const qt::qt_host& host, const platform::control_parent& parent, const QRect& area,
                    const std::string& where, std::vector<std::string>& faults)
{
    struct shown
    {
        const platform::control* c;
        QRect r;
    };
    std::vector<shown> seen;
    std::vector<shown> filling; // grids, lists and texts that fill the rest
    for (const auto& child : parent.children()) {
        const platform::control& c = *child;
        if (!c.visible() || shows_nothing(c)) continue;
        QWidget* w = host.widget_of(c);
        const std::string name = where + "/" + (c.name.empty() ? "(unnamed)" : c.name);
        if (!w) {
            faults.push_back(name + ": no widget");
            continue;
        }
        const QRect r = w->geometry();
        if (r.isEmpty())
            faults.push_back(name + ": empty");
        else if (!inside(r, area))
            faults.push_back(name + ": outside its window");
        // A panel or picture that fills the rest is the ground the others lie on; so is an earlier frame
        // or picture around them. A grid, list or text that fills the rest is no ground: what lies on it
        // hides its cells.
        if (c.alignment() == platform::align::client) {
            if (!is_ground(c)) filling.push_back({&c, r});
        } else {
            for (const shown& s : seen)
                if (r.intersects(s.r) && !(is_ground(*s.c) && inside(r, s.r)))
                    faults.push_back(name + ": overlaps " + s.c->name);
            seen.push_back({&c, r});
        }
        if (const auto* inner = dynamic_cast<const platform::control_parent*>(&c))
            check_children(host, *inner, QRect(QPoint(0, 0), r.size()), name, faults);
    }
    for (const shown& f : filling)
        for (const shown& s : seen)
            if (s.r.intersects(f.r))
                faults.push_back(where + "/" + (s.c->name.empty() ? "(unnamed)" : s.c->name) + ": lies on " +
                                 f.c->name);
}

TEST_F(window_layout, every_window_shows_each_control_apart_and_whole)
{
    application::TZENTO_98_main m(qt::program_parts(), {{}, folder.path()});
    m.show();
    // One object of every kind each list makes, each in its window.
    std::vector<framework::Tgeneric_list*> lists = {m.materials.get(), m.layer_stacks.get(), m.spectra.get(),
                                                    m.distributions.get(), &m.spectrometers->window()};
    for (framework::Tgeneric_list* list : lists) {
        list->show();
        for (const std::string& type : list->factory().type_names()) {
            const std::size_t before = list->items.size();
            list->new_item(type);
            if (list->items.size() > before)
                if (auto* f = dynamic_cast<platform::form*>(list->items.back().get())) f->show();
        }
    }
    m.batch_control->window().show();
    m.workbook->show();
    for (application::list_part* part : std::initializer_list<application::list_part*>{
             m.master_parameters.get(), m.views.get(), m.fp_sets.get(), m.functions.get(),
             m.fit_parameters.get()})
        part->window().show();
    host->sync_now();
    qt_test::wait_until([] { return false; }, 300);
    host->sync_now();

    std::vector<std::string> faults;
    int windows = 0;
    for (platform::form* f : host->forms()) {
        QMainWindow* w = host->window_of(*f);
        if (!f->visible() || !w->isVisible()) continue;
        ++windows;
        const std::string where = f->caption().empty() ? "(untitled)" : f->caption();
        check_children(*host, *f, w->centralWidget()->rect(), where, faults);
        if (f->has_menu() && w->menuBar()->sizeHint().width() > w->width())
            faults.push_back(where + ": menu bar cut");
        // One menu of each name: a window that means to change what a menu of its base does changes
        // that menu, it adds no second one.
        std::vector<std::string> menus;
        for (std::size_t i = 0; i < f->menu().count(); ++i) {
            const platform::menu_item& item = f->menu().item(i);
            if (!item.visible) continue;
            const std::string caption = platform::strip_accelerator(item.caption);
            if (std::find(menus.begin(), menus.end(), caption) != menus.end())
                faults.push_back(where + ": two menus " + caption);
            menus.push_back(caption);
        }
    }
    EXPECT_GT(windows, 10);
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
}

// The texts of the main window's status panel, with the values a converged fit shows, read apart: the
// text of each label ends at least two blanks before the next text on its row begins (one blank would
// read as one phrase, "0.0000000 Excellent").
TEST_F(window_layout, status_panel_texts_keep_two_blanks_between_them)
{
    application::TZENTO_98_main m(qt::program_parts(), {{}, folder.path()});
    m.show();
    host->sync_now();
    // The values arrive after the window was laid out, as a redraw of the model brings them.
    m.deviation_string->set_caption("0.0000000");
    m.rating_label->set_caption("Excellent");
    m.view_object_name->set_caption("Spectrum simulation");
    // Only what the changes themselves ask for runs: the queued work of the window, no forced sync.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();

    struct text_box
    {
        std::string caption;
        QRect r;
    };
    std::vector<text_box> texts;
    for (const auto& child : m.status_panel->children()) {
        const auto* l = dynamic_cast<const platform::label*>(child.get());
        if (!l || !l->visible() || l->caption().empty()) continue;
        QWidget* w = host->widget_of(*l);
        ASSERT_NE(w, nullptr) << l->name;
        const int width = w->fontMetrics().horizontalAdvance(QString::fromStdString(l->caption()));
        texts.push_back(
            {l->caption(), QRect(w->geometry().left(), w->geometry().top(), width, w->geometry().height())});
    }
    ASSERT_GE(texts.size(), 4u);
    const int blanks = 2 * QFontMetrics(QApplication::font()).horizontalAdvance(QLatin1Char(' '));
    for (const text_box& a : texts) {
        for (const text_box& b : texts) {
            const bool same_row = a.r.top() < b.r.bottom() && b.r.top() < a.r.bottom();
            if (&a == &b || !same_row || b.r.left() < a.r.left()) continue;
            EXPECT_GE(b.r.left() - (a.r.left() + a.r.width()), blanks)
                << "\"" << a.caption << "\" runs into \"" << b.caption << "\"";
        }
    }
}

TEST_F(window_layout, status_texts_that_made_room_for_a_long_one_come_back_when_it_is_short_again)
{
    application::TZENTO_98_main m(qt::program_parts(), {{}, folder.path()});
    m.show();
    host->sync_now();
    const auto left_of = [&](const platform::control& c) {
        QWidget* w = host->widget_of(c);
        return w ? w->geometry().left() : -1;
    };
    // The values of a loaded configuration, each wider than the font the places were made for: the
    // texts keep their order.
    m.deviation_string->set_caption("0.0087226");
    m.rating_label->set_caption("Bad");
    ASSERT_TRUE(qt_test::wait_until([&] {
        host->sync_now();
        return left_of(*m.rating_label) > left_of(*m.deviation_string);
    }));
    EXPECT_LT(left_of(*m.rating_label), left_of(*m.sample_label));
    const platform::control* selected_label = m.status_panel->find_control("selected_graph_label");
    ASSERT_NE(selected_label, nullptr);
    const int sample = left_of(*m.sample_label), selected = left_of(*selected_label);
    ASSERT_GE(sample, 0);
    ASSERT_GT(selected, sample);
    // A long text pushes the texts after it to the right, in their order ...
    m.deviation_string->set_caption("a deviation text far longer than its place in the status bar");
    ASSERT_TRUE(qt_test::wait_until([&] {
        host->sync_now();
        return left_of(*m.sample_label) > sample;
    }));
    EXPECT_GT(left_of(*selected_label), left_of(*m.sample_label));
    // ... and they come back to their own places when it is short again.
    m.deviation_string->set_caption("0.0087226");
    ASSERT_TRUE(qt_test::wait_until([&] {
        host->sync_now();
        return left_of(*m.sample_label) == sample;
    }));
    EXPECT_EQ(left_of(*selected_label), selected);
}

/// A window 500 pixels wide with a toolbar 29 pixels deep holding 12 buttons whose captions are wider
/// than a picture's place; `placed`: side by side at 40-pixel steps, else without places of their own.
struct toolbar_window
{
    explicit toolbar_window(bool placed) : bar(f.add<platform::panel>("toolbar"))
    {
        f.set_client_size(500, 200);
        bar.set_align(platform::align::top);
        bar.set_height(29);
        for (int k = 0; k < 12; ++k) {
            auto& b = bar.add<platform::tool_button>("button" + std::to_string(k));
            b.set_caption("Backward " + std::to_string(k));
            if (placed) b.set_bounds(4 + 40 * k, 2, 38, 25);
            buttons.push_back(&b);
        }
        f.show();
    }
    ~toolbar_window() { f.hide(); }
    platform::form f;
    platform::panel& bar;
    std::vector<platform::tool_button*> buttons;
};

// Placed buttons grow to show their captions and keep their row and order, and the window grows to
// show them all.
TEST_F(window_layout, buttons_that_grow_past_the_edge_keep_their_row_and_the_window_shows_them)
{
    toolbar_window t(true);
    host->sync_now();
    int right = 0;
    for (const platform::tool_button* b : t.buttons) {
        auto* w = static_cast<QToolButton*>(host->widget_of(*b));
        ASSERT_NE(w, nullptr);
        EXPECT_GE(w->width(), w->fontMetrics().horizontalAdvance(w->text())) << b->name;
        EXPECT_EQ(w->y(), 2) << b->name;
        EXPECT_GT(w->x(), right) << b->name;
        right = w->geometry().right();
    }
    EXPECT_LE(right, host->window_of(t.f)->centralWidget()->width());
    EXPECT_EQ(host->widget_of(t.bar)->height(), 29);
}

// Buttons laid out in turn that do not fit one row at the window's first width take more rows; when
// the window is wide enough again, the toolbar is one row deep again.
TEST_F(window_layout, a_toolbar_that_took_a_second_row_goes_back_to_one_when_its_buttons_fit)
{
    toolbar_window t(false);
    host->sync_now();
    const auto height_of = [&](const platform::control& c) {
        QWidget* w = host->widget_of(c);
        return w ? w->geometry().height() : -1;
    };
    const auto rows = [&] {
        std::vector<int> tops;
        for (const platform::tool_button* b : t.buttons)
            if (QWidget* w = host->widget_of(*b);
                w && std::find(tops.begin(), tops.end(), w->y()) == tops.end())
                tops.push_back(w->y());
        return tops.size();
    };
    ASSERT_GT(rows(), 1u);
    const int deep = height_of(t.bar);
    t.f.set_client_size(2000, 200);
    ASSERT_TRUE(qt_test::wait_until([&] {
        host->sync_now();
        return rows() == 1;
    }));
    EXPECT_LT(height_of(t.bar), deep);
    EXPECT_LE(height_of(t.bar), 40);
}

} // namespace
