// The 3-D plot parameter dialog and the legend dialog: both edit copies, the 3-D dialog refuses equal
// limits and negative tick spacings on any axis and keeps its *.3d files, the legend dialog takes only
// integers.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "framework/collector/legend_dialog.h"
#include "framework/collector/plot_dialog_3d.h"
#include "framework/objects/object_fixture.h"
#include "platform/strict_number.h"
#include "platform/temp_folder.h"
#include "platform/user_input.h"

namespace {

using dialog_3d = framework::Tplotpara_dialog_3d;

// SetUp gives both records valid, unequal limits, so a refusal by a dialog can come only from what
// a test types into it. The helper script queues what is to happen in the next modal form and the
// result with which that form closes.
class collector_dialogs : public zento_test::object_test
{
  protected:
    framework::plot_parameters record;
    framework::axis_parameters parameter_axis;
    zento_test::temp_folder folder;

    void SetUp() override
    {
        // The base class has to set up first; the scripted host is used through it.
        object_test::SetUp();
        record.x.minimum = 400;
        record.x.maximum = 4000;
        record.y.minimum = 0;
        record.y.maximum = 1;
        parameter_axis.minimum = 500;
        parameter_axis.maximum = 5000;
        // The dialog shows the limits divided by this factor: 500 appears as 0.500 and 5000 as
        // 5.000. What is typed is multiplied by it again.
        parameter_axis.factor = 1000;
        parameter_axis.decimals = 1;
        parameter_axis.text.set("Temperature");
    }

