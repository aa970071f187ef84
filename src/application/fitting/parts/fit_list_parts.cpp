/*
 * Wraps the fitting windows in the part interfaces through which the main window uses them. Each
 * wrapper holds its window as a member and forwards calls to it, and the make functions at the end
 * hand the wrappers out as owning pointers. The fit-parameter wrapper also links its list to the
 * main window's other lists and carries grid scans back to the main window. A free fit parameter
 * lives outside the list but borrows the list's binding code whenever that list exists.
 */
#include "application/fitting/parts/fit_list_parts.h"

#include "application/fitting/masters/master_parameter_list.h"
#include "application/fitting/parameters/fit_parameter_list.h"
#include "application/fitting/sets/clock.h"
#include "application/fitting/sets/fp_set_list.h"
#include "application/main_window/zento_98_main.h"

namespace application {

namespace {

// Owns the list and also serves as its scan host. A scan started in the list comes back through
// grid_test below, which passes it to the main window.
class fit_parameter_list_window : public fit_parameter_list_part, public grid_scan_host
{
  public:
    // The links are plain pointers copied once, so materials, layer stacks, spectra and master
    // parameters have to exist in the main window before this part is made. One that is still
    // absent stays a null link, and the list then treats that family as empty.
    explicit fit_parameter_list_window(TZENTO_98_main& main) : main_(main), list_(&main)
    {
        list_.materials = main.materials.get();
        list_.layer_stacks = main.layer_stacks.get();
        list_.spectra = main.spectra.get();
        if (main.master_parameters)
            list_.masters = dynamic_cast<Tmaster_parameters*>(&main.master_parameters->window());
        // The list keeps the address of this object, which must therefore stay where it is; the
        // make function creates it on the heap.
        list_.main = this;
    }
    framework::Tgeneric_list& window() override { return list_; }
    void prepare_formulas() override { list_.prepare_formulas(); }
    void compute_slaves() override { list_.compute_slaves(); }
    void get_values_from_sources() override { list_.get_values_from_sources(); }
    void update_list() override { list_.update_list(); }
    void do_all_grid_fits() override { list_.do_all_grid_fits(); }
    std::int32_t parameter_count() const override { return list_.item_count(); }
    std::string parameter_name(std::int32_t index) const override
    {
        auto* p = list_.parameter(index);
        return p ? p->get_name() : std::string{};
    }
    float parameter_value(std::int32_t index) const override
    {
        const auto* p = list_.parameter(index);
        // An index outside the list reads as 0, the same as a parameter whose value is 0.
        return p ? p->value : 0.0f;
    }
    void send_parameter_value(std::int32_t index, float value) override
    {
        if (auto* p = list_.parameter(index)) {
            p->value = value;
            p->send_value();
        }
    }
    bool slider_shown(std::int32_t index) const override
    {
        const auto* p = list_.parameter(index);
        return p && p->slider && p->slider->visible();
    }
    platform::point slider_position(std::int32_t index) const override
    {
        const auto* p = list_.parameter(index);
        if (!p || !p->slider) return {};
        return {p->slider->left(), p->slider->top()};
    }
    void create_slider(std::int32_t index, int left, int top, bool show) override
    {
        // The slider is created hidden, moved and only then shown, so it does not appear first at
        // its default place. Its own width and height are kept. A formula parameter has no slider,
        // so the call ends here for it.
        if (!list_.create_slider(index, false)) return;
        auto& slider = *list_.parameter(index)->slider;
        slider.set_bounds(left, top, slider.width(), slider.height());
        if (show) slider.show();
    }
    void grid_test(float minimum, float maximum, std::int32_t position, std::int32_t points) override
    {
        // The main window's grid_test takes no arguments and reads its settings from these fields,
        // so all four are set before the call.
        main_.grid_test_min = minimum;
        main_.grid_test_max = maximum;
        main_.grid_test_para = position;
        main_.grid_test_no_points = points;
        main_.grid_test();
    }

  private:
    TZENTO_98_main& main_;
    Tfit_parameter_list list_;
};

class master_list_window : public master_parameter_list_part
{
  public:
    explicit master_list_window(TZENTO_98_main& main) : list_(&main) {}
    framework::Tgeneric_list& window() override { return list_; }

  private:
    Tmaster_parameters list_;
};

class fp_set_list_window : public fp_set_list_part
{
  public:
    explicit fp_set_list_window(TZENTO_98_main& main) : list_(&main) {}
    framework::Tgeneric_list& window() override { return list_; }
    std::int32_t set_count() const override { return list_.item_count(); }
    void fit_stop_reason(const std::string& reason) override { list_.fit_stop_reason(reason); }
    std::string reason_to_stop(std::int32_t index) const override { return list_.reason_to_stop(index); }
    std::string set_name(std::int32_t index) const override { return list_.fp_set_name(index); }

