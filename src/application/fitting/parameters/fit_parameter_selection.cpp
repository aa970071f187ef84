// The selection dialog of the fit-parameter list: every parameter of the configuration, one line each,
// under the headers of their families; the selected lines become (or bind) fit parameters.
#include <functional>

#include "application/fitting/masters/master_parameter_list.h"
#include "application/fitting/parameters/fit_parameter_list.h"
#include "layers/rows/generic_layer.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_simulation.h"
#include "layers/stack_list/layer_stack_list.h"
#include "materials/core/dielectric_function.h"
#include "materials/core/susceptibility.h"
#include "materials/list/df_list.h"
#include "materials/mixtures/generic_mix_df.h"
#include "materials/model/df_model.h"
#include "platform/form.h"

namespace application {

namespace k = framework::fit_parameter_kinds;

namespace {
const std::string caption_prefix = "   ";
const std::string item_prefix = "      ";
const std::string parameter_prefix = ">        ";

/// The lines of the dialog and, per line, the parameter it stands for (kind none: no parameter).
struct selection_lines
{
    std::vector<std::string> texts;
    std::vector<fit_parameter_reference> refs;
    // Text and reference are pushed together, so both vectors keep the same length and a position
    // in the dialog's list is also the position in refs. Headers and blank lines use the default
    // reference.
    void add(std::string text, fit_parameter_reference r = {}) {
        texts.push_back(std::move(text));
        refs.push_back(r);
    }
};

/// Lines of a material's own parameters (kind 0).
void add_own_parameters(selection_lines& lines, materials::TDielectric_function& m, std::int32_t index)
{
    for (std::int32_t n = 1; n <= m.no_of_fit_parameters(); ++n)
        lines.add(item_prefix + m.name_of_fit_parameter(n), {k::material, index, -1, -1, n});
}

// Every reference stores positions in the source lists, not pointers, so the loops must pass the
// original index on even where they skip entries. A source list that is not linked leaves just its
// family header.
selection_lines build_lines(Tfit_parameter_list& list)
{
    selection_lines lines;
    lines.add("Dielectric functions");
    if (list.materials)
        for (std::int32_t i = 0; i < list.materials->item_count(); ++i) {
            auto* m = list.materials->material(static_cast<std::size_t>(i));
            lines.add(caption_prefix + m->caption());
            auto* model = dynamic_cast<materials::Tdf_model*>(m);
            // A model that offers term parameters is listed term by term. Other models and
            // mixtures show their own parameters, and any remaining material appears with its
            // caption alone.
            if (model && model->offers_term_parameters()) {
                const auto& terms = model->suscept_controller->items;
                for (std::size_t t = 0; t < terms.size(); ++t) {
                    auto* term = dynamic_cast<materials::susceptibility*>(terms[t].get());
                    // Skipped entries still count in t. If the first entry is not a
                    // susceptibility, the first term listed has term index 1, its real position in
                    // the controller's items.
                    if (!term) continue;
                    lines.add(item_prefix + term->name);
                    for (std::int32_t n = 1; n <= term->no_of_fit_parameters(); ++n) {
                        std::string text;
                        term->name_of_fit_parameter(n, text);
                        lines.add(parameter_prefix + text, {k::term, i, static_cast<std::int32_t>(t), -1, n});
                    }
                }
            } else if (model || dynamic_cast<materials::Tgeneric_mix_df*>(m)) {
                add_own_parameters(lines, *m, i);
            }
        }
    lines.add("");
    lines.add("Layers");
    if (list.layer_stacks)
        for (std::int32_t i = 0; i < list.layer_stacks->no_layers(); ++i) {
            auto* layer = list.layer_stacks->get_layer(i);
            // An empty layer position gives no line, but i moves on, so the references of later
            // layers keep their numbering.
            if (!layer) continue;
            lines.add(list.layer_stacks->layer_name(layer));
            for (std::int32_t n = 1; n <= layer->no_of_fit_parameters(); ++n) {
                std::string text;
                layer->name_of_fit_parameter(n, text);
                lines.add(parameter_prefix + text, {k::layer, i, -1, -1, n});
            }
        }
    lines.add("");
    lines.add("Spectra");
    if (list.spectra)
        for (std::int32_t i = 0; i < list.spectra->item_count(); ++i) {
            auto* s = list.spectra->spectrum(i);
            lines.add(caption_prefix + s->caption());
            for (std::int32_t n = 1; n <= s->no_of_fit_parameters(); ++n)
                lines.add(parameter_prefix + s->name_of_fit_parameter(n), {k::spectrum, i, -1, -1, n});
        }
    lines.add("");
    lines.add("Master parameters");
    // Unlike the other families, the caption line here is itself selectable, because a master
    // parameter has no numbered parameters beneath it.
    if (list.masters)
        for (std::int32_t i = 0; i < list.masters->item_count(); ++i)
            lines.add(caption_prefix + list.masters->master(i)->name, {k::master, i, -1, -1, -1});
    return lines;
}
} // namespace

void Tfit_parameter_list::process_fp_selector_dialog(framework::Tfit_parameter_selector& selector,
                                                     fit_parameter* single)
{
    // The references are taken before the dialog opens and must still fit the source lists when
    // the selection is applied. Appending fit parameters below does not disturb them, as they
    // index materials, layers, spectra and masters.
    const selection_lines lines = build_lines(*this);
    selector.the_list->set_items(lines.texts);
    selector.re_scale();
    // The range flag selects the single mode: the selected lines bind the given parameter.
    if (!selector.range_flag) single = nullptr;
    if (selector.show_modal() != platform::mr::ok) return;
    bool added = false;
    for (const int i : selector.the_list->selected_indices()) {
        // List positions are checked before they are used as an index into refs.
        if (i < 0 || i >= static_cast<int>(lines.refs.size())) continue;
        const auto& r = lines.refs[static_cast<std::size_t>(i)];
        // Selected headers and blank lines are passed over, so a selection may span several
        // families.
        if (r.kind == k::none) continue;
        if (single) {
            set_dialog_fit_parameter(*single, r.kind, r.object_index, r.term_index, r.reserved, r.parameter);
        } else {
            new_fit_parameter(r.kind, r.object_index, r.term_index, r.reserved, r.parameter);
            added = true;
        }
    }
    // Only appended items mark the list as changed. A single parameter may belong to a caller
    // outside the list, as a free fit parameter does, so binding it leaves the mark alone.
    if (added) changed = 1;
}

} // namespace application