    // The cast is unchecked, so Form must be the type of the form that really opens next. Scripts
    // are used up in the order they were queued, one for each modal form.
    template <typename Form> void script(std::function<void(Form&)> act, int result)
    {
        host().script_modal([act = std::move(act), result](platform::form& f) {
            act(static_cast<Form&>(f));
            return result;
        });
    }
};

TEST_F(collector_dialogs, TheParameterAxisIsShownInUnitsOfItsFactorAndStoredBackUnchanged)
{
    dialog_3d d;
    d.copy_3d_parameters(record, parameter_axis);
    EXPECT_EQ(platform::trim_blanks(d.p_minimum->text()), "0.500");
    EXPECT_EQ(platform::trim_blanks(d.P_maximum->text()), "5.000");
    EXPECT_EQ(d.p_text->text(), "Temperature");
    EXPECT_EQ(d.caption(), "3D plot parameters");
    // Fresh records receive the result, so the values checked below must have come through the
    // edit fields.
    framework::plot_parameters r;
    framework::axis_parameters p;
    ASSERT_TRUE(d.set_new_3d_parameters(r, p));
    EXPECT_EQ(p.minimum, 500.0f);
    EXPECT_EQ(p.maximum, 5000.0f);
    EXPECT_EQ(p.factor, 1000.0f);
    EXPECT_EQ(r.x.maximum, 4000.0f);
}

// Every case queues three answers: the wrong entry closed with OK, the error message, and a cancel
// for the dialog that comes back. Without the last one the repeated question would find no answer.
TEST_F(collector_dialogs, InvalidEntriesOnAnyAxisAskAgainAndCancelKeepsBothRecords)
{
    struct invalid
    {
        const char* what;
        // The dialog does not exist yet when the table is built, so a case names its field by a
        // function that is called once the form is open.
        std::function<platform::edit*(dialog_3d&)> field;
        const char* text;
    };
    // The first text is in shown units: 0.5 on the maximum means 0.5 * 1000 = 500, which equals
    // the stored minimum.
    const std::vector<invalid> cases = {
        {"equal limits on the parameter axis", [](dialog_3d& d) { return d.P_maximum; }, "0.5"},
        {"a negative tick spacing on the parameter axis", [](dialog_3d& d) { return d.p_ticks; }, "-1"},
        {"a negative tick spacing on the x axis", [](dialog_3d& d) { return d.x_ticks; }, "-100"},
        {"a factor that is no number", [](dialog_3d& d) { return d.P_factor; }, "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The messages of the previous case have to go first, because the check below expects
        // exactly one.
        host().clear_messages();
        script<dialog_3d>([&](dialog_3d& d) { platform::type_text(*c.field(d), c.text); }, platform::mr::ok);
        host().script_ok(); // the error message
        script<dialog_3d>([](dialog_3d&) {}, platform::mr::cancel);
        // The bytes of the records cover their fields in one comparison, so a change that slipped
        // in through another field would be noticed as well.
        const auto before = record.to_bytes();
        const auto axis_before = parameter_axis.to_bytes();
        EXPECT_FALSE(framework::edit_3d_plot_parameters(nullptr, record, parameter_axis));
        EXPECT_EQ(message_texts(), std::vector<std::string>{"Error in graphics parameters - please correct!"});
        EXPECT_EQ(record.to_bytes(), before);
        EXPECT_EQ(parameter_axis.to_bytes(), axis_before);
    }
    // After the refusals a valid entry must still pass. The spacing 0.5 is stored as 0.5 * 1000 =
    // 500.
    script<dialog_3d>([](dialog_3d& d) { platform::type_text(*d.p_ticks, "0.5"); }, platform::mr::ok);
    EXPECT_TRUE(framework::edit_3d_plot_parameters(nullptr, record, parameter_axis));
    EXPECT_EQ(parameter_axis.ticks, 500.0f);
}

TEST_F(collector_dialogs, AThreeDimensionalFileSavedFromTheDialogLoadsWithTheSameValues)
{
    const std::string path = folder.file("plot.3d");
    auto texts = [](dialog_3d& d) {
        std::vector<std::string> t;
        for (platform::edit* e : {d.title, d.x_minimum, d.x_maximum, d.y_maximum, d.p_text, d.p_minimum,
                                  d.P_maximum, d.P_factor, d.p_decimals, d.P_length})
            t.push_back(e->text());
        return t;
    };
    dialog_3d d;
    d.copy_3d_parameters(record, parameter_axis);
    std::vector<std::string> shown, loaded;
    host().script_modal([&](platform::form&) {
        shown = texts(d);
        // The file name has to be queued before the click, since the button asks for it while it
        // is being handled.
        host().script_text(path);
        EXPECT_TRUE(platform::click(*d.Save_button));
        // Two fields are changed after saving. If loading did nothing, the texts compared at the
        // end would differ from those shown at first.
        platform::type_text(*d.p_text, "changed");
        platform::type_text(*d.x_maximum, "7");
        host().script_text(path);
        EXPECT_TRUE(platform::click(*d.load_button));
        loaded = texts(d);
        return platform::mr::cancel;
    });
    d.show_modal();
    // Pins the exact length of the file. The second half of the test shows that a file of three
    // bytes is refused, so a change of the layout would shut out files saved earlier.
    EXPECT_EQ(std::filesystem::file_size(path), 3178u);
    EXPECT_EQ(loaded, shown);
    EXPECT_TRUE(message_texts().empty());

    // Invalid entries write nothing and say nothing; a file of another size is refused on loading.
    const std::string other = folder.file("other.3d");
    host().script_modal([&](platform::form&) {
        // 5 is 5000 after the factor, the same as the maximum, so the entries are invalid when
        // Save is clicked.
        platform::type_text(*d.p_minimum, "5");
        host().script_text(other);
        EXPECT_TRUE(platform::click(*d.Save_button));
        host().script_text(folder.write("short.3d", "abc"));
        EXPECT_TRUE(platform::click(*d.load_button));
        return platform::mr::cancel;
    });
    d.show_modal();
    EXPECT_FALSE(std::filesystem::exists(other));
    // One message in all: it belongs to the refused load, which shows that the refused save stayed
    // silent.
    ASSERT_EQ(message_texts().size(), 1u);
    EXPECT_NE(message_texts()[0].find("no 3D plot parameter file"), std::string::npos);
}

TEST_F(collector_dialogs, TheLegendDialogTakesFiveIntegersOrNothing)
{
    framework::legend_parameters legend;
    legend.top = 10, legend.left = 20, legend.width = 50, legend.letter_height = 8, legend.mode = 1;
    using legend_form = framework::Tlegend_para;
    script<legend_form>(
        [](legend_form& d) {
            EXPECT_EQ(d.caption(), "Legend parameters");
            EXPECT_EQ(d.left_edit->text(), "20");
            EXPECT_EQ(d.height_edit->text(), "8");
            // 85.5 is a number but no integer. The valid 99 for the top is thrown away with it, as
            // the unchanged legend.top shows below.
            platform::type_text(*d.width_edit, "85.5");
            platform::type_text(*d.top_edit, "99");
        },
        platform::mr::ok);
    // A wrong entry ends the call with false after the message. One scripted form is enough here,
    // whereas the 3-D dialog comes back and needs a second.
    EXPECT_FALSE(framework::edit_legend_parameters(nullptr, legend));
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Error in dialog parameters"});
    EXPECT_EQ(legend.top, 10);
    EXPECT_EQ(legend.width, 50);

    // This entry would be valid, so it is the cancel alone that keeps the width at 50.
    script<legend_form>([](legend_form& d) { platform::type_text(*d.width_edit, "85"); }, platform::mr::cancel);
    EXPECT_FALSE(framework::edit_legend_parameters(nullptr, legend));
    EXPECT_EQ(legend.width, 50);

    script<legend_form>(
        [](legend_form& d) {
            platform::type_text(*d.width_edit, "85");
            platform::type_text(*d.mode_edit, "2");
        },
        platform::mr::ok);
    EXPECT_TRUE(framework::edit_legend_parameters(nullptr, legend));
    EXPECT_EQ(legend.width, 85);
    EXPECT_EQ(legend.mode, 2);
    // The fields that were not typed into come back with their old values.
    EXPECT_EQ(legend.top, 10);
}

} // namespace
