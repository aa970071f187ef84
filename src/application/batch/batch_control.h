// The batch control "ZENTO batch fit control": a workbook window whose sheets list the samples (one
// column each: name, parameter, spectrum files) and receive their fit results; it fits one sample
// after another, choosing each one's start values from the pre-fit sets.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "application/batch/batch_layout.h"
#include "application/main_window/main_window_parts.h"
#include "framework/workbook/report_window.h"
#include "platform/timer.h"

namespace platform {
class label;
}

namespace application {

class TZENTO_98_main;
class TClock;

inline constexpr const char* batch_caption = "ZENTO batch fit control";
inline constexpr const char* batch_active_text = "Batch fit active! Please wait until it is finished.";
inline constexpr const char* batch_path_replaced_text = "Warning! File path is replaced!";
inline constexpr const char* results_sheet = "Results";
inline constexpr const char* input_sheet = "Input options";
inline constexpr const char* prefit_sheet = "Pre-fit";
inline constexpr const char* start_values_sheet = "Start values";

class Tbatch_control : public framework::Treport_window
{
  public:
    explicit Tbatch_control(TZENTO_98_main& main);
    ~Tbatch_control() override;

    // Fields.
    std::uint8_t running = 0;
    std::unique_ptr<TClock> clock;
    std::int32_t column = 0;
    std::int32_t single_column = 0;
    std::uint8_t single_sample = 0;
    std::uint8_t first_pass = 0;
    std::string sample_name;
    std::string prefit_set_name;
    platform::timer thetimer{"thetimer", 200, false};
    platform::label* batch_label = nullptr;

    /// S, F and P of the present configuration.
    batch_layout layout() const;

    // Commands.
    void PrepareClick();
    void GoClick();
    void FitCurrentSampleClick();
    void ClockClick();
    void LoopThroughResultsClick();
    void RecomputeFunctionsClick();
    void AddMultipleFilesClick();
    void CreateStartValuePageClick();
    /// The column of the selected cell of "Results".
    std::int32_t current_column();

    // The batch.
    void batch_fit();
    void batch_go() { batch_fit(); }
    void next_sample();
    void timer_tick();
    void pre_fit();
    void load_prefit_parameters_from(std::int32_t c);
    void load_spectra_at(std::int32_t c);
    void load_fit_parameters_from(std::int32_t c);
    void enter_fit_parameters_in(std::int32_t c);
    void acquire_spectra_at(std::int32_t c);

    // The operations of the main window and automation.
    std::int32_t number_of_spectra();
    std::string name_of_spectrum(std::int32_t i);
    void prepare_new_batch_fit();
    std::int32_t add_sample(const std::string& name);
    /// The sample's column of "Results" (row 2 equals the name, from column 2 on); 0 when an empty
    /// name cell comes first.
    std::int32_t find_sample(const std::string& name);
    float get_sample_parameter(const std::string& name);
    void set_sample_parameter(const std::string& name, float value);
    float get_sample_deviation(const std::string& name);
    std::string get_prefit_result(const std::string& name);
    std::string get_sample_spectrumfile(const std::string& name, std::int32_t index);
    void set_sample_spectrumfile(const std::string& name, std::int32_t index, const std::string& file);
    std::int32_t number_of_fitparameters();
    std::string get_fitparameter_name(std::int32_t index);
    float get_fitparameter_value(const std::string& name, std::int32_t index);
    std::string get_input_path(std::int32_t index);
    void set_input_path(std::int32_t index, const std::string& path);
    void restore_fit_results(const std::string& name);
    std::string get_reason_to_stop(const std::string& name, std::int32_t index);

  private:
    platform::sheet& sheet(const char* name);
    /// A heading or result cell in the workbook's cell font (size 10, the colour given).
    void write_coloured(platform::sheet& s, int row, int col, std::uint32_t colour);
    void finish();
    /// For each sample column from 2 on until an empty name: the sample's name, spectra and fit
    /// parameters loaded, then `each`(column); false from it ends the loop.
    void restore_samples(const std::function<bool(std::int32_t)>& each);
    /// "Load spectra into ZENTO" and "Restore ZENTO (spectra and parameters)" on the current column.
    void load_spectra_command();
    void restore_command();
    /// The first column from 2 on whose row-2 cell is empty.
    std::int32_t first_free_column();
    void select_results(std::int32_t c);
    TZENTO_98_main& main_;
};

/// The main window's batch-control part.
std::unique_ptr<batch_control_part> make_batch_control(TZENTO_98_main& main);

} // namespace application
