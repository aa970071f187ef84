// A layer stack: the list window of its rows (the incidence medium first, the exit medium last), their
// factory and records, the numbering of the rows, and the prepared layer list that the optics read.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/objects/generic_list.h"
#include "layers/optics/stack_optics_handle.h"
#include "layers/rows/generic_layer.h"
#include "layers/stack/prepared_layer.h"

namespace materials {
class Tdf_list;
}

namespace layers {

class layer_stack_owner;
class stack_database_panel;
struct layer_definition;

inline constexpr const char* layer_stack_caption = "Layer stack";

class Tlayer_controller : public framework::Tgeneric_list
{
  public:
    explicit Tlayer_controller(platform::form* owner = nullptr);
    ~Tlayer_controller() override;

    // The prepared list and what the last preparation found.
    prepared_layer_list prepared_list;
    prepared_layer_list flip_list; ///< scratch of the flip
    std::int32_t var_thick_count = 0;
    std::int32_t calc_mode = calc_modes::isotropic;
    std::uint8_t back_side = 0; ///< light enters from the exit side
    layer_stack_owner* stack_list = nullptr;

    materials::Tdf_list* df_list = nullptr; ///< every new row receives it
    std::uint8_t modified = 0;
    generic_layer* last_new_layer = nullptr;

    /// Row `index` (0-based, 0 the uppermost), or nullptr.
    generic_layer* row(std::size_t index) const;
    std::size_t row_count() const { return items.size(); }

    // Operations of the stack, in their order.
    /// Builds the prepared list from the rows (see the .cpp); false when it cannot be used, with a
    /// message per cause when show_messages is set (each shown once while the rows stay as they are).
    /// Allocates nothing once the list has its storage.
    virtual bool prepare_layer_list(std::uint8_t show_messages);
    /// prepare_wavenumber of every row in row order. Allocates nothing.
    virtual void prepare_wavenumber(float x);

    // Optics of the prepared list (layers/optics/). Each answers whether it computed.
    /// R and T by `calc_mode` and `var_thick_count` of the last preparation, from the rows' current ε.
    virtual bool basic_multilayer_calculation(std::uint8_t polarization_code, float& R, float& T, float angle,
                                              float x);
    virtual bool plain_multilayer_calculation(std::uint8_t polarization_code, float& R, float& T, float angle,
                                              float x);
    virtual bool var_thick_multilayer_calculation(std::uint8_t polarization_code, float& R, float& T,
                                                  float angle, float x);
    virtual bool anisotropic2_calculation(std::uint8_t polarization_code, float& R, float& T, float angle,
                                          float x);
    /// prepare_wavenumber, prepare_layer_list with messages, then the calculation, else "Check layer
    /// parameters".
    virtual bool calculate_rt(std::uint8_t polarization_code, float& R, float& T, float angle, float x);
    /// tan Ψ, cos Δ and sin Δ at x; brings the rows to x itself.
    virtual void calculate_ellipse(float& tan_psi, float& cos_delta, float& sin_delta, float angle, float x);
    /// The medium light enters from in the calculation that the last preparation selected (the last
    /// prepared entry, or in the anisotropic mode the first raw row, the last one from the back side);
    /// ATR spectra write their element's ε into it after prepare_wavenumber. Nothing without rows.
    void set_incidence_eps(float eps_re, float eps_im);
    /// The grid form of basic_multilayer_calculation: brings the rows to the points of the request itself
    /// and writes R and T of s and p at index i - first. Calls on one stack must not overlap.
    bool basic_multilayer_grid(const optics::grid_request& request, const optics::rt_arrays& out);
    /// layer_number := row + 1, stack_number := the stack's place in its list + 1 (1 outside a list).
    virtual void update_layer_index();
    /// Reverses the prepared list; each entry's roughness link moves along with its interface.
    void flip_simple_layer_stack();
    /// The number of anisotropic rows.
    std::int32_t anisotropic_included() const;

