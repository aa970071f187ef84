// Every registered model term in Qt: added to a model through its term list, edited in its dialog
// (Edit, then OK), and the model's ε with all of them drawn.
#include <QImage>

#include "framework/plot/drawing_state.h"
#include "materials/core/term_factory.h"
#include "materials/list/df_list.h"
#include "materials/model/df_model.h"
#include "qt_fixture.h"

namespace {

using model_terms_window = qt_test::qt_plot_test;

/// Terms whose edit shows no modal dialog.
bool edits_without_dialog(const std::string& type)
{
    return type == "Constant refractive index" || type == "Imported data";
}

TEST_F(model_terms_window, every_term_is_added_edited_in_its_dialog_and_drawn)
{
    materials::Tdf_list list;
    list.new_item("Dielectric function model");
    auto& model = static_cast<materials::Tdf_model&>(*list.material(1));
    model.set_caption("Model");
    auto& terms = *model.suscept_controller;
    model.set_client_size(560, 380);
    model.show();
    terms.show();
    host->sync_now();

    const auto& selection = terms.Type_selection->items();
    int added = 0;
    for (std::size_t i = 0; i < selection.size(); ++i) {
        const std::string type = selection[i];
        if (!materials::term_factory().find(type)) continue; // separators and families not built here
        SCOPED_TRACE(type);
        terms.Type_selection->set_item_index(static_cast<int>(i));
        terms.grid->set_row(0); // no item row selected: the new term is appended
        terms.NewClick();
        ASSERT_EQ(terms.items.size(), static_cast<std::size_t>(++added));
        if (edits_without_dialog(type)) continue;
        // The user's way: select the term's row, Edit, OK in its dialog.
        bool shown = false;
        qt_test::press_in_modal_form("OK", [&](QWidget& form) { shown = form.isVisible(); });
        terms.grid->set_row(added);
        terms.changed = 0;
        terms.EditClick();
        EXPECT_TRUE(shown) << "the dialog was on the screen";
        EXPECT_TRUE(messages.empty());
        EXPECT_NE(terms.changed, 0);
    }
    EXPECT_GE(added, 16);

    model.set_range(60, framework::spectral_units::wavenumber, 500, 30000);
    model.auto_scale_graphics();
    host->sync_now();
    const auto re_pen = framework::pen_color(model.plotpara_re.pen_data);
    const auto im_pen = framework::pen_color(model.plotpara_im.pen_data);
    QImage shot;
    EXPECT_TRUE(qt_test::draws(*host, model, {re_pen, im_pen}, 100, &shot))
        << "both parts of ε of all terms on the model window";
    shot.save(ZENTO_BINARY_DIR "/model_terms_window.actual.png");
    terms.close();
    model.close();
    host->sync_now();
}

} // namespace
