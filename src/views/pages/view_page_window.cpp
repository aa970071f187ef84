// The window of a page: its grid, type selector and menus, the drops of list rows on the grid, and
// the element records of the page's section of a configuration.
#include "application/view_area/view_source_drag.h"
#include "framework/objects/stream_strings.h"
#include "framework/objects/stream_version.h"
#include "layers/distributions/distribution_list.h"
#include "layers/distributions/electric_field_distribution.h"
#include "layers/spectra/recording_drag.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrometer_source.h"
#include "layers/spectra/spectrum_drag.h"
#include "layers/spectra/spectrum_simulation.h"
#include "materials/core/dielectric_function.h"
#include "materials/drag/material_drag.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "views/objects/spectrometer_view.h"
#include "views/pages/view_page.h"
#include "views/parameters/parameter_drops.h"
#include "views/plot/field_view.h"

namespace views {

namespace {

// These strings serve as type names as well as captions: new_element_click hands the chosen text
// unchanged to place_new_element. Rewording an entry therefore changes which type is asked for.
std::vector<std::string> element_types()
{
    const std::string sep = type_separator;
    return {"Text view",
            "Label",
            sep,
            "Rectangle",
            "Ellipse",
            "Plateau",
            "Polygon",
            "Background",
            "Color gradient (vertical)",
            "Color gradient (horizontal)",
            sep,
            "Field view",
            "Spectrometer view",
            "Bitmap view",
            "Bitmap view (no stretch)",
            "Metafile view",
            "Video view",
            sep,
            "Parameter view",
            "Parameter slider",
            "Horizontal bar",
            "Vertical bar",
            sep,
            "Workbook graph (columns)",
            "Workbook graph (rows)",
            sep,
            "Batch control graph (columns)",
            "Batch control graph (rows)",
            sep,
            "Sample view",
            "Deviation view",
            "Rating view",
            sep,
            "Start button",
            "Parameter animation button",
            "Parameter variation button",
            "Parameter fluctuation button",
            "Next configuration button",
            "Previous configuration button",
            "Acquire button",
            "Next view button",
            "Previous view button"};
}

// Pairs of caption and pattern, separated by bars; the first pair is the one for the files that
// export_items writes.
constexpr const char* items_filter = "View items|*.vwi|All files|*.*";

} // namespace

TView_list::TView_list(platform::form* owner) : Tgeneric_list(owner)
{
    build_page_window();
}

void TView_list::build_page_window()
{
    set_caption("Views");
    grid->set_col_count(7);
    const int widths[] = {20, 104, 51, 50, 54, 54, 148};
    // The loop bound, the column count and the number of widths must stay equal: a column added in
    // one place needs the other two changed.
    for (int c = 0; c < 7; ++c)
        grid->set_col_width(c, widths[c]);
    Type_selection->set_items(element_types());
    // Preselects "Text view", so the New button has a real type to work with before the user picks
    // one.
    Type_selection->set_item_index(0);
    // New parameter elements are bound through the parameter selection.
    if (platform::control* b = button_bar->find_control("newbutton"))
        b->on_click = [this] { new_element_click(*this); };
    // The menu item and the button share one handler, so both bind a new parameter element in the
    // same way.
    NewItem1->on_click = [this] { new_element_click(*this); };
    // The casts to the common base let one loop set up two dialogs of different classes. Both
    // start with the same extension, name and filter.
    for (platform::file_dialog* d : {static_cast<platform::file_dialog*>(&ImportDialog),
                                     static_cast<platform::file_dialog*>(&ExportDialog)}) {
        d->default_ext = "vwi";
        d->file_name = "*.vwi";
        d->filter = items_filter;
    }
    Exportitems1 = &File1->add("Export items", [this] { Exportitems1Click(); });
    Exportitems1->name = "Exportitems1";
    Importitems1 = &File1->add("Import items", [this] { Importitems1Click(); });
    Importitems1->name = "Importitems1";
    Paste1 = &menu().add("Paste", [this] { paste_action(); });
    Paste1->name = "Paste1";
    Export1 = &menu().add("Export", [this] { export_action(); });
    Export1->name = "Export1";
    // Every drag is accepted while hovering; what the payload is, and whether it fits the row, is
    // decided only in grid_drop.
    grid->drop.on_drag_over = [](const platform::drop_info&) { return true; };
    grid->drop.on_drop = [this](const platform::drop_info& drop) { grid_drop(drop); };
}

// Grid row under a point, or -1 when the point hits no cell. Row 0 is the heading and row r shows
// element r - 1, so callers subtract one before they ask for an element.
std::int32_t TView_list::row_at(int x, int y) const
{
    int c = -1, r = -1;
    if (!grid->mouse_to_cell({x, y}, c, r)) return -1;
    return r;
}

bool TView_list::is_field_view(std::int32_t row) const
{
    return dynamic_cast<field_view*>(element(row - 1)) != nullptr;
}

// Keeps only the address of the distribution, so the source must outlive its use by the field
// view. A row holding another kind of element is left alone.
void TView_list::set_field_view_source(std::int32_t row, layers::TElectric_field_distribution& source)
{
    if (auto* f = dynamic_cast<field_view*>(element(row - 1))) f->source = &source;
}

void TView_list::repaint_grid()
{
    grid->invalidate();
}

// The order of the tests matters. drop_parameter_views goes first and returns false for a spectrum
// dropped on a field view's row, and for a material when no parameter views are to be added; these
// cases fall through to the binding branches below.
void TView_list::grid_drop(const platform::drop_info& drop)
{
    const std::int32_t row = row_at(drop.position.x, drop.position.y);
    if (drop_parameter_views(*this, drop.data, row)) {
        repaint_grid();
        return;
    }
    if (const application::view_source_drag* v = application::view_source_drag_of(drop.data)) {
        // A new element bound to the dragged object, appended to the page.
        new_item(v->element_type);
        // On an empty page there is no last element to look at. The type is compared as well,
        // because new_item may have added nothing, and the last element would then be an older
        // one.
        generic_view* last = item_count() > 0 ? element(item_count() - 1) : nullptr;
        if (last && last->type_name() == v->element_type && v->source)
            last->set_source(v->source);
        else
            platform::message_box("New object of type " + v->element_type + " not found!");
        repaint_grid();
        return;
    }
    // Null when the row shows something other than a field view; the material and spectrum
    // branches then change nothing.
    auto* target = dynamic_cast<field_view*>(element(row - 1));
    // A row dropped on a field view's row binds it and keeps its name.
    if (const materials::material_drag* m = materials::material_drag_of(drop.data)) {
        if (target && m->material) target->source = m->material;
    } else if (const layers::spectrum_drag* s = layers::spectrum_drag_of(drop.data)) {
        if (target && s->spectrum) target->source = s->spectrum;
    } else if (const layers::recording_drag* r = layers::recording_drag_of(drop.data)) {
        // A recording dropped on a spectrometer view's row: the view shows that spectrometer.
        auto* view = dynamic_cast<spectrometer_view*>(element(row - 1));
        // A spectrometer can be bound only if it is also a view_spectrometer; otherwise the drop
        // has no effect on the view.
        if (view && r->spectrometer)
            if (auto* shown = dynamic_cast<view_spectrometer*>(r->spectrometer)) view->spectrometer = shown;
    } else if (drop.data.type_name == layers::distribution_drag_type && main_window) {
        if (auto* list = dynamic_cast<layers::TDistribution_list*>(
                main_window->source_list(source_lists::distributions))) {
            // The distribution list finishes the drop itself from the page and the position, so
            // this path leaves without the repaint at the end.
            list->gridEndDrag(*this, drop.position.x, drop.position.y);
            return;
        }
    }
    repaint_grid();
}

// Reads one record, a type name followed by the element's own data, and appends the element to the
// page. Loading and importing both go through here. On failure it throws and the page holds just
// the elements it had before.
generic_view& TView_list::read_element(platform::config_stream& stream)
{
    const std::string type = framework::read_type_name(stream);
    const int before = item_count();
    new_item(type);
    // new_item reports no failure, so an unchanged count is the sign of an unknown type. The
    // length of the unknown record cannot be told, so reading cannot skip it and go on.
    if (item_count() == before)
        throw platform::stream_error("The view cannot be read on: object of type " + type + " unknown.");
    generic_view& e = *element(item_count() - 1);
    try {
        e.load_config(stream);
    } catch (...) {
        // Never half-read: the element goes, those before it stay.
        items.pop_back();
        throw;
    }
    return e;
}

// The index is not needed, since read_element appends and the records come in page order.
void TView_list::load_action(int, platform::config_stream& stream)
{
    read_element(stream);
}

// Writes the type name first, because read_element must create the element before it can load the
// data. export_items writes the same record, so a change of layout has to be made in both and in
// read_element.
void TView_list::store_action(int index, platform::config_stream& stream)
{
    generic_view& e = *element(index);
    framework::write_type_name(stream, e.type_name());
    e.store_config(stream);
}

void TView_list::fit_grid_rows()
{
    // One row for the heading and one per element, but at least two: 0 elements give 2 rows, 1
    // gives 2, 5 give 6.
    grid->set_row_count(std::max(2, item_count() + 1));
    grid->invalidate();
}

// Appends the elements of a file to those already on the page. The file holds a float32 version,
// an int16 count and then the records, as export_items writes them.
void TView_list::import_items(const std::string& path)
{
    platform::config_stream stream = platform::config_stream::from_file(path);
    const float version = stream.read_float32();
    if (!framework::readable_version(version)) {
        // NaN, 0 or the bytes of a text are no version of a later program.
        if (framework::version_refusal_text(version, newer_file_message) == newer_file_message) {
            platform::message_box(newer_file_message);
            return;
        }
        throw platform::stream_error("The file " + path + " holds no view items.");
    }
    // Set only after the version was accepted, so a refused file leaves this shared value as it
    // was.
    framework::read_version = version;
    try {
        const int n = stream.read_int16();
        for (int i = 0; i < n; ++i) {
            generic_view& e = read_element(stream);
            // Set inside the loop, so an import that fails at the fourth of five elements still
            // marks the page as changed by the first three.
            changed = 1;
            if (main_window) {
                e.update_pointers();
                e.update_int_quant_pointers();
            }
        }
    } catch (...) {
        // Elements read before the failure stay on the page, so the grid has to show them before
        // the exception goes on.
        fit_grid_rows();
        throw;
    }
    fit_grid_rows();
}

void TView_list::export_items(const std::string& path) const
{
    // The count is stored as int16: 32768 would turn into -32768, and import_items would then read
    // no element at all. The test comes before anything is written.
    if (item_count() > 32767) throw platform::stream_error("Too many view items to save");
    platform::config_stream stream;
    stream.write_float32(framework::write_version);
    stream.write_int16(static_cast<std::int16_t>(item_count()));
    for (int i = 0; i < item_count(); ++i) {
        generic_view& e = *element(i);
        framework::write_type_name(stream, e.type_name());
        e.store_config(stream);
    }
    // The path is first used here, after all elements were stored in the stream. An exception from
    // an element therefore leaves an existing file as it was.
    stream.save_to_file(path);
}

void TView_list::Importitems1Click()
{
    if (!ImportDialog.execute()) return;
    // Import and export pass the chosen name to each other, so the next dialog of either kind
    // starts from the last file used. Cancelling changes neither name.
    ExportDialog.file_name = ImportDialog.file_name;
    platform::hourglass busy;
    import_items(ImportDialog.file_name);
}

void TView_list::Exportitems1Click()
{
    if (!ExportDialog.execute()) return;
    ImportDialog.file_name = ExportDialog.file_name;
    platform::hourglass busy;
    export_items(ExportDialog.file_name);
}

} // namespace views
