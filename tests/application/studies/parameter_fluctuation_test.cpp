// The parameter fluctuation on a main window with the fitting family's lists: random values within the
// limits, the statistics columns, the values restored, a view page per sheet reused on a second run.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "application/fitting/masters/master_parameter.h"
#include "application/fitting/masters/master_parameter_list.h"
#include "application/fitting/parameters/fit_parameter_list.h"
#include "application/main_window/part_doubles.h"
#include "application/studies/parameter_fluctuation.h"
#include "application/studies/study_fixture.h"
#include "framework/objects/main_window_services.h"
#include "framework/spectrum/generic_y_field.h"
#include "layers/spectra/spectra_list.h"

namespace {

/// A page that records the graphs put on it.
class page_double : public application::view_page_part
{
  public:
    explicit page_double(std::string caption) : caption_(std::move(caption)) {}
    std::string caption() const override { return caption_; }
    // Forgets the earlier graphs, so after a second run on the same page the list shows whether
    // the page was cleared before drawing.
    void clear_elements() override { graphs.clear(); }
    void add_workbook_columns_graph(const framework::plot_parameters&, const std::string& title) override
    {
        graphs.push_back(title);
    }
    std::vector<std::string> graphs;

  private:
    std::string caption_;
};

class pages_double : public zento_test::views_double
{
  public:
    using views_double::views_double;
    std::string current_view() const override { return current; }
    // An unknown name leaves the current view as it is.
    void select_view(const std::string& name) override
    {
        if (by_caption.count(name)) current = name;
    }
    // Returns nullptr for a missing page, which is how the caller learns that it has to append
    // one. The page stays owned by the map.
    application::view_page_part* find_page(const std::string& caption) override
    {
        const auto it = by_caption.find(caption);
        return it == by_caption.end() ? nullptr : it->second.get();
    }
    // The new page becomes the current view, as the last step. A page with the same caption would
    // be replaced and destroyed, making pointers to it invalid; the counter tells a test whether a
    // page was appended or found again.
    application::view_page_part* append_page(const std::string& caption) override
    {
        ++appended;
        auto& page = by_caption[caption];
        page = std::make_unique<page_double>(caption);
        current = caption;
        return page.get();
    }
    std::map<std::string, std::unique_ptr<page_double>> by_caption;
    std::string current;
    int appended = 0;
};

class parameter_fluctuation_test : public zento_test::study_test
{
  protected:
    void register_parts(application::main_window_parts_registry& registry) override
    {
        // Registered first, so that the two assignments below replace whatever this call has
        // entered for them.
        application::register_fit_parts(registry);
        registry.free_fit_parameters = nullptr;
        registry.views = [this](application::TZENTO_98_main& m) {
            auto v = std::make_unique<pages_double>(&m);
            // Keeps a plain pointer for the tests while the ownership goes to the caller of the
            // factory; it may be used only as long as that object lives.
            pages = v.get();
            return v;
        };
    }
    void SetUp() override
    {
        study_test::SetUp();
        auto& masters = dynamic_cast<application::Tmaster_parameters&>(main->master_parameters->window());
        auto& list = dynamic_cast<application::Tfit_parameter_list&>(main->fit_parameters->window());
        for (int i = 0; i < 2; ++i) masters.new_master_parameter()->value = 0.5f;
        for (int i = 0; i < 2; ++i) parameter(list.new_fit_parameter(4, i, -1, -1, -1));
        // The range 1...2 does not contain the starting value 0.5, so a value left over from the
        // run cannot be mistaken for a restored one.
        fits[0]->low_limit = 1.0f;
        fits[0]->high_limit = 2.0f;
        // Equal limits, a range without width, run along in the same tests.
        fits[1]->low_limit = fits[1]->high_limit = 0.25f;
    }
    void parameter(framework::fit_parameter* p) { fits.push_back(p); }
    framework::Tgeneric_y_field& spectrum()
    {
        return dynamic_cast<framework::Tgeneric_y_field&>(*main->spectra->items.front());
    }

