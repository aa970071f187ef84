// The master model: masters drive term parameters through slave formulas, the numbering of its fit
// parameters, its dialogs, its record, and the protection of terms that slaves bind.
#include <cstring>

#include "framework/fitting/fit_parameter_selector.h"
#include "framework/formula/formula_state.h"
#include "framework/objects/stream_version.h"
#include "materials/list/df_list.h"
#include "materials/master/master_model.h"
#include "materials/master/master_parameter_dialog.h"
#include "materials/material_fixture.h"

namespace {

using materials::Tmaster_model;
using zento_test::test_oscillator;

// Holds one master model on a small grid of 11 points from 1000 to 3000. The helpers add terms and
// slaves to any master model, so tests with several models can use them too.
class master_test : public zento_test::material_test
{
  protected:
    void SetUp() override
    {
        material_test::SetUp();
        model.set_range(11, framework::spectral_units::wavenumber, 1000, 3000);
    }
    void TearDown() override
    {
        framework::read_version = 0.0f;
        // Formula names are global. Left in place they would let a later test parse a formula it
        // expects to fail.
        framework::formula_variables().clear();
        material_test::TearDown();
    }
    test_oscillator& add_oscillator(Tmaster_model& m)
    {
        return static_cast<test_oscillator&>(*m.suscept_controller->append_item(zento_test::test_oscillator_type));
    }
    // The term index counts from 0, the parameter number from 1: (0, 1) is the strength of the
    // first term.
    framework::slave_parameter& slave_with(Tmaster_model& m, std::int32_t t, std::int32_t e, const std::string& formula)
    {
        auto* s = m.slave_list->new_slave_parameter(t, e);
        EXPECT_NE(s, nullptr);
        // The text goes through the cell setter, because a formula written straight into the slave
        // is not compiled. A new slave is the last row, so the item count is its row number.
        m.slave_list->gridSetEditText(3, m.slave_list->item_count(), formula);
        return *s;
    }
    Tmaster_model model{&main};
};

TEST_F(master_test, masters_drive_term_parameters_through_their_formulas)
{
    EXPECT_EQ(model.type_name, "Master model");
    auto& osc = add_oscillator(model);
    // Six masters come first, then the oscillator's three parameters. Number 7 is therefore the
    // strength.
    EXPECT_EQ(model.no_of_fit_parameters(), 9);
    EXPECT_EQ(model.name_of_fit_parameter(7), "Master model: Osc: strength");

    auto& s = slave_with(model, 0, 1, "c1*2");
    EXPECT_EQ(s.slave_formula, "C1*2");
    EXPECT_EQ(model.slave_list->cell_name(1, 3), "C1*2");
    EXPECT_EQ(model.slave_list->cell_name(1, 2), "Osc: strength");
    // A bound parameter leaves the numbering and the later ones move up, so number 7 now means the
    // position.
    EXPECT_EQ(model.no_of_fit_parameters(), 8);
    EXPECT_EQ(model.name_of_fit_parameter(7), "Master model: Osc: position");
    EXPECT_TRUE(model.parameter_is_slave(0, 1));
    EXPECT_FALSE(model.parameter_is_slave(0, 2));

    // Number 1 is the first master, C1. The formula C1*2 turns 1500 into 3000, which the update
    // writes into the oscillator's strength.
    model.set_fit_parameter(1, 1500.0f);
    model.update_data();
    EXPECT_EQ(osc.values[0], 3000.0f);
    float re = 0, im = 0;
    // Asks the term list directly at the wavenumber of point 3. Equal values show that the stored
    // data were computed after the slave had passed on its value.
    model.suscept_controller->calculate_suscept(re, im, model.wavenumber_from_point(3));
    EXPECT_EQ(model.data.re_values()[3], re);
    // Once computed the model recalculates at every update: a new master value reaches the term.
    model.master_values[0] = 100.0f;
    model.update_data();
    // The master was changed behind the model's back, without any mark. The update still carries
    // it through: 100 * 2 = 200.
    EXPECT_EQ(osc.values[0], 200.0f);

    // The masters and the free parameters through the fit-parameter operations.
    model.set_fit_parameter(7, 2222.0f);
    EXPECT_EQ(osc.values[1], 2222.0f);
    const auto v = model.get_fit_parameter(7);
    EXPECT_EQ(v.value, 2222.0f);
    // Numbering starts at 1, so 0 names no parameter. It is answered with fixed values instead of
    // an error.
    const auto zero = model.get_fit_parameter(0);
    EXPECT_EQ(zero.value, 0.0f);
    EXPECT_EQ(zero.digits, 4);
    EXPECT_EQ(model.name_of_fit_parameter(0), "Test");
    model.master_names[1] = "x";
    // Names are stored from index 0, so entry 1 belongs to fit parameter 2.
    EXPECT_EQ(model.name_of_fit_parameter(2), "Master model: x");
}

TEST_F(master_test, a_formula_is_compiled_when_its_text_changes_not_at_every_call)
{
    auto& osc = add_oscillator(model);
    auto& s = slave_with(model, 0, 3, "C2+1");
    model.master_values[1] = 4.0f;
    float re = 0, im = 0;
    // The explicit calculation evaluates the slaves too: C2 is 4, so the damping becomes 5 before
    // the terms are summed.
    model.calculate_explicitly(re, im, 1500.0f);
    EXPECT_EQ(osc.values[2], 5.0f);
    // A text changed behind the cell setter is not taken: nothing parses the formula again.
    s.slave_formula = "C2+2";
    model.calculate_explicitly(re, im, 1500.0f);
    model.recalc();
    EXPECT_EQ(osc.values[2], 5.0f);
    // The same kind of change through the cell setter counts: 4 + 3 = 7.
    model.slave_list->gridSetEditText(3, 1, "c2+3");
    model.calculate_explicitly(re, im, 1500.0f);
    EXPECT_EQ(osc.values[2], 7.0f);

    // A formula that does not parse sends nothing, until new master names make it parse.
    model.slave_list->gridSetEditText(3, 1, "THICK*2");
    // A mark that differs from the last result of 7, so it shows that an unparsed formula leaves
    // the term's own value alone.
    osc.values[2] = 50.0f;
    model.recalc();
    EXPECT_EQ(osc.values[2], 50.0f);
    const std::vector<framework::formula_variable_entry> names{{"THICK", 8.0f}};
    // The formula text stays the same; only the known names change. The next recalculation must
    // notice this and parse again, giving 8 * 2 = 16.
    framework::formula_variables().assign(names);
    model.recalc();
    EXPECT_EQ(osc.values[2], 16.0f);
}

TEST_F(master_test, two_slaves_on_one_parameter_count_twice_and_the_dialog_refuses_a_second)
{
    add_oscillator(model);
    model.slave_list->new_slave_parameter(0, 2);
    model.slave_list->new_slave_parameter(0, 2);
    // The count subtracts one for each slave and not for each bound parameter: 3 - 2 = 1, although
    // two parameters are unbound.
    EXPECT_EQ(model.no_of_model_parameters(), 1);
    // The only term has index 0. An index on either side of the valid range returns null and adds
    // no slave.
    EXPECT_EQ(model.slave_list->new_slave_parameter(1, 1), nullptr);
    EXPECT_EQ(model.slave_list->new_slave_parameter(-1, 1), nullptr);

    Tmaster_model fresh(&main);
    add_oscillator(fresh);
    std::vector<std::string> lines;
    auto select = [&](std::vector<int> chosen) {
        // Prepares the answer to the next dialog, which opens only when the click runs. The choice
        // is therefore captured by value, as the argument is gone by then, while the lines are
        // written to the test's own variable.
        host().script_modal([&lines, chosen](platform::form& f) {
            auto& d = dynamic_cast<framework::Tfit_parameter_selector&>(f);
            EXPECT_EQ(d.caption(), "Fit parameter selection");
            lines = d.the_list->items();
            for (const int i : chosen) d.the_list->set_selected(i, true);
            return platform::mr::ok;
        });
    };
    select({0, 2});
    fresh.slave_list->NewSlaveClick();
    EXPECT_EQ(lines, (std::vector<std::string>{"Osc", "> Osc: strength", "> Osc: position", "> Osc: damping"}));
    ASSERT_EQ(fresh.slave_list->item_count(), 1);
    EXPECT_EQ(fresh.slave_list->slave(0).parameter_number, 2);
    EXPECT_EQ(fresh.slave_list->slave(0).value, 2000.0f);
    // The position is already bound and is refused with a message; the damping in the same
    // selection is still added.
    select({2, 3});
    fresh.slave_list->NewSlaveClick();
    EXPECT_EQ(fresh.slave_list->item_count(), 2);
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Osc: position is already a slave parameter!"});
}

TEST_F(master_test, the_master_dialog_takes_values_digits_and_names_and_comes_back_on_bad_entries)
{
    std::vector<std::string> first_values;
    int shown = 0;
    // The two scripts answer two showings in turn. This one makes good entries next to a bad one
    // and confirms, which must bring the dialog back; the next one looks at it and cancels.
    host().script_modal([&](platform::form& f) {
        auto& d = dynamic_cast<materials::Tmaster_parameter_dialog&>(f);
        ++shown;
        EXPECT_EQ(d.caption(), "Master parameters");
        for (auto* e : d.value_editors) first_values.push_back(e->text());
        d.Edit1->set_text("1.5");
        d.digit1->set_text("3");
        // Ten characters more than a name keeps; 30 of them are expected afterwards.
        d.name_editors[0]->set_text(std::string(40, 'n'));
        d.Edit2->set_text("no number");
        return platform::mr::ok;
    });
    std::string shown_again;
    host().script_modal([&](platform::form& f) {
        auto& d = dynamic_cast<materials::Tmaster_parameter_dialog&>(f);
        ++shown;
        shown_again = d.Edit1->text();
        return platform::mr::cancel;
    });
    model.MastersClick();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(first_values[0], "      0.0000");
    // The field is 12 characters wide, and its decimals follow the new digit count of 3. The
    // second showing was thus filled from the model, which had already taken the good entries.
    EXPECT_EQ(shown_again, "       1.500");
    EXPECT_EQ(model.master_values[0], 1.5f);
    // The text that is no number leaves its master as it was. Cancelling the second dialog does
    // not take back what the first one stored.
    EXPECT_EQ(model.master_values[1], 0.0f);
    EXPECT_EQ(model.master_digits[0], 3);
    EXPECT_EQ(model.master_names[0], std::string(30, 'n'));
    EXPECT_EQ(model.get_fit_parameter(1).digits, 3);
}

TEST_F(master_test, the_record_round_trips_at_both_text_encodings)
{
    // Runs once with the current stream version and once with 1.0, so that both ways of storing
    // text are written and read.
    for (const float version : {framework::program_version, 1.0f}) {
        Tmaster_model m(&main);
        auto& osc = add_oscillator(m);
        add_oscillator(m).set_name("Second");
        m.master_values = {1, 2, 3, 4, 5, 6};
        m.master_digits = {1, 2, 3, 4, 5, 6};
        m.master_names = {"a", "b", "c", "d", "e", std::string(30, 'f')};
        // The first slave binds the second term and the second slave the first. A loader that
        // matched slaves to terms by their own order would fail.
        slave_with(m, 1, 2, "C1+C2");
        slave_with(m, 0, 1, "C3*10");
        (void)osc;
        platform::config_stream s;
        {
            // The version applies within this block only, so the write setting is back to normal
            // before loading starts.
            framework::scoped_write_version v(version);
            m.store_config(s);
        }
        EXPECT_EQ(s.bytes().back(), 1);
        Tmaster_model back(&main);
        // The reader cannot guess the encoding: this must equal the version used for writing.
        framework::read_version = version;
        back.load_config(s);
        EXPECT_TRUE(s.at_end()) << version;
        EXPECT_EQ(back.master_values, m.master_values);
        EXPECT_EQ(back.master_digits, m.master_digits);
        EXPECT_EQ(back.master_names, m.master_names);
        ASSERT_EQ(back.slave_list->item_count(), 2);
        EXPECT_EQ(back.slave_list->term_index_of(back.slave_list->slave(0)), 1);
        EXPECT_EQ(back.slave_list->slave(0).parameter_number, 2);
        EXPECT_EQ(back.slave_list->slave(0).slave_formula, "C1+C2");
        EXPECT_EQ(back.slave_list->slave(1).slave_formula, "C3*10");
        // Only the text of a formula is stored. The mark makes the first calculation after loading
        // compile it.
        EXPECT_EQ(back.slave_list->slave(1).needs_compile, 1);
        back.update_data();
        // C3*10 with a third master of 3 gives 30 for the first term; C1+C2 gives 1 + 2 = 3 for
        // the second.
        EXPECT_EQ(static_cast<test_oscillator&>(*back.suscept_controller->items[0]).values[0], 30.0f);
        EXPECT_EQ(static_cast<test_oscillator&>(*back.suscept_controller->items[1]).values[1], 3.0f);
    }
}

TEST_F(master_test, a_stored_slave_of_a_term_that_does_not_exist_is_dropped_with_a_message)
{
    add_oscillator(model);
    slave_with(model, 0, 1, "C1");
    slave_with(model, 0, 2, "C2");
    platform::config_stream s;
    model.store_config(s);
    // The last slave's record: term index, number, then 20 + 31 + 4 bytes and the formula in one block.
    auto bytes = s.bytes();
    const std::size_t slave_record = 20 + 31 + 4 + 4 + 256;
    // Counts back from the end: one closing byte, the 315 bytes of the record, then two integers
    // of 4 bytes. The result is the place of the last slave's term index.
    const std::size_t at = bytes.size() - 1 - slave_record - 8;
    for (const std::int32_t bad_index : {5, -1}) {
        // Copied as bytes, since the place need not be aligned for an integer. The sole term has
        // index 0, so 5 is too high and -1 too low.
        std::memcpy(&bytes[at], &bad_index, 4);
        platform::config_stream damaged(bytes);
        Tmaster_model back(&main);
        framework::read_version = framework::program_version;
        host().clear_messages();
        back.load_config(damaged);
        // A dropped slave's record is still read to its end. Otherwise everything behind it in the
        // stream would be misread.
        EXPECT_TRUE(damaged.at_end());
        EXPECT_EQ(message_texts(), std::vector<std::string>{materials::slave_without_term_text});
        ASSERT_EQ(back.slave_list->item_count(), 1);
        EXPECT_EQ(back.slave_list->slave(0).slave_formula, "C1");
    }
}

// A main window that asks its material list, as the program's does.
class list_main_window : public zento_test::fake_main_window
{
  public:
    // The list is used without a check, so it must be set before anything asks for a deletion.
    bool delete_ok(const framework::list_object* object) override { return list->delete_ok(object); }
    materials::Tdf_list* list = nullptr;
};

TEST_F(master_test, a_term_bound_by_a_slave_cannot_be_deleted)
{
    list_main_window top;
    // The term list asks the global main window, which passes the question to the material list.
    // That is how a term's deletion comes to the master model whose slaves bind it.
    framework::set_main_window(&top);
    materials::Tdf_list list(&top);
    top.list = &list;
    list.new_item("Master model");
    auto& m = static_cast<Tmaster_model&>(*list.items.back());
    add_oscillator(m);
    add_oscillator(m);
    slave_with(m, 1, 1, "C1");
    auto& terms = *m.suscept_controller;
    // Row 2 is term 1, the one the slave binds.
    terms.grid->set_row(2);
    terms.delete_item();
    EXPECT_EQ(terms.items.size(), 2u);
    EXPECT_EQ(message_texts(), std::vector<std::string>{materials::term_used_by_master_text});
    // The free term goes; after its slave has gone the other one does too, and the model itself.
    host().clear_messages();
    terms.grid->set_row(1);
    terms.delete_item();
    EXPECT_EQ(terms.items.size(), 1u);
    // The slave was bound to index 1 and now answers 0. It follows the term itself, so removing an
    // earlier term does not shift it to another one.
    EXPECT_EQ(m.slave_list->term_index_of(m.slave_list->slave(0)), 0);
    m.slave_list->grid->set_row(1);
    // With the slave gone nothing binds the remaining term, so the same deletion that was refused
    // before now succeeds.
    m.slave_list->delete_item();
    EXPECT_EQ(m.slave_list->item_count(), 0);
    terms.grid->set_row(1);
    terms.delete_item();
    EXPECT_TRUE(terms.items.empty());
    EXPECT_TRUE(message_texts().empty());
    EXPECT_TRUE(list.delete_ok(&m));
    // Puts the fixture's window back before the local one goes out of scope; the global pointer
    // would otherwise outlive it.
    framework::set_main_window(&main);
}

} // namespace
