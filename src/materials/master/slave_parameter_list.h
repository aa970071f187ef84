// The list window "Slave parameters" of a master model: the slave parameters that bind term
// parameters of the model to formulas of its masters.
#pragma once
#include <cstdint>
#include <string>

#include "framework/fitting/slave_parameter.h"
#include "framework/objects/generic_list.h"

namespace materials {

class Tmaster_model;
class susceptibility;

/// The refusal of a term deletion while a slave binds one of the term's parameters.
inline constexpr const char* term_used_by_master_text =
    "This term is used by a master parameter and cannot be deleted!";
/// A stored slave whose term index or parameter number names nothing in the model.
inline constexpr const char* slave_without_term_text =
    "A slave parameter refers to a term parameter that does not exist and was removed!";

class TSlave_parameter_list : public framework::Tgeneric_list
{
  public:
    explicit TSlave_parameter_list(platform::form* owner = nullptr);

    /// The master model whose terms the slaves bind.
    Tmaster_model* owner_model = nullptr;

    /// Slave `index` (0-based).
    framework::slave_parameter& slave(std::size_t index) const;
    /// The 0-based index of the slave's term in the owner's term list, or -1 when it is not there.
    std::int32_t term_index_of(const framework::slave_parameter& s) const;
    /// True when a slave binds parameter e (1-based) of term t (0-based).
    bool binds(std::int32_t t, std::int32_t e) const;

    /// A slave bound to parameter e of term t of the owner model, with the parameter's current value;
    /// nullptr (and nothing appended) when the owner has no such term.
    virtual framework::slave_parameter* new_slave_parameter(std::int32_t t, std::int32_t e);

    /// The selection dialog over the owner's term parameters; every selected parameter gets a slave,
    /// except a parameter that has one already.
    void NewSlaveClick();

    /// False, with term_used_by_master_text, for a term that a slave binds.
    bool delete_ok(const framework::list_object* object) override;
    std::string column_name(int column) override;
    std::string row_name(int row) override;
    std::string cell_name(int row, int column) override;
    void gridSetEditText(int column, int row, const std::string& text) override;
    /// A slave has no window: nothing.
    void edit_item() override {}
    void load_action(int index, platform::config_stream& stream) override;
    void store_action(int index, platform::config_stream& stream) override;
};

} // namespace materials
