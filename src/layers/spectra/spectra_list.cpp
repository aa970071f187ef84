// The spectra list: creation, recalculation, the total deviation, the grid and the requests.
#include "layers/spectra/spectra_list.h"

#include <exception>

#include "framework/text/number_text.h"
#include "framework/text/user_messages.h"
#include "layers/distributions/photoluminescence/pl_spectrum.h"
#include "layers/ellipsometry/ellipsometry_spectrum.h"
#include "layers/spectra/mix/layer_average.h"
#include "layers/spectra/recording_drag.h"
#include "layers/spectra/spectra_step.h"
#include "layers/spectra/spectrum_simulation.h"
#include "layers/stack/layer_controller.h"
#include "layers/stack/layer_stack_owner.h"
#include "platform/draw_grid.h"
#include "platform/float32.h"
#include "platform/strict_number.h"
#include "platform/thread_pool.h"

namespace layers {

namespace {
constexpr int column_widths[4] = {20, 140, 67, 185};
} // namespace

framework::list_item_factory& spectra_factory()
{
    // Built once, on the first call; later calls get the same object, so the reference stays valid
    // for the rest of the program.
    static framework::list_item_factory factory = [] {
        framework::list_item_factory f;
        register_spectra(f);
        return f;
    }();
    return factory;
}

void register_spectra(framework::list_item_factory& factory)
{
    // Whatever is registered here must derive from TSpectrum_simulation, because new_item and
    // spectrum() cast the list's objects to it without a test.
    factory.add(spectrum_simulation_type,
                [](framework::Tgeneric_list& owner) -> std::unique_ptr<framework::list_object> {
                    return std::make_unique<TSpectrum_simulation>(&owner);
                });
    register_layer_average(factory);
    register_pl_spectra(factory);
    register_ellipsometry_spectra(factory);
}

Tspectra_list::Tspectra_list(platform::form* owner) : framework::Tgeneric_list(owner)
{
    name = "spectra_list";
    set_caption(spectra_list_caption);
    type_name = spectra_list_type;
    // Column 0 has no heading; 1 to 3 are name, weight and type, the numbers that column_name,
    // cell_name and gridSetEditText switch on.
    grid->set_col_count(4);
    for (int c = 0; c < 4; ++c)
        grid->set_col_width(c, column_widths[c]);
    Type_selection->set_items(
        {"R,T,ATR", "Layer mix", "Ellipsometry spectrum", "Ellipsometry stack average", "PL spectrum"});
    Type_selection->set_item_index(0);
    // Row 0 is the heading, so row r stands for spectrum r - 1; a drop on the heading or below the
    // last spectrum does nothing.
    grid->drop.on_drop = [this](const platform::drop_info& info) {
        const recording_drag* drag = recording_drag_of(info.data);
        if (drag && info.row >= 1 && info.row <= item_count()) bind_recording(*spectrum(info.row - 1), *drag);
    };
    // The handler already installed is copied before it is replaced, then runs first on each
    // press, ahead of the row being read.
    const auto inherited = grid->on_mouse_down;
    grid->on_mouse_down = [this, inherited](platform::mouse_button b, platform::shift_state s, int x, int y) {
        if (inherited) inherited(b, s, x, y);
        if (b == platform::mouse_button::left) {
            const int r = selected_row();
            if (r < 1 || r > item_count()) return;
            // The drag data holds this member's address, so it must outlive the handler, as a
            // local variable would not. The next drag overwrites it.
            last_drag_ = {this, spectrum(r - 1), r - 1};
            platform::begin_drag(*grid, platform::drag_data::of_object(&last_drag_, spectrum_drag_type));
        } else if (b == platform::mouse_button::right) {
            edit_item();
        }
    };
}

TSpectrum_simulation* Tspectra_list::spectrum(std::int32_t index) const
{
    // Callers may pass row - 1 unchecked: the heading row gives -1 and so nullptr.
    if (index < 0 || index >= item_count()) return nullptr;
    return static_cast<TSpectrum_simulation*>(items[std::size_t(index)].get());
}

// A spectrum of weight 0 neither adds to the sum nor spoils it when its deviation is not valid.
// Weights 1, 0 and 2 with deviations 0.5, 9 and 0.25 give 0.5 + 0.5 = 1. An empty list gives 0.
float Tspectra_list::deviation()
{
    float sum = 0;
    bool trusted = true;
    for (std::int32_t k = 0; k < item_count(); ++k) {
        const TSpectrum_simulation& s = *spectrum(k);
        if (s.spectrum_weight != 0 && !s.deviation_valid) trusted = false;
        if (s.spectrum_weight != 0) sum += s.spectrum_deviation * s.spectrum_weight;
    }
    return trusted ? sum : invalid_deviation;
}

void Tspectra_list::set_all_ranges(std::int32_t n, framework::spectral_unit unit, float xmin, float xmax)
{
    for (std::int32_t k = 0; k < item_count(); ++k)
        spectrum(k)->set_range(n, unit, xmin, xmax);
}

// Defined here because the header only declares spectra_step, and destroying the unique_ptr needs
// the complete type.
Tspectra_list::~Tspectra_list() = default;

void Tspectra_list::update_data()
{
    if (platform::thread_pool* pool = platform::thread_pool::current()) {
        // Created on the first recalculation with a pool and kept, so that later ones reuse its
        // buffers and its cut into ranges.
        if (!step_) step_ = std::make_unique<spectra_step>();
        step_->run(*this, *pool);
        return;
    }
    // Only computation errors are held back until the loop ends; an exception of another type
    // leaves at once, with the remaining spectra not recalculated.
    std::exception_ptr first;
    for (std::int32_t k = 0; k < item_count(); ++k) {
        try {
            spectrum(k)->recalc();
        } catch (const platform::computation_error&) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

void Tspectra_list::update_plot()
{
    update_lists();
    // Spectra whose windows are hidden are skipped; the list itself is refreshed either way.
    for (std::int32_t k = 0; k < item_count(); ++k)
        if (spectrum(k)->visible()) spectrum(k)->update_plot();
}

std::string Tspectra_list::column_name(int column)
{
    switch (column) {
    case 1:
        return "Name";
    case 2:
        return "Weight";
    case 3:
        return "Type";
    default:
        return {};
    }
}

std::string Tspectra_list::cell_name(int row, int column)
{
    const TSpectrum_simulation* s = spectrum(row - 1);
    if (!s) return {};
    switch (column) {
    case 1:
        return s->caption();
    case 2:
        return framework::real_to_string(s->spectrum_weight, 8, 3);
    case 3:
        return s->type_name;
    default:
        return {};
    }
}

void Tspectra_list::new_item(const std::string& type_name)
{
    // factory() is virtual, so a derived list can offer other types; the name must match a
    // registered one.
    const auto* make = factory().find(type_name);
    if (!make) {
        framework::message_box("Warning: Spectrum of type " + type_name + " could not be created!");
        return;
    }
    // The stack list and stack are set before created_in_list, so that it finds them in place.
    // Without a stack list the spectrum starts with no stack.
    auto item = (*make)(*this);
    auto* s = static_cast<TSpectrum_simulation*>(item.get());
    s->stack_list = stack_list;
    s->assign_stack(stack_list ? stack_list->stack_at(0) : nullptr);
    s->created_in_list();
    // Moving the pointer does not move the object, so s stays valid below, now owned by the list.
    items.push_back(std::move(item));
    // One row is the heading: the third spectrum needs 4 rows, and a row is added only when the
    // grid has fewer.
    if (grid->row_count() < item_count() + 1) grid->set_row_count(grid->row_count() + 1);
    s->close();
}

void Tspectra_list::gridSetEditText(int column, int row, const std::string& text)
{
    TSpectrum_simulation* s = spectrum(row - 1);
    if (!s) return;
    if (column == 1) {
        s->set_caption(text);
    } else if (column == 2) {
        const auto v = platform::parse_double(platform::trim_blanks(text));
        // Text that is no number, or a number outside the float range, leaves the old weight; the
        // range is tested before narrowing.
        if (!v || !platform::fits_float32(*v)) return;
        s->spectrum_weight = static_cast<float>(*v);
        update_lists();
    }
}

framework::evaluation_result Tspectra_list::evaluate_string(const std::string& name_text,
                                                            const std::string& request, float value)
{
    for (std::int32_t k = 0; k < item_count(); ++k) {
        TSpectrum_simulation& s = *spectrum(k);
        // When several spectra share a caption, the first in list order answers and the later ones
        // are not reached.
        if (s.caption() != name_text) continue;
        auto answer = s.evaluate_request(request, value);
        answer.found = true; // the name was found, whatever the spectrum made of the request
        return answer;
    }
    return {false, false, value};
}

const spectrum_drag* spectrum_drag_of(const platform::drag_data& data)
{
    // Both the kind and the type name must match before the cast; a recording drag has another
    // type name and gives nullptr.
    if (data.what != platform::drag_data::kind::object || data.type_name != spectrum_drag_type)
        return nullptr;
    return static_cast<const spectrum_drag*>(data.object);
}

std::vector<spectrum_parameter_reference> fit_parameters_of_spectrum(const spectrum_drag& drag)
{
    std::vector<spectrum_parameter_reference> out;
    if (!drag.spectrum) return out;
    // Parameters count from 1 but the spectrum's index from 0: a drag of index 2 with three
    // parameters yields (2, 1), (2, 2) and (2, 3).
    for (std::int32_t k = 1; k <= drag.spectrum->no_of_fit_parameters(); ++k) {
        spectrum_parameter_reference r;
        r.object_index = drag.index;
        r.parameter = k;
        out.push_back(r);
    }
    return out;
}

std::array<std::string, 2> function_texts_of_spectrum(const spectrum_drag& drag)
{
    const std::string c = drag.spectrum ? drag.spectrum->caption() : std::string();
    // The simulated text comes first, then the measured one; a caption "A" gives "A(Simulated
    // value at 500 nm)".
    return {c + "(Simulated value at 500 nm)", c + "(Measured value at 500 nm)"};
}

} // namespace layers
