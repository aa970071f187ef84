// A user's way through the materials in Qt: a Kramers-Kronig model with an imaginary-only term, a
// master model whose masters drive a term parameter, both exported through the list's menu into a
// database folder and imported back by name into a second list.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest/QTest>
#include <filesystem>
#include <stdexcept>

#include "framework/objects/database_root.h"
#include "framework/plot/drawing_state.h"
#include "materials/database/material_database.h"
#include "materials/kkr/kkr_df.h"
#include "materials/list/df_list.h"
#include "materials/master/master_model.h"
#include "platform/user_input.h"
#include "qt_fixture.h"

namespace {

namespace fs = std::filesystem;

/// Triggers the menu item at the caption path in the window's menu bar.
bool trigger_menu(QMainWindow* w, const std::vector<QString>& path)
{
    QList<QAction*> actions = w->menuBar()->actions();
    for (std::size_t i = 0; i < path.size(); ++i) {
        QAction* found = nullptr;
        for (auto* a : actions)
            if (a->isVisible() && a->text().remove('&') == path[i]) found = a;
        if (!found) return false;
        if (i + 1 == path.size()) {
            found->trigger();
            return true;
        }
        if (!found->menu()) return false;
        actions = found->menu()->actions();
    }
    return false;
}

/// Answers the next input boxes in turn with the texts.
void answer_inputs(std::vector<QString> texts)
{
    if (texts.empty()) return;
    qt_test::on_modal<QInputDialog>([texts](QInputDialog& d) mutable {
        const QString text = texts.front();
        texts.erase(texts.begin());
        answer_inputs(texts);
        d.setTextValue(text);
        d.accept();
    });
}

void retype(QLineEdit* e, const QString& text)
{
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
}

class material_database_windows : public qt_test::qt_plot_test
{
  protected:
    void SetUp() override
    {
        qt_plot_test::SetUp();
        root = fs::path(ZENTO_BINARY_DIR) / "qt_material_database";
        fs::remove_all(root);
        for (const char* sub : {"materials", "coatings", "substrates"})
            fs::create_directories(root / sub);
        framework::set_database_root(root.string());
    }
    void TearDown() override
    {
        framework::set_database_root("");
        fs::remove_all(root);
        qt_plot_test::TearDown();
    }
    /// Picks the type in the list's type selection and presses its New button.
    template <class List> void new_through_buttons(List& list, const std::string& type)
    {
        auto* combo = qobject_cast<QComboBox*>(host->widget_of(*list.Type_selection));
        ASSERT_NE(combo, nullptr);
        const int index = combo->findText(QString::fromStdString(type));
        ASSERT_GE(index, 0) << type;
        combo->setCurrentIndex(index);
        combo->activated(index);
        auto* button =
            qobject_cast<QAbstractButton*>(host->widget_of(*list.button_bar->find_control("newbutton")));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    struct grid
    {
        std::int32_t n;
        framework::spectral_unit unit;
        float xmin, xmax;
    };
    /// A new model of the type through the list's buttons, on the grid, with one term added through
    /// its term list's buttons.
    materials::Tdf_model& new_model(materials::Tdf_list& list, const std::string& type,
                                    const std::string& caption, grid g, const std::string& term)
    {
        const auto before = list.items.size();
        new_through_buttons(list, type);
        auto* made = list.items.size() == before + 1
                         ? dynamic_cast<materials::Tdf_model*>(list.material(before))
                         : nullptr;
        if (!made) throw std::runtime_error("no model of type " + type);
        auto& model = *made;
        model.set_caption(caption);
        model.set_range(g.n, g.unit, g.xmin, g.xmax);
        auto& terms = *model.suscept_controller;
        terms.show();
        host->sync_now();
        new_through_buttons(terms, term);
        EXPECT_EQ(terms.items.size(), 1u) << term;
        return model;
    }
    fs::path root;
};

TEST_F(material_database_windows, models_go_into_the_database_and_come_back)
{
    materials::Tdf_list list;
    list.df_database->update_database_path();
    list.show();
    host->sync_now();
    QMainWindow* list_window = host->window_of(list);
    ASSERT_NE(list_window, nullptr);

    // A Kramers-Kronig model with a Tauc-Lorentz term on a grid of a power of two.
    auto& kkr = static_cast<materials::TKKR_df&>(
        new_model(list, materials::kkr_df_type_name, "Kkr",
                  {256, framework::spectral_units::electronvolt, 0.5f, 8.0f}, "Tauc-Lorentz model"));
    auto& kkr_terms = *kkr.suscept_controller;
    kkr.recalc();
    float low_re = kkr.data.re_values()[2];
    EXPECT_GT(low_re, 0.0f) << "the transform gives the term a real part below the band";

    // A master model whose C1 drives the first parameter of its oscillator.
    auto& master = static_cast<materials::Tmaster_model&>(
        new_model(list, materials::master_model_type_name, "Master",
                  {64, framework::spectral_units::wavenumber, 200, 2000}, "Harmonic oscillator"));
    auto& terms = *master.suscept_controller;
    master.show();
    host->sync_now();
    QMainWindow* master_window = host->window_of(master);
    ASSERT_NE(master_window, nullptr);
    qt_test::press_in_modal_form("OK", [](QWidget& form) {
        auto edits = form.findChildren<QLineEdit*>();
        ASSERT_GE(edits.size(), 2);
        retype(edits[0], "750");
        retype(edits[1], "Peak");
    });
    ASSERT_TRUE(trigger_menu(master_window, {"Parameters", "Masters"}));
    EXPECT_FLOAT_EQ(master.master_values[0], 750.0f);
    EXPECT_EQ(master.master_names[0], "Peak");

    ASSERT_TRUE(trigger_menu(master_window, {"Parameters", "Slaves"}));
    auto& slaves = *master.slave_list;
    host->sync_now();
    qt_test::press_in_modal_form("OK", [](QWidget& form) {
        auto* choices = form.findChild<QListWidget*>();
        ASSERT_NE(choices, nullptr);
        ASSERT_GE(choices->count(), 2);
        // Line 0 is the term, line 1 its first parameter.
        QTest::mouseClick(choices->viewport(), Qt::LeftButton, {},
                          choices->visualItemRect(choices->item(1)).center());
    });
    QTest::mouseClick(
        qobject_cast<QAbstractButton*>(host->widget_of(*slaves.button_bar->find_control("newbutton"))),
        Qt::LeftButton);
    ASSERT_EQ(slaves.items.size(), 1u);
    ASSERT_TRUE(platform::edit_cell(*slaves.grid, 3, 1, "C1*2"));
    ASSERT_TRUE(trigger_menu(master_window, {"Recalc"}));
    std::int32_t digits = 0;
    float driven = 0;
    terms.term(0)->get_fit_parameter(1, digits, driven);
    EXPECT_FLOAT_EQ(driven, 1500.0f);
    const float master_re = master.data.re_values()[10];
    low_re = kkr.data.re_values()[2];

    // Both go out through the list's Export, with the author and comment asked.
    for (int row : {2, 3}) {
        ASSERT_TRUE(platform::select_cell(*list.grid, 1, row));
        answer_inputs({"Tester", "From the Qt test"});
        ASSERT_TRUE(trigger_menu(list_window, {"Export"}));
    }
    auto& db = static_cast<materials::material_database&>(*list.df_database);
    EXPECT_TRUE(db.df_in_database("Kkr"));
    EXPECT_TRUE(db.df_in_database("Master"));
    ASSERT_EQ(db.window->entries.size(), 2u);

    // The database window lists them; a second list takes them back through its Import.
    ASSERT_TRUE(trigger_menu(list_window, {"Database"}));
    host->sync_now();
    EXPECT_TRUE(qt_test::wait_until([&] { return host->window_of(*db.window)->isVisible(); }));
    materials::Tdf_list other;
    other.df_database->update_database_path();
    other.show();
    host->sync_now();
    for (const char* name : {"Kkr", "Master"}) {
        answer_inputs({name});
        ASSERT_TRUE(trigger_menu(host->window_of(other), {"Import"}));
    }
    ASSERT_EQ(other.item_count(), 3);
    auto* kkr_back = dynamic_cast<materials::TKKR_df*>(other.pointer_to_df("Kkr"));
    auto* master_back = dynamic_cast<materials::Tmaster_model*>(other.pointer_to_df("Master"));
    ASSERT_TRUE(kkr_back && master_back);
    EXPECT_EQ(kkr_back->data.no_points(), 256);
    EXPECT_FLOAT_EQ(kkr_back->data.re_values()[2], low_re);
    EXPECT_FLOAT_EQ(master_back->data.re_values()[10], master_re);
    ASSERT_EQ(master_back->slave_list->items.size(), 1u);
    EXPECT_EQ(master_back->master_names[0], "Peak");
    EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages.front().text);

    for (platform::form* f : std::initializer_list<platform::form*>{&slaves, &terms, &master, &kkr_terms,
                                                                    db.window.get(), &list, &other})
        f->close();
    host->sync_now();
}

} // namespace
