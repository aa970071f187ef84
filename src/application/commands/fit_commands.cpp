// The routine's commands on the main window: importing the measured spectra, appending the fit's
// results to the workbook and reading and writing fit-parameter-set files.
#include "application/commands/fit_commands.h"

#include "application/commands/main_window_commands.h"
#include "application/fitting/export/fit_results_export.h"
#include "application/fitting/files/fit_parameter_set_file.h"
#include "application/fitting/parameters/fit_parameter_list.h"
#include "application/functions/function_list.h"
#include "application/main_window/zento_98_main.h"

namespace application {

namespace {

/// The main window's user functions as the results export reads them: each value evaluated afresh.
class window_functions : public fit_results_functions
{
  public:
    window_functions(TZENTO_98_main& main, Tfunction_list& list) : main_(main), list_(list) {}
    int function_count() override { return list_.item_count(); }
    // The export counts rows from 0 and the list from 1, so row 0 reads function(1).
    std::string function_text(int i) override { return list_.function(i + 1)->text; }
    double function_value(int i) override
    {
        // When the evaluation reports failure the row reads 0.0, whatever it may have left in
        // `value`.
        float value = 0.0f;
        return main_.function_evaluation(list_.function(i + 1)->text, value) ? value : 0.0;
    }

  private:
    TZENTO_98_main& main_;
    Tfunction_list& list_;
};

// The cast gives null when the parameter window is of another kind, so callers that use the list
// must test for it.
Tfit_parameter_list* parameter_list(TZENTO_98_main& w)
{
    return dynamic_cast<Tfit_parameter_list*>(&w.fit_parameters->window());
}

void export_results(TZENTO_98_main& w)
{
    fit_results_source source;
    source.spectra = w.spectra.get();
    source.parameters = parameter_list(w);
    auto* functions = dynamic_cast<Tfunction_list*>(&w.functions->window());
    std::unique_ptr<window_functions> rows;
    // Without a function list `rows` stays null, and the source then carries a null `functions`.
    if (functions) rows = std::make_unique<window_functions>(w, *functions);
    source.functions = rows.get();
    source.sample_id = w.sample_id;
    source.deviation = w.fit_deviation();
    // The source holds plain pointers, one of them into `rows`, which ends with this function;
    // they are good for the length of this call only.
    export_fit_results(*w.workbook, source);
}

void prepare(platform::file_dialog& d, const char* title)
{
    d.title = title;
    d.filter = set_file_filter;
    d.default_ext = "*.fps";
}

} // namespace

void bind_fit_commands(main_window_commands& c)
{
    TZENTO_98_main& w = c.window;
    c.toolbar->import_button->on_click = [&w] { w.fit_control->import_spectra(); };
    c.toolbar->export_button->on_click = [&w] { export_results(w); };

    // The handlers below keep references to the window and to these dialogs, so both must outlive
    // the menu items.
    fit_set_dialogs& d = c.set_dialogs;
    prepare(d.load, "Load fit parameter set");
    d.load.file_must_exist = true;
    prepare(d.store, "Store fit parameter set");
    d.store.overwrite_prompt = true;
    c.menu.Loadset1->on_click = [&w, &d] {
        Tfit_parameter_list* list = parameter_list(w);
        // The list is looked up and tested first, so no dialog opens without one; a cancelled
        // dialog ends the command as well.
        if (!list || !d.load.execute()) return;
        load_fit_parameter_set(d.load.file_name, *list);
        // Loaded values may change what the picture shows, so it is redrawn; storing needs no
        // redraw.
        w.update_plot();
    };
    c.menu.Storeset1->on_click = [&w, &d] {
        Tfit_parameter_list* list = parameter_list(w);
        if (!list || !d.store.execute()) return;
        store_fit_parameter_set(d.store.file_name, *list);
    };
}

} // namespace application
