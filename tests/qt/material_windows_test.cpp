// The material windows on the Qt host: a model with terms, its ε plot, its term list and the material
// list, shown offscreen.
#include <QImage>
#include <QWidget>

#include "framework/plot/drawing_state.h"
#include "materials/core/table_term.h"
#include "materials/core/term_factory.h"
#include "materials/list/df_list.h"
#include "materials/model/df_model.h"
#include "qt_fixture.h"

namespace {

// The row order fixes the indexes that calculate reads: values[0] starts at 2.0 as the real part
// and values[1] at 0.5 as the imaginary part.
constexpr std::array<materials::term_parameter, 2> background_table{{
    {"", 3, "real part", 2.0f},
    {"  + i", 3, "imaginary part", 0.5f},
}};

/// A constant term standing in for the term families.
class constant_term : public materials::table_term
{
  public:
    constant_term() : table_term(background_table) { type_name = "Qt test constant"; }
    // The unnamed last argument is ignored, so the term gives the same ε at every grid point and a
    // check may pick whichever point it likes.
    void calculate(float& re, float& im, float) override
    {
        re = values[0];
        im = values[1];
    }
};

class material_windows : public qt_test::qt_plot_test
{
  protected:
    void SetUp() override
    {
        qt_plot_test::SetUp();
        // The registration has to come before the test body, where append_item asks for the term
        // by this same text.
        materials::add_term<constant_term>(materials::term_factory(), "Qt test constant");
    }
};

TEST_F(material_windows, a_model_with_terms_its_plot_its_term_list_and_the_material_list_open)
{
    materials::Tdf_list list;
    list.new_item("Dielectric function model");
    // A fresh list already holds an item at index 0, so the new model sits at index 1. The
    // static_cast has no run-time check and relies on that position.
    auto& model = static_cast<materials::Tdf_model&>(*list.material(1));
    model.set_caption("Model");
    model.suscept_controller->append_item("Qt test constant");
    model.suscept_controller->append_item("Qt test constant");
    model.set_range(50, framework::spectral_units::wavenumber, 500, 5000);
    model.auto_scale_graphics();
    // The two terms add up: 2.0 + 2.0 = 4.0. The 50 points set just above make index 10 valid.
    EXPECT_FLOAT_EQ(model.data.re_values()[10], 4.0f);

    list.show();
    model.set_client_size(560, 380);
    model.show();
    model.suscept_controller->show();
    host->sync_now();
    for (const platform::form* f :
         std::initializer_list<const platform::form*>{&list, &model, model.suscept_controller.get()})
        ASSERT_TRUE(qt_test::shows(*host, *f)) << f->caption();
    // The pens are read from the model's own plot parameters, so the pixel search follows a change
    // of the default colours.
    const auto re_pen = framework::pen_color(model.plotpara_re.pen_data);
    const auto im_pen = framework::pen_color(model.plotpara_im.pen_data);
    QImage shot;
    EXPECT_TRUE(qt_test::draws(*host, model, {re_pen, im_pen}, 100, &shot)) << "both parts of ε on the model window";
    shot.save(ZENTO_BINARY_DIR "/material_model_window.actual.png");
    // The list is a local object, so the windows are closed and the host is synced before it goes
    // out of scope.
    model.suscept_controller->close();
    model.close();
    list.close();
    host->sync_now();
}

} // namespace