    // The window's operations on the rows.
    /// Reverses rows top..bottom (0-based); a range that would move a halfspace alone or cross
    /// superlattice levels is refused with a message. Each superlattice keeps its own repeat count.
    /// True when the range was legal.
    bool flip_layerstack(std::int32_t top, std::int32_t bottom);
    /// Two halfspaces for an empty stack; otherwise a vacuum halfspace above and below where a row
    /// other than a halfspace stands.
    void check_for_halfspaces();
    /// Inserts a row that includes `stack` before grid row `row` (1..count); other rows, and a stack
    /// that would then include itself (directly or through included stacks), are refused, the latter
    /// with a message. True when the row was inserted.
    bool add_sublayer(int row, Tlayer_controller* stack);
    /// Whether this stack includes `stack` through its rows, directly or through included stacks.
    bool includes_stack(const Tlayer_controller* stack) const;
    /// F4 (forward) or F5 (backward) on a grid cell: column 5 toggles the coherence of a row of the
    /// simple family, column 2 moves its material through the material list with wrap-around.
    void cycle_cell(int column, int grid_row, bool forward);
    /// "Reflectance at", "Transmittance at" and "Absorption at" followed by a number and a unit: s
    /// polarisation at normal incidence on a front-side preparation of the request's own (the stack's
    /// prepared list and back side stay as they are). `found`: one of the three prefixes; `failed`:
    /// the number, the unit or the stack did not do (the messages are shown).
    framework::evaluation_result evaluate_request(const std::string& request);
    /// Re-reads the coatings and substrates lists when the database root is set.
    void update_database_path();

    // Layer-stack text files (the *.ls definitions).
    /// Writes the stack, with or without its first and last rows; refused with messages (nothing
    /// written) when a row's materials are not in the database or a row has no line form. True when
    /// written.
    bool export_stack_as_text(const std::string& file_name, bool with_halfspaces);
    /// Reads a definition into the stack before the selected grid row (see the .cpp); true when rows
    /// were read. A line that does not convert leaves the stack as it was.
    bool import_text_as_stack(const std::string& file_name, bool inverse, bool clear_first);
    /// The line of one row; a row without a line form gives its type name and a TAB, with a message.
    std::string write_infoline(generic_layer& row);
    /// Creates a row from a line before the selected grid row and selects the next row; false (with
    /// a message) for a line that does not convert or a type without a line form.
    bool read_infoline(const std::string& line);
    /// The database name standing for the row's material ("__DF_NOT_FOUND" for a row type without one).
    std::string name_of_df(generic_layer& row);
    /// The rows changed: messages of the preparation are shown again.
    void rows_changed() { shown_messages_.clear(); }

    // Operations of the list.
    const framework::list_item_factory& factory() const override;
    /// Creates the row of the type name before the selected row (appended when none is selected), gives
    /// it the material list, its owner list and its default material; an unknown name shows "Layer
    /// controller warning: Object of type <name> could not be created!".
    void new_item(const std::string& type_name) override;
    void delete_item() override;
    void clear() override;
    /// False for a halfspace; otherwise every row's answer.
    bool delete_ok(const framework::list_object* object) override;
    void gridSetEditText(int column, int row, const std::string& text) override;
    std::string column_name(int column) override;
    std::string cell_name(int row, int column) override;
    std::uint32_t cell_color(int row, int column) override;
    void load_action(int index, platform::config_stream& stream) override;
    void store_action(int index, platform::config_stream& stream) override;
    void update_after_loading() override;
    /// The row's own editor (its dialog or window).
    void edit_item() override;
    /// The grid shows the rows' present values (thicknesses a fit wrote); visible gradient windows
    /// show their profiles. GUI thread only.
    void update_plot() override;
    void update_lists() override;

    // Commands of the window.
    void Check1Click();
    void FlipClick();
    void ImportDefinitionClick();
    void SaveDefinitionClick();

    platform::menu_item* ImportDefinition1 = nullptr;
    platform::menu_item* SaveDefinition1 = nullptr;
    platform::menu_item* Manipulate1 = nullptr;
    platform::menu_item* Flip1 = nullptr;
    platform::menu_item* UpdateDatabase1 = nullptr;
    /// The coatings and substrates of the database, below the grid.
    std::unique_ptr<stack_database_panel> database_panel;

  private:
    friend class preparation_walk;
    void build_stack_window();
    void gridMouseDown_stack(platform::mouse_button button, int x, int y);
    void gridDrop(const platform::drop_info& info);
    /// Creates the rows of parsed definition lines before the selected row; see the .cpp.
    void insert_definition_lines(const layer_definition& definition);
    prepared_layer_list request_list_; ///< the requests' own preparation, its storage kept
    bool preparing_ = false; ///< a preparation walks this stack's rows now
    bool preparing_wavenumber_ = false;
    std::vector<std::string> shown_messages_;
    // While a definition inserts its rows, the layer numbers are given once at the end.
    bool inserting_definition_ = false;
    optics::stack_optics_handle optics_state_;
    friend class optics::stack_optics_state;
};

} // namespace layers
