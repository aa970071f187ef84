// What the main window uses while a family has not registered its part: empty lists with their
// caption, type name and grid columns and no item types, a clock, an unbound free fit parameter, a
// fit control that starts nothing, a batch workbook and a password that nothing unlocks.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "application/main_window/main_window_parts.h"

namespace application {

/// A list window with its caption, type name and grid columns and an empty factory.
class standin_list : public framework::Tgeneric_list
{
  public:
    standin_list(platform::form* owner, std::string caption, std::string type, std::vector<int> widths,
                 std::vector<std::string> titles);
    std::string column_name(int column) override;
    const framework::list_item_factory& factory() const override { return empty_; }

  private:
    std::vector<std::string> titles_;
    framework::list_item_factory empty_;
};

template <class Part> class standin_list_part : public standin_list, public Part
{
  public:
    using standin_list::standin_list;
    framework::Tgeneric_list& window() override { return *this; }
};

/// The views without pages: every page operation finds no page and does nothing.
class standin_views : public standin_list_part<view_list_part>
{
  public:
    explicit standin_views(platform::form* owner);
    std::int32_t page_count() const override { return item_count(); }
    std::int32_t current_row() const override { return grid->row(); }
    void set_current_row(std::int32_t row) override { grid->set_row(row); }
    std::string current_view() const override { return {}; }
    void select_view(const std::string&) override {}
    view_page_part* find_page(const std::string&) override { return nullptr; }
    view_page_part* append_page(const std::string&) override { return nullptr; }
    void update_pointers() override {}
    void select_first_field() override {}
    void create_view_of_spectra() override {}
    void create_view_of_optical_constants() override {}
    void draw(platform::canvas&) override {}
    void create_view_element(const std::string&, framework::list_object*, int, int) override {}
    void edit_object_at(int, int) override {}
    void paste_object_at(int, int) override {}
    void shift_object(int, int, int, int) override {}
    void size_object(int, int, int) override {}
    void object_click(int, int) override {}
    void cursor(int, int) override {}
    void rescale(const std::string&, int, int, int, int) override {}
    void modify_selected_field(const std::string&, int) override {}
    void autoscale_fields() override {}
    void add_view_object(const std::string&) override {}
    void edit_current_view() override {}
};

/// A fit control that starts nothing: no fit can run.
class standin_fit_control : public fit_control_part
{
  public:
    void start() override {}
    void stop() override {}
    void global_start() override {}
    void global_stop() override {}
    void global_fit_finished() override {}
    void load_fp_set() override {}
    void grid_test() override {}
    void acquire_spectra() override {}
    void import_spectra() override {}
    void stop_if_running() override {}
    void fp_set_timer_tick() override {}
};

std::unique_ptr<batch_control_part> make_standin_batch_control(TZENTO_98_main& main);
std::unique_ptr<master_parameter_list_part> make_standin_master_parameters(TZENTO_98_main& main);
std::unique_ptr<view_list_part> make_standin_views(TZENTO_98_main& main);
std::unique_ptr<fp_set_list_part> make_standin_fp_sets(TZENTO_98_main& main);
std::unique_ptr<spectrometer_list_part> make_standin_spectrometers(TZENTO_98_main& main);
std::unique_ptr<function_list_part> make_standin_functions(TZENTO_98_main& main);
std::unique_ptr<fit_parameter_list_part> make_standin_fit_parameters(TZENTO_98_main& main);
std::unique_ptr<clock_part> make_standin_clock(TZENTO_98_main& main);
std::unique_ptr<free_fit_parameter> make_standin_free_fit_parameter(TZENTO_98_main& main);
std::unique_ptr<fit_control_part> make_standin_fit_control(TZENTO_98_main& main);
std::unique_ptr<password_part> make_standin_password(TZENTO_98_main& main);

/// The registry with every slot filled: the given factories, stand-ins where a slot is empty.
main_window_parts_registry with_standins(main_window_parts_registry parts);

} // namespace application
