// The fit control's host on the main window: the fit parameters of its fit-parameter list, its
// recalculation, labels, clock and sets.
#include "application/fit_control/main_fit_control.h"

#include "application/fit_control/fit_control.h"
#include "application/fitting/files/fit_parameter_set_file.h"
#include "application/fitting/parameters/fit_parameter_list.h"
#include "application/fitting/sets/fp_set_list.h"
#include "application/main_window/zento_98_main.h"
#include "framework/text/number_text.h"
#include "framework/text/user_messages.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_simulation.h"
#include "platform/basic_controls.h"
#include "platform/draw_grid.h"
#include "platform/files.h"

namespace application {

namespace {

// Two interfaces meet in one object: the main window calls the public part, which passes each
// request down to control_, and control_ calls back through the privately inherited host, which
// reads and writes the fields of main_. The private base keeps the host operations out of reach of
// whoever holds the part, while this class can still hand itself to control_ as a host.
class main_fit_control : public fit_control_part, private fit_control_host
{
  public:
    // control_ receives *this while this object is still under construction. main_ is declared
    // before control_ and is therefore already bound should a host call arrive that early;
    // swapping the two members would break that.
    explicit main_fit_control(TZENTO_98_main& main)
        : main_(main), control_(*this, main.fitting_flag, main.average_iteration_time, main.fp_set_timer)
    {
    }

    // The part.
    void start() override { control_.start(); }
    void stop() override { control_.stop(); }
    void global_start() override { control_.global_start(); }
    void global_stop() override { control_.global_stop(); }
    void global_fit_finished() override { control_.global_fit_finished(); }
    void load_fp_set() override { control_.load_fp_set(); }
    // The scan's range, parameter and number of points are copied on each call, so a change of the
    // main window's fields counts from the next grid test on.
    void grid_test() override
    {
        control_.grid_test_min = main_.grid_test_min;
        control_.grid_test_max = main_.grid_test_max;
        control_.grid_test_para = main_.grid_test_para;
        control_.grid_test_no_points = main_.grid_test_no_points;
        control_.grid_test();
    }
    // The main window keeps these switches as numbers, where anything but 0 means on. They are
    // handed over before the call because control_ works with its own copies.
    void acquire_spectra() override
    {
        control_.sequence_running = main_.sequence_running != 0;
        control_.save_acquired_spectra = main_.save_acquired_spectra != 0;
        control_.start_fit_after_acquire = main_.start_fit_after_acquire != 0;
        control_.acquire_spectra();
    }
    // The sample ID goes in here and comes back through show_sample_id when control_ sets another
    // one.
    void import_spectra() override
    {
        control_.sample_id = main_.sample_id;
        control_.import_spectra();
    }
    // Sequence_running is read from control_, not from the main window's field of the same name.
    // With no fit, sequence or scan under way nothing is called, so this can be used at any time.
    void stop_if_running() override
    {
        if (control_.fitting() || control_.sequence_running || control_.scanning()) control_.global_stop();
    }
    bool scanning() const override { return control_.scanning(); }
    void fp_set_timer_tick() override { control_.fp_set_timer_tick(); }

  private:
    // The cast gives null when the part's window is of another type, which is why the users of
    // list() and sets() test the pointer first.
    Tfit_parameter_list* list() const
    {
        return dynamic_cast<Tfit_parameter_list*>(&main_.fit_parameters->window());
    }
    Tfp_set_list* sets() const { return dynamic_cast<Tfp_set_list*>(&main_.fp_sets->window()); }

    // The fit thread's part.
    std::int32_t fit_parameter_count() override { return main_.fit_parameters->parameter_count(); }
    // Positions count from 1 and items from 0, so position 1 reads items[0]. The position has to
    // lie in 1..fit_parameter_count(), as no range check is made here; an item that is no fit
    // parameter makes the reference cast throw std::bad_cast.
    framework::fit_parameter& fit_parameter_at(std::int32_t position) override
    {
        return dynamic_cast<framework::fit_parameter&>(
            *main_.fit_parameters->window().items[std::size_t(position - 1)]);
    }
    void prepare_fit_formulas() override
    {
        main_.fit_parameters->prepare_formulas();
        main_.fit_parameters->compute_slaves();
    }
    void save_test_as_best() override
    {
        if (Tfit_parameter_list* l = list()) l->save_test_as_best();
    }
    // A failure is reported by the main window (once, queued) and leaves the deviation not valid.
    void update_data() override { main_.update_data(); }
    float fit_deviation() override { return main_.fit_deviation(); }
    float fit_seconds() override { return float(main_.clock->time_in_secs()); }
    std::string time_since_start_text() override
    {
        return framework::real_to_string(float(main_.clock->time_since_start_in_secs()), 8, 1) + " s";
    }

