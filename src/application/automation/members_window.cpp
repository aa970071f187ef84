// Members on the main window, its files and dialogs, the automation report, the rating and the number
// texts.
#include <algorithm>
#include <filesystem>

#include "application/automation/member_builders.h"
#include "application/automation/zentoole.h"
#include "application/fitting/files/fit_parameter_set_file.h"
#include "application/main_window/zento_98_main.h"
#include "application/password/password_verifier.h"
#include "application/view_area/picture_output.h"
#include "framework/text/number_text.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_simulation.h"
#include "platform/clipboard.h"
#include "platform/config_stream.h"
#include "platform/float32.h"
#include "platform/strict_number.h"
#include "platform/text_codec.h"

namespace application::detail {

namespace {

// The part of the picture that is not covered by the toolbar or the status bar, used as the size
// of a bitmap copy. With a client height of 800, a toolbar of 40 and a visible status bar of 20
// the height is 740.
platform::size visible_picture(TZENTO_98_main& w)
{
    int h = w.Image1->client_height() - w.toolbar->height();
    // A hidden panel still has a height, so its visibility decides whether it is subtracted.
    if (w.status_panel->visible()) h -= w.status_panel->height();
    // In a very small window the bars can be higher than the client area; the height then stops at
    // 0 and does not turn negative.
    return {w.Image1->client_width(), std::max(h, 0)};
}

// Shared by hide_statusbar and show_statusbar, so that the panel and the check mark in the options
// menu change together.
void set_statusbar(TZENTO_98_main& w, bool on)
{
    w.status_panel->set_visible(on);
    // The menu item may be absent, in which case just the panel is switched.
    if (w.options_menu.statusbar) w.options_menu.statusbar->checked = on;
}

/// The report as its memo holds it: CR LF after every line.
std::string report_text(const std::vector<std::string>& lines)
{
    // The last line gets its line end too: the lines "a" and "b" give "a", CR LF, "b", CR LF. An
    // empty report gives an empty text.
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

/// Saves the report in the files' code page through the atomic writer.
void write_report_file(const std::string& file_name, const std::vector<std::string>& lines)
{
    // A stream error is turned into an automation error with the same text, so that the script
    // receives the reason. The report is held as UTF-8 and converted on the way out.
    try {
        platform::write_file_atomically(file_name, platform::utf8_to_cp1252(report_text(lines)));
    } catch (const platform::stream_error& e) {
        throw automation_error(automation_failure::failed, e.what());
    }
}

/// A rating level 1..5 as an index, or -1.
int rating_level(std::int32_t level)
{
    // Level 1 gives 0 and level 5 gives 4; 0 and 6 give -1. Callers must test the sign before they
    // use the result as an index, since -1 cast to an unsigned size would be far out of range.
    return level >= 1 && level <= 5 ? level - 1 : -1;
}

} // namespace

// Appends the members that work on the main window and on the state kept in the automation object
// itself: the report lines, the two file dialogs and the name of the fit parameter set.
void add_window_members(member_list& list)
{
    // The main window and its display.
    list.push_back(method("hide", {}, [](Tzentoole& z, automation_args) {
        // The spectra's windows are hidden one by one before the main window. Entries of the list
        // that are not simulated spectra are skipped. The show members below call show() on the
        // main window alone.
        for (auto& item : z.main().spectra->items)
            if (auto* s = dynamic_cast<layers::TSpectrum_simulation*>(item.get())) s->hide();
        z.main().hide();
        return nothing();
    }));
    list.push_back(method("show", {}, [](Tzentoole& z, automation_args) {
                       z.main().show();
                       return nothing();
                   }).lock());
    list.push_back(method("show_maximized", {}, [](Tzentoole& z, automation_args) {
                       // The state is set before show(), so that the window appears maximized at
                       // once and does not first come up in its former size.
                       z.main().set_state(platform::form::window_state::maximized);
                       z.main().show();
                       return nothing();
                   }).lock());
    list.push_back(method("show_normal", {}, [](Tzentoole& z, automation_args) {
                       // As with show_maximized, the state comes first and the window is shown in
                       // it.
                       z.main().set_state(platform::form::window_state::normal);
                       z.main().show();
                       return nothing();
                   }).lock());
    list.push_back(method("zento_on_top", {}, [](Tzentoole& z, automation_args) {
        z.main().set_stay_on_top(true);
        z.main().show(); // brings it to the front
        return nothing();
    }));
    list.push_back(method("zento_normal", {}, [](Tzentoole& z, automation_args) {
        // No show() here: giving up the top position need not bring the window forward.
        z.main().set_stay_on_top(false);
        return nothing();
    }));
    list.push_back(method("hide_statusbar", {}, [](Tzentoole& z, automation_args) {
        set_statusbar(z.main(), false);
        return nothing();
    }));
    list.push_back(method("show_statusbar", {}, [](Tzentoole& z, automation_args) {
        set_statusbar(z.main(), true);
        return nothing();
    }));
    list.push_back(method("update_data", {},
                          [](Tzentoole& z, automation_args) {
                              z.main().update_data();
                              return nothing();
                          })
                       .lock()
                       .model());
    list.push_back(method("update_plot", {}, [](Tzentoole& z, automation_args) {
                       z.main().update_plot();
                       return nothing();
                   }).model());
    list.push_back(method("send_message", {S}, [](Tzentoole& z, automation_args a) {
                       z.main().execute_command(text_arg(a, 0));
                       return nothing();
                   }).model());
    list.push_back(method("view_to_clipboard_wmf", {}, [](Tzentoole& z, automation_args) {
                       copy_view_to_clipboard(*z.main().views);
                       return nothing();
                   }).model());
    list.push_back(method("view_to_clipboard_bmp", {}, [](Tzentoole& z, automation_args) {
                       // A bitmap needs a size in pixels, which is worked out at each call because
                       // the window and its status bar may have changed; the metafile copy above
                       // takes none.
                       copy_view_bitmap(*z.main().views, visible_picture(z.main()));
                       return nothing();
                   }).model());
    list.push_back(method("remove_ole_protection", {S}, [](Tzentoole& z, automation_args a) {
        // The test for an empty verifier comes first, so with none set no text counts as right, an
        // empty one included.
        const bool right =
            !z.pass_phrase_verifier.empty() && password_matches(z.pass_phrase_verifier, text_arg(a, 0));
        // The lock is written on each call, not just on success: a wrong text sets it to 1 even if
        // it was 0 before.
        z.main().automation_locked = right ? 0 : 1;
        return nothing();
    }));
    list.push_back(method("acquire", {}, [](Tzentoole& z, automation_args) {
                       z.main().acquire_spectra();
                       return nothing();
                   }).model());
    list.push_back(method("export_reflectance", {S, I}, [](Tzentoole& z, automation_args) {
        z.main().export_reflectance();
        return nothing();
    }));
    list.push_back(method("export_transmittance", {S, I}, [](Tzentoole& z, automation_args) {
        z.main().export_transmittance();
        return nothing();
    }));
    list.push_back(get("parameter", {I}, F, [](Tzentoole& z, automation_args a) {
        // The value is narrowed to float, the number type of this member, so digits beyond float's
        // precision are lost.
        return automation_value{float(z.main().get_parameter(int_arg(a, 0)))};
    }));
    list.push_back(put("parameter", {I, F}, [](Tzentoole& z, automation_args a) {
        z.main().set_parameter(int_arg(a, 0), float_arg(a, 1));
        return nothing();
    }));

    // Configuration files and dialogs.
    list.push_back(get("configuration_file", {}, S, [](Tzentoole& z, automation_args) {
        // The current file is taken from the open dialog, where the name of the loaded
        // configuration is kept.
        return automation_value{z.main().OpenDialog1.file_name};
    }));
    // As the File menu does: a running fit is stopped before the model is replaced.
    list.push_back(put("configuration_file", {S}, [](Tzentoole& z, automation_args a) {
        z.main().fit_control->stop_if_running();
        // The configuration's file changes only with a load that worked.
        (void)z.main().open_file(text_arg(a, 0));
        return nothing();
    }));
    list.push_back(method("save_configuration", {S}, [](Tzentoole& z, automation_args a) {
                       // save_configuration() has no file name argument and takes it from this
                       // dialog, so the name has to be set first.
                       z.main().SaveDialog1.file_name = text_arg(a, 0);
                       z.main().save_configuration();
                       return nothing();
                   }).model());
    list.push_back(get("fit_parameter_set", {}, S, [](Tzentoole& z, automation_args) {
        return automation_value{z.fit_parameter_set_name};
    }));
    list.push_back(put("fit_parameter_set", {S}, [](Tzentoole& z, automation_args a) {
                       z.fit_parameter_set_name = text_arg(a, 0);
                       // A set that cannot be loaded raises an error that names it, where the
                       // configuration file above passes over a failed load without one.
                       if (!load_fit_parameter_set(z.fit_parameter_set_name, z.fit_list()))
                           throw automation_error(automation_failure::failed,
                                                  "The fit parameter set was not loaded: " +
                                                      z.fit_parameter_set_name);
                       return nothing();
                   }).model());
    list.push_back(get("a_filename", {}, S, [](Tzentoole& z, automation_args) {
        platform::open_dialog& d = z.a_file_dialog;
        // Reading this member opens a dialog and waits for the user, so two reads ask twice. A
        // cancelled dialog gives an empty text, even if the put below has preset a name.
        return automation_value{z.user_dialog(d) ? d.file_name : std::string{}};
    }));
    list.push_back(put("a_filename", {S}, [](Tzentoole& z, automation_args a) {
        // Presets the name with which the dialog opens on the next read; nothing is opened or
        // checked here.
        z.a_file_dialog.file_name = text_arg(a, 0);
        return nothing();
    }));
    list.push_back(method("searchfiles", {S, S}, [](Tzentoole& z, automation_args a) {
        platform::open_dialog& d = z.ole_open_dialog;
        d.initial_dir = text_arg(a, 0);
        // A filter is a label and a pattern parted by a bar. The label is fixed and the script's
        // second argument is the pattern, for example "*.txt".
        d.filter = "All files (*.*)|" + text_arg(a, 1);
        d.filter_index = 1;
        // Cleared before the dialog opens, so that names from an earlier search do not remain when
        // the user cancels. The dialog's result is not needed: foundfiles and found_filename read
        // this list.
        d.files.clear();
        z.user_dialog(d);
        return nothing();
    }));
    list.push_back(get("foundfiles", {}, I, [](Tzentoole& z, automation_args) {
        return automation_value{std::int32_t(z.ole_open_dialog.files.size())};
    }));
    list.push_back(get("found_filename", {I}, S, [](Tzentoole& z, automation_args a) {
        const std::int32_t i = int_arg(a, 0);
        const auto& files = z.ole_open_dialog.files;
        // Files are counted from 1, so with three files 1 to 3 are valid. The test for i < 1
        // stands before the cast, which would turn a negative number into a huge one. The message
        // gets the zero-based index, formed in 64 bits to avoid an overflow.
        if (i < 1 || std::size_t(i) > files.size())
            throw automation_error(automation_failure::index_out_of_range,
                                   list_index_message(std::int64_t(i) - 1));
        return automation_value{files[std::size_t(i - 1)]};
    }));
    list.push_back(get("file_format", {}, I, [](Tzentoole& z, automation_args) {
        return automation_value{z.main().import_format};
    }));
    list.push_back(put("file_format", {I}, [](Tzentoole& z, automation_args a) {
        // Stored as given. The members that use it, measurement and export_measurement, test the
        // code themselves and do nothing for one they do not know.
        z.main().import_format = int_arg(a, 0);
        return nothing();
    }));

    // The automation report.
    list.push_back(method("clear_report", {}, [](Tzentoole& z, automation_args) {
        z.report.clear();
        return nothing();
    }));
    list.push_back(method("add_to_report", {S}, [](Tzentoole& z, automation_args a) {
        // Lines are kept without line ends; report_text adds them when the report is copied or
        // written, so both outputs have the same lines.
        z.report.push_back(text_arg(a, 0));
        return nothing();
    }));
    list.push_back(method("report_to_clipboard", {}, [](Tzentoole& z, automation_args) {
        // The text goes to the clipboard without the code page conversion that write_report_file
        // makes.
        platform::clipboard_set_text(report_text(z.report));
        return nothing();
    }));
    list.push_back(method("report_to_file", {S}, [](Tzentoole& z, automation_args a) {
        write_report_file(text_arg(a, 0), z.report);
        return nothing();
    }));

    // Rating, sample and number conversion.
    list.push_back(get("rating_threshold", {I}, F, [](Tzentoole& z, automation_args a) {
        const int i = rating_level(int_arg(a, 0));
        // A level outside 1 to 5 reads as 0 and raises no error, so a script cannot tell it from a
        // threshold of 0.
        return automation_value{i < 0 ? 0.0f : z.main().rating_thresholds[std::size_t(i)]};
    }));
    list.push_back(put("rating_threshold", {I, F}, [](Tzentoole& z, automation_args a) {
        // A level outside 1 to 5 is ignored, in keeping with the get; level 3 writes entry 2.
        if (const int i = rating_level(int_arg(a, 0)); i >= 0)
            z.main().rating_thresholds[std::size_t(i)] = float_arg(a, 1);
        return nothing();
    }));
    list.push_back(get("rating_description", {I}, S, [](Tzentoole& z, automation_args a) {
        const int i = rating_level(int_arg(a, 0));
        // The same levels as for the thresholds; one outside the range gives an empty text.
        return automation_value{i < 0 ? std::string{} : z.main().rating_descriptions[std::size_t(i)]};
    }));
    list.push_back(put("rating_description", {I, S}, [](Tzentoole& z, automation_args a) {
        // Tested like the threshold's put, so an unknown level leaves all descriptions as they
        // are.
        if (const int i = rating_level(int_arg(a, 0)); i >= 0)
            z.main().rating_descriptions[std::size_t(i)] = text_arg(a, 1);
        return nothing();
    }));
    list.push_back(get("sample_description", {}, S,
                       [](Tzentoole& z, automation_args) { return automation_value{z.main().sample_id}; }));
    list.push_back(put("sample_description", {S}, [](Tzentoole& z, automation_args a) {
        z.main().sample_id = text_arg(a, 0);
        return nothing();
    }));
    list.push_back(get("float_to_string", {F, I, I}, S, [](Tzentoole&, automation_args a) {
        const std::int32_t size = int_arg(a, 1);
        // The width is passed on as a byte, so it is tested before the cast: 256 would become 0
        // and -1 would become 255 without notice.
        if (size < 0 || size > 255)
            throw automation_error(automation_failure::invalid_args, "The width lies outside 0 to 255");
        return automation_value{
            framework::real_to_string(float_arg(a, 0), std::uint8_t(size), int_arg(a, 2))};
    }));
    // The point is the decimal separator: "1,5" is no number and gives 0.
    list.push_back(get("string_to_float", {S}, F, [](Tzentoole&, automation_args a) {
        // Blanks around the number are allowed, so " 2.5 " gives 2.5. The text is parsed as a
        // double and then tested against float's range, because the cast of a number beyond about
        // 3.4e38 would be undefined; such a number gives 0 like a text that is no number.
        const std::optional<double> v = platform::parse_double(platform::trim_blanks(text_arg(a, 0)));
        return automation_value{v && platform::fits_float32(*v) ? float(*v) : 0.0f};
    }));
}

} // namespace application::detail
