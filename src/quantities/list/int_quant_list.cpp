#include "quantities/list/int_quant_list.h"

#include "quantities/base/integral_quantity.h"
#include "quantities/list/quantity_drag.h"
#include "quantities/list/spectra_adapter.h"

namespace quantities {

Tint_quant_list::Tint_quant_list(platform::form* owner)
    : framework::Tgeneric_list(owner), spectra_(std::make_unique<spectra_list_adapter>(spectra_list))
{
    set_caption(int_quant_list_caption);
    type_name = int_quant_list_type;
}

Tint_quant_list::~Tint_quant_list()
{
    items.clear();
}

void Tint_quant_list::set_spectra_list(layers::Tspectra_list* list) { spectra_list = list; }
integral_quantity* Tint_quant_list::quantity(std::int32_t index) const
{
    if (index < 0 || index >= item_count()) return nullptr;
    return dynamic_cast<integral_quantity*>(items[std::size_t(index)].get());
}
integral_quantity* Tint_quant_list::quantity_at_row(int row) const { return quantity(row - 1); }
void Tint_quant_list::new_item(const std::string&) {}
void Tint_quant_list::edit_item() {}
void Tint_quant_list::delete_item() {}
void Tint_quant_list::delete_item_no_question() {}
void Tint_quant_list::clear() { Tgeneric_list::clear(); }
void Tint_quant_list::Update1Click() {}
void Tint_quant_list::compute_all() {}
void Tint_quant_list::update_data() {}
void Tint_quant_list::update_plot() {}
bool Tint_quant_list::fit_target() const { return false; }
float Tint_quant_list::fit_deviation() const { return 0; }
bool Tint_quant_list::evaluate_string(const std::string&, const std::string&, float&) const { return false; }
std::string Tint_quant_list::column_name(int) { return {}; }
std::string Tint_quant_list::row_name(int r) { return Tgeneric_list::row_name(r); }
std::string Tint_quant_list::cell_name(int, int) { return {}; }
std::uint32_t Tint_quant_list::cell_color(int r, int c) { return Tgeneric_list::cell_color(r, c); }
void Tint_quant_list::gridSetEditText(int, int, const std::string&) {}
void Tint_quant_list::gridKeyDown(platform::key_code, int, int) {}
void Tint_quant_list::load_action(int, platform::config_stream&) {}
void Tint_quant_list::store_action(int, platform::config_stream&) {}
void Tint_quant_list::load_config(platform::config_stream& s) { Tgeneric_list::load_config(s); }
void Tint_quant_list::store_config(platform::config_stream& s) { Tgeneric_list::store_config(s); }
void Tint_quant_list::write_report(framework::Treport_window& w, std::uint8_t m) { Tgeneric_list::write_report(w, m); }
void Tint_quant_list::write_table(int) {}
std::int32_t Tint_quant_list::quantity_count() const { return item_count(); }
views::view_quantity* Tint_quant_list::quantity_at(std::int32_t) const { return nullptr; }
void Tint_quant_list::bind_new_quantity(integral_quantity&) {}
void Tint_quant_list::start_drag() {}

} // namespace quantities
