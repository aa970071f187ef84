// The base of every integral quantity: one figure of merit of one spectrum of the spectra list, with a
// target and weight for the fit, its record, its grid cells, its value text and its common editing.
#pragma once
#include <cstdint>
#include <string>

#include "platform/config_stream.h"
#include "quantities/base/spectrum_reader.h"
#include "views/objects/object_sources.h"

namespace quantities {

class quantity_spectra;
class quantity_spectrum;

/// A quantity is an item of the integral-quantity list (so the deletion protocol can ask about it) and
/// what an integral-quantity view shows.
class integral_quantity : public views::view_quantity
{
  public:
    explicit integral_quantity(std::string type_name = "Null");

    float value = 0;
    float target = 0;
    float weight = 1.0f;
    std::string type_name;  ///< the canonical name the class stores
    std::int32_t source = -1; ///< 0 the simulated spectrum, 1 its measured data, -1 not chosen
    std::uint8_t optimize = 0;
    std::string nickname;
    std::string unit;
    std::uint8_t decimals = 4;
    float scaling = 1.0f;

    // The bound spectrum. The quantity holds the spectrum itself: a record stores its index, loading
    // binds the index, insertions into the list never rebind it and a deletion unbinds it.
    void set_spectra_list(const quantity_spectra* list);
    const quantity_spectra* spectra_list() const { return spectra_; }
    /// The index of the bound spectrum in the list, -1 when none.
    std::int32_t spectrum_index() const;
    /// Binds spectrum `index` (unbound outside the list).
    void bind_spectrum(std::int32_t index);
    /// The main window's notice that a spectrum is about to be deleted.
    void spectrum_deleted(const quantity_spectrum* spectrum);
    /// The bound spectrum, or nullptr.
    quantity_spectrum* bound_spectrum() const;

    // The virtual operations, in slot order.
    /// Computes `value` (the base: a pseudo-random number in [0, 1)). Reads the model only: no control
    /// is touched and nothing is allocated per point, so the fit thread may call it.
    virtual void compute();
    virtual void store_config(platform::config_stream& stream);
    virtual void load_config(platform::config_stream& stream);
    /// Edits grid column `column` of the quantity list; true when the quantity accepted the edit.
    virtual bool set_cell_text(std::int32_t column, const std::string& text);
    virtual std::string get_type_name() const { return type_name; }
    std::string long_name() const override;
    std::string value_text() const override;
    virtual void edit();
    virtual bool has_simple_value() const { return true; }

    // What a view shows of it.
    views::quantity_look look() const override { return views::quantity_look::plain; }
    std::string quantity_nickname() const override { return nickname; }
    double quantity_value() const override { return value; }

    /// False while the last computation found nothing it has a value for (a glazing structure without a
    /// formula, a spectrum without a layer stack): `value` then holds 0 and means nothing, the value text
    /// is "---", a request answers no value and the fit leaves the quantity out.
    bool has_value() const override { return has_value_; }

    /// After a computation, on the GUI thread: what the quantity shows in windows and the workbook.
    virtual void show_results() {}

  protected:
    /// The four input boxes of nickname, unit, scaling and decimals.
    void base_edit();
    /// The bound spectrum's values by `source` (measured data for 1), or nullptr without a spectrum.
    framework::Tgeneric_y_field* bound_values() const;
    /// The caption of the bound spectrum, "" when none.
    std::string spectrum_caption() const;
    /// A computation that gave `v`.
    void set_value(float v);
    /// A computation without a value. `message` says why; it is shown when the quantity enters this
    /// state or the reason changes, not at every recomputation (a fit computes again and again).
    void cannot_compute(const std::string& message);

  private:
    const quantity_spectra* spectra_ = nullptr;
    quantity_spectrum* spectrum_ = nullptr;
    std::int32_t pending_index_ = -1; ///< a loaded index while no list is set
    bool has_value_ = true;
    std::string shown_message_; ///< the reason last shown while no value was computed
};

} // namespace quantities
