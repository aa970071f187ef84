// Test doubles of the main window's parts: a fit-parameter list with slider windows, a set list of
// plain items, a view list that counts its pages and records the picture calls, a fit control that
// counts its stops, and a reversible password verifier.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "application/main_window/main_window_parts.h"
#include "application/main_window/main_window_standins.h"
#include "application/main_window/zento_98_main.h"
#include "platform/canvas.h"

namespace zento_test {

/// A list window with the caption, type name and columns of a part.
template <class Part> class list_double : public framework::Tgeneric_list, public Part
{
  public:
    list_double(platform::form* owner, const std::string& caption, const std::string& type) : Tgeneric_list(owner)
    {
        set_caption(caption);
        if (!type.empty()) type_name = type;
    }
    framework::Tgeneric_list& window() override { return *this; }
};

/// The fit parameters are slider windows only: one per entry, shown or not.
class fit_parameters_double : public list_double<application::fit_parameter_list_part>
{
  public:
    struct slider
    {
        bool shown = false;
        platform::point at;
    };
    explicit fit_parameters_double(platform::form* owner) : list_double(owner, "Fit parameters", "Fit parameter list") {}
    void prepare_formulas() override { calls.push_back("prepare_formulas"); }
    void compute_slaves() override { calls.push_back("compute_slaves"); }
    void get_values_from_sources() override { calls.push_back("get_values_from_sources"); }
    void update_list() override {}
    void do_all_grid_fits() override {}
    std::int32_t parameter_count() const override { return static_cast<std::int32_t>(sliders.size()); }
    bool slider_shown(std::int32_t i) const override { return sliders.at(i).shown; }
    platform::point slider_position(std::int32_t i) const override { return sliders.at(i).at; }
    void create_slider(std::int32_t i, int left, int top, bool show) override
    {
        sliders.at(i) = {show, {left, top}};
        created.push_back(i);
    }
    bool delete_ok(const framework::list_object* object) override
    {
        calls.push_back("delete_ok");
        return object != refused;
    }

    std::vector<slider> sliders;
    std::vector<std::int32_t> created;
    std::vector<std::string> calls;
    const framework::list_object* refused = nullptr;
};

/// A set: one int32 of its own.
class set_item : public framework::list_object
{
  public:
    std::int32_t number = 0;
};

class fp_sets_double : public list_double<application::fp_set_list_part>
{
  public:
    explicit fp_sets_double(platform::form* owner) : list_double(owner, "Fit parameter sets", "Fit parameter list") {}
    std::int32_t set_count() const override { return item_count(); }
    void fit_stop_reason(const std::string&) override {}
    std::string reason_to_stop(std::int32_t) const override { return {}; }
    void add_set(std::int32_t number)
    {
        auto s = std::make_unique<set_item>();
        s->number = number;
        items.push_back(std::move(s));
    }
    void load_action(int, platform::config_stream& stream) override
    {
        auto s = std::make_unique<set_item>();
        s->number = stream.read_int32();
        items.push_back(std::move(s));
    }
    void store_action(int index, platform::config_stream& stream) override
    {
        stream.write_int32(static_cast<set_item&>(*items.at(static_cast<std::size_t>(index))).number);
    }
};

/// Pages are counted, not held; the calls of the main window are recorded.
class views_double : public application::standin_views
{
  public:
    using standin_views::standin_views;
    std::int32_t page_count() const override { return pages; }
    std::int32_t current_row() const override { return row; }
    void set_current_row(std::int32_t r) override { row = r; }
    std::string current_view() const override { return pages ? "Page " + std::to_string(row) : std::string{}; }
    void update_pointers() override { calls.push_back("update_pointers"); }
    void select_first_field() override { calls.push_back("select_first_field"); }
    void create_view_of_spectra() override
    {
        calls.push_back("create_view_of_spectra");
        ++pages;
    }
    void draw(platform::canvas& canvas) override
    {
        calls.push_back("draw");
        canvas.move_to(0, 0);
        canvas.line_to(10, 10);
    }
    void create_view_element(const std::string& type, framework::list_object*, int, int) override
    {
        calls.push_back("create_view_element " + type);
    }
    void clear() override
    {
        Tgeneric_list::clear();
        pages = 0;
    }
    bool delete_ok(const framework::list_object*) override
    {
        calls.push_back("delete_ok");
        return true;
    }

    std::int32_t pages = 0;
    std::int32_t row = 0;
    std::vector<std::string> calls;
};

class fit_control_double : public application::standin_fit_control
{
  public:
    void stop_if_running() override { ++stops; }
    int stops = 0;
};

/// A verifier of the stored form that keeps the password readable in its last characters, so that
/// tests can tell which password it was made from.
class password_double : public application::password_part
{
  public:
    std::string make_verifier(const std::string& password) override
    {
        std::string v = "\x01saltsalt" + password.substr(0, 20);
        v.resize(29, '=');
        return v;
    }
    bool matches(const std::string& verifier, const std::string& typed) override
    {
        return make_verifier(typed) == verifier;
    }
    bool ask_password(const std::string& verifier) override { return matches(verifier, next_typed); }
    void change_password(std::string&) override {}
    std::string next_typed;
};

/// The parts of the tests: the doubles above, stand-ins for the rest.
struct part_doubles
{
    fit_parameters_double* fit_parameters = nullptr;
    fp_sets_double* fp_sets = nullptr;
    views_double* views = nullptr;
    fit_control_double* fit_control = nullptr;

    application::main_window_parts_registry registry()
    {
        application::main_window_parts_registry r;
        r.fit_parameters = [this](application::TZENTO_98_main& m) {
            auto p = std::make_unique<fit_parameters_double>(&m);
            fit_parameters = p.get();
            return p;
        };
        r.fp_sets = [this](application::TZENTO_98_main& m) {
            auto p = std::make_unique<fp_sets_double>(&m);
            fp_sets = p.get();
            return p;
        };
        r.views = [this](application::TZENTO_98_main& m) {
            auto p = std::make_unique<views_double>(&m);
            views = p.get();
            return p;
        };
        r.fit_control = [this](application::TZENTO_98_main&) {
            auto p = std::make_unique<fit_control_double>();
            fit_control = p.get();
            return p;
        };
        r.password = [](application::TZENTO_98_main&) { return std::make_unique<password_double>(); };
        return r;
    }
};

} // namespace zento_test