  private:
    Tfp_set_list list_;
};

class clock_window : public clock_part
{
  public:
    explicit clock_window(TZENTO_98_main& main) : clock_(&main) {}
    platform::form& window() override { return clock_; }
    void start() override { clock_.start(); }
    void stop() override { clock_.stop(); }
    double time_in_secs() const override { return clock_.time_in_secs(); }
    double time_since_start_in_secs() const override { return clock_.time_in_secs(); }

  private:
    TClock clock_;
};

// A fit parameter held outside the list. Without a list it keeps only its kind and parameter
// number, since finding the object behind a reference is the list's work.
class bound_free_fit_parameter : public free_fit_parameter
{
  public:
    explicit bound_free_fit_parameter(TZENTO_98_main& main) : main_(main) {}
    void unbind() override
    {
        // The parameter number is passed through, so unbinding drops the object but not the
        // number.
        if (auto* l = list()) l->set_dialog_fit_parameter(p_, framework::fit_parameter_kinds::none, -1, -1, -1,
                                                          p_.parameter_number);
        else p_.kind = framework::fit_parameter_kinds::none;
    }
    void load(platform::config_stream& stream) override
    {
        // The reference comes before the record in the stream, the same order as in store;
        // changing one without the other would misread saved data.
        const auto r = read_reference(stream);
        if (auto* l = list()) {
            // Binding reads the current value from the source, so it comes before the record is
            // loaded; the stored record then has the last word.
            l->set_dialog_fit_parameter(p_, r.kind, r.object_index, r.term_index, r.reserved, r.parameter);
        } else {
            p_.kind = r.kind;
            p_.parameter_number = r.parameter;
        }
        p_.load(stream);
    }
    void store(platform::config_stream& stream) override
    {
        const auto* l = list();
        // Without a list the object and term indices are written as -1, so the kind and number
        // survive but the link to an object does not.
        const fit_parameter_reference r =
            l ? l->reference_of(p_) : fit_parameter_reference{p_.kind, -1, -1, -1, p_.parameter_number};
        write_reference(stream, r);
        p_.store(stream);
    }
    std::int32_t kind() const override { return p_.kind; }
    // The framework's get_name is not const, so the cast is needed to call it from this const
    // method.
    std::string get_name() const override { return const_cast<framework::fit_parameter&>(p_).get_name(); }
    float value() const override { return p_.value; }
    void set_value(float value) override { p_.value = value; }
    float low_limit() const override { return p_.low_limit; }
    float high_limit() const override { return p_.high_limit; }
    void get_value() override { p_.get_value(); }
    void send_value() override { p_.send_value(); }
    bool select(framework::Tfit_parameter_selector& selector) override
    {
        auto* l = list();
        if (!l) return false;
        // The parameter is bound only if the caller has set the selector's range flag. Without it
        // the selected lines are appended to the list as new items and this parameter stays as it
        // was.
        l->process_fp_selector_dialog(selector, &p_);
        // True means the dialog was confirmed, which includes a confirmed selection of nothing but
        // header lines that binds nothing.
        return selector.modal_result() == platform::mr::ok;
    }

  private:
    Tfit_parameter_list* list() const
    {
        // Looked up on each call instead of being stored, so this object may be made before the
        // list part exists.
        return main_.fit_parameters ? dynamic_cast<Tfit_parameter_list*>(&main_.fit_parameters->window()) : nullptr;
    }
    TZENTO_98_main& main_;
    framework::fit_parameter p_;
};

} // namespace

// This wrapper and the free fit parameter keep a reference to the main window, which must outlive
// them.
std::unique_ptr<fit_parameter_list_part> make_fit_parameter_list_part(TZENTO_98_main& main)
{
    return std::make_unique<fit_parameter_list_window>(main);
}

std::unique_ptr<master_parameter_list_part> make_master_parameter_list_part(TZENTO_98_main& main)
{
    return std::make_unique<master_list_window>(main);
}

std::unique_ptr<fp_set_list_part> make_fp_set_list_part(TZENTO_98_main& main)
{
    return std::make_unique<fp_set_list_window>(main);
}

std::unique_ptr<clock_part> make_clock_part(TZENTO_98_main& main)
{
    return std::make_unique<clock_window>(main);
}

std::unique_ptr<free_fit_parameter> make_free_fit_parameter(TZENTO_98_main& main)
{
    return std::make_unique<bound_free_fit_parameter>(main);
}

} // namespace application