    pages_double* pages = nullptr;
    std::vector<framework::fit_parameter*> fits;
};

TEST_F(parameter_fluctuation_test, one_repetition)
{
    // Queued before the call, because the question for the number is answered from the script
    // while parameter_fluctuation runs.
    host().script_text("1");
    application::parameter_fluctuation(*main);
    EXPECT_EQ(main->fluctuation_repetitions, 1);
    const std::string name = spectrum().caption() + " fluctuation";
    ASSERT_TRUE(main->workbook->select_sheet(name));
    const platform::sheet& sheet = main->workbook->book().current();
    EXPECT_EQ(sheet.text(1, 1), spectrum().plotpara.x.text.get());
    EXPECT_EQ(sheet.text(1, 2), "Minimum");
    EXPECT_EQ(sheet.text(1, 3), "Maximum");
    EXPECT_EQ(sheet.text(1, 4), "Difference");
    // The heading of a repetition's column is its number, and the first repetition is in column 6.
    EXPECT_EQ(sheet.number(1, 6), 1.0);
    // Row 1 holds the headings, so the points are in rows 2 to no_points + 1. With a single
    // repetition the minimum and the maximum are both that one value, and the difference is
    // exactly 0.
    for (int row = 2; row <= spectrum().no_points + 1; ++row) {
        EXPECT_EQ(sheet.number(row, 2), sheet.number(row, 6)) << row;
        EXPECT_EQ(sheet.number(row, 3), sheet.number(row, 6)) << row;
        EXPECT_EQ(sheet.number(row, 4), 0.0) << row;
    }
    // A second repetition would stand in column 7, so an empty heading there shows that just one
    // was run.
    EXPECT_EQ(sheet.at(1, 7).type, platform::cell::kind::empty);
    for (auto* p : fits) EXPECT_EQ(p->value, 0.5f) << "restored";
    // The master is checked too: resetting the parameter alone would leave the model calculating
    // with the last random value.
    EXPECT_EQ(fits[0]->master->value, 0.5f);
    ASSERT_TRUE(pages->find_page(name));
    EXPECT_EQ(static_cast<page_double*>(pages->find_page(name))->graphs, std::vector<std::string>{name});
}

TEST_F(parameter_fluctuation_test, columns_per_repetition_and_pages_reused)
{
    main->fluctuation_repetitions = 5;
    application::repeat_parameter_fluctuation(*main);
    const std::string name = spectrum().caption() + " fluctuation";
    ASSERT_TRUE(main->workbook->select_sheet(name));
    // Repetition n has column 5 + n, so the fifth is in column 10.
    EXPECT_EQ(main->workbook->book().current().number(1, 10), 5.0);
    EXPECT_EQ(pages->appended, 1);
    application::repeat_parameter_fluctuation(*main);
    EXPECT_EQ(pages->appended, 1) << "the page named after the sheet is reused";
    // One graph after two runs means that the page was cleared before the second one was drawn;
    // otherwise there would be two.
    EXPECT_EQ(static_cast<page_double*>(pages->find_page(name))->graphs.size(), 1u);
}

TEST_F(parameter_fluctuation_test, refusals)
{
    // 0 and 251 are the nearest values outside the range 1...250, and 250 is its upper end.
    const struct
    {
        const char* typed;
        bool runs;
    } cases[] = {{"0", false}, {"251", false}, {"many", false}, {"250", true}};
    for (const auto& c : cases) {
        host().clear_messages();
        // Set again for each case, so an unchanged 1 shows that the refused text was not stored.
        main->fluctuation_repetitions = 1;
        host().script_text(c.typed);
        // Keeps the accepted number from starting 250 repetitions. Nothing resets the flag, so a
        // case added behind this one would run with it set.
        if (c.runs) main->sequence_running = 1; // then refused as a fit sequence
        application::parameter_fluctuation(*main);
        // 250 is stored although the run is refused, which means that the number is checked and
        // kept before the running sequence is looked at.
        EXPECT_EQ(main->fluctuation_repetitions, c.runs ? 250 : 1) << c.typed;
        ASSERT_EQ(host().message_texts().size(), 1u) << c.typed;
        if (!c.runs)
            EXPECT_EQ(host().message_texts().front(),
                      std::string("Error in the number of repetitions: ") + c.typed +
                          "   Please try again.\n\r\n\rThe number must be in the range 1 ... 250.");
        else
            EXPECT_EQ(host().message_texts().front(), framework::fit_running_refusal);
    }
}

TEST_F(parameter_fluctuation_test, stored_repetitions_outside_the_range_run_nothing)
{
    // As a configuration may hold them: each repetition would be a column of the sheets.
    for (const std::int32_t stored : {0, -3, 251, 100000}) {
        host().clear_messages();
        main->fluctuation_repetitions = stored;
        application::repeat_parameter_fluctuation(*main);
        ASSERT_EQ(host().message_texts().size(), 1u) << stored;
        EXPECT_EQ(host().message_texts().front(),
                  "Error in the number of repetitions: " + std::to_string(stored) +
                      "   Please try again.\n\r\n\rThe number must be in the range 1 ... 250.");
        for (auto* p : fits) EXPECT_EQ(p->value, 0.5f) << stored;
        // No sheet of that name may exist, which shows that the refusal came before any output was
        // created.
        EXPECT_FALSE(main->workbook->select_sheet(spectrum().caption() + " fluctuation")) << stored;
    }
}

} // namespace