    // The GUI thread's part.
    void update_plot() override
    {
        // The fit thread leaves its best deviation in the shared atomic. It is copied to the
        // window's field before the plot is updated, so that the window already holds the new
        // figure while it draws.
        main_.best_deviation = control_.status.best_deviation.load();
        main_.update_plot();
    }
    void update_fit_list() override { main_.fit_parameters->update_list(); }
    void show_fit_label(const std::string& text) override { main_.fit_label->set_caption(text); }
    void show_deviation_text(const std::string& text) override { main_.deviation_string->set_caption(text); }
    // A hidden main window stays hidden: show() is called only to raise a window that is already
    // visible.
    void bring_to_front() override
    {
        if (main_.visible()) main_.show();
    }
    // Without fit-parameter sets this one fit is the whole run, so the main window is told at once
    // that the global fit is finished. With sets present that call is not made here.
    void fit_ended() override
    {
        main_.best_deviation = control_.status.best_deviation.load();
        if (control_.number_of_fp_sets() == 0) main_.global_fit_finished();
    }
    void recalculate() override { main_.update_data(); }
    void do_all_grid_fits() override { main_.fit_parameters->do_all_grid_fits(); }
    void update_fit_lists() override { main_.fit_parameters->window().update_lists(); }
    // The main window's flag is set before the search for the button, so the state is right even
    // when there is no toolbar and the function returns early.
    void show_start_button(bool running) override
    {
        main_.sequence_running = running ? 1 : 0;
        // The toolbar's Start button beside the progress line, when the commands made one. (The
        // platform's buttons have no font colour: only the caption tells the state.)
        if (!main_.fit_label || !main_.fit_label->parent()) return;
        // The button is found by its name among the siblings of the fit label; a child of that
        // name that is no button is passed over.
        for (const auto& c : main_.fit_label->parent()->children())
            if (c->name == "start_button")
                if (auto* b = dynamic_cast<platform::button*>(c.get()))
                    b->set_caption(running ? "Stop" : "Start");
    }
    void read_fit_settings(fit_status& status) override
    {
        status.fit_tolerance = main_.fit_tolerance;
        status.fit_time_limit = main_.fit_time_limit;
        status.target_deviation = main_.target_deviation;
    }
    // The counterpart of read_fit_settings: what a set brings along becomes the main window's
    // settings, and the next reading passes them on to the fit.
    void store_fit_settings(const fp_set_settings& s) override
    {
        main_.fit_tolerance = s.tolerance;
        main_.fit_time_limit = s.time_limit;
        main_.target_deviation = s.target_deviation;
    }
    void start_clock() override { main_.clock->start(); }
    void stop_clock() override { main_.clock->stop(); }

    std::int32_t fp_set_count() override { return main_.fp_sets->set_count(); }
    std::int32_t fp_set_row() override { return main_.fp_sets->window().selected_row(); }
    void select_fp_set_row(std::int32_t row) override { main_.fp_sets->window().grid->set_row(row); }
    // The row argument is not used: the set comes from the list's own take_current_set, so the
    // wanted row has to be selected beforehand.
    fp_set_settings load_fp_set_file(std::int32_t) override
    {
        // The present settings serve as the answer when a list or the set is missing; storing them
        // again then changes nothing.
        fp_set_settings s{main_.fit_tolerance, main_.fit_time_limit, main_.target_deviation};
        Tfp_set_list* l = sets();
        Tfit_parameter_list* parameters = list();
        if (!l || !parameters) return s;
        const fp_set* set = l->take_current_set();
        if (!set) return s;
        // The set holds a file name that is looked up in the folder of the file last chosen in
        // OpenDialog1: with "fits/all.txt" chosen, a set naming "a.txt" loads "fits/a.txt".
        load_fit_parameter_set(
            platform::join_path(platform::extract_file_path(main_.OpenDialog1.file_name), set->file_name),
            *parameters);
        return {set->tolerance, set->time_limit, set->target_deviation};
    }
    // The set list keeps the set taken for this fit.
    void set_fp_set_reason(std::int32_t, const std::string& reason) override
    {
        main_.fp_sets->fit_stop_reason(reason);
    }
    std::string fp_set_reason(std::int32_t row) override { return main_.fp_sets->reason_to_stop(row); }
    void write_results() override { main_.write_results(); }

    std::int32_t spectrometer_count() override { return main_.spectrometers->spectrometer_count(); }
    void measure_spectrometers() override { main_.spectrometers->measure_all(); }
    void take_acquired_spectra() override
    {
        for (std::int32_t k = 0; k < main_.spectra->item_count(); ++k)
            main_.spectra->spectrum(k)->get_acquired_spectrum();
    }
    void export_acquired_spectra() override { main_.spectrometers->export_all(); }
    void import_measured_spectra() override
    {
        // Spectra count from 0 here, unlike the fit parameters. A null entry or a spectrum with
        // its import option off is left out.
        for (std::int32_t k = 0; k < main_.spectra->item_count(); ++k)
            if (auto* s = main_.spectra->spectrum(k); s && s->import_option) s->Import1Click();
    }
    void show_sample_id(const std::string& id) override
    {
        main_.sample_id = id;
        main_.sample_label->set_caption(id);
    }

    // Only a reference is held, so the main window has to outlive this object.
    TZENTO_98_main& main_;
    fit_control control_;
};

} // namespace

// The caller owns the returned part and must destroy it before `main`.
std::unique_ptr<fit_control_part> make_main_fit_control(TZENTO_98_main& main)
{
    return std::make_unique<main_fit_control>(main);
}

} // namespace application
