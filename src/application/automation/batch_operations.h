// What the automation members ask of the batch control beyond its window; the batch family's part
// implements it alongside batch_control_part. Sample names are matched exactly.
#pragma once
#include <cstdint>
#include <string>

namespace application {

class batch_operations
{
  public:
    virtual ~batch_operations() = default;
    /// Reads a workbook file into the batch control's workbook.
    virtual void open_workbook(const std::string& file_name) = 0;
    virtual std::int32_t number_of_spectra() = 0;
    virtual std::string name_of_spectrum(std::int32_t index) = 0;
    virtual void prepare_new_batch_fit() = 0;
    virtual std::int32_t add_sample(const std::string& name) = 0;
    virtual float get_sample_parameter(const std::string& name) = 0;
    virtual void set_sample_parameter(const std::string& name, float value) = 0;
    virtual std::string get_sample_spectrumfile(const std::string& name, std::int32_t index) = 0;
    virtual void set_sample_spectrumfile(const std::string& name, std::int32_t index,
                                         const std::string& file) = 0;
    virtual std::string get_prefit_result(const std::string& name) = 0;
    virtual float get_sample_deviation(const std::string& name) = 0;
    virtual std::int32_t number_of_fitparameters() = 0;
    virtual std::string get_fitparameter_name(std::int32_t index) = 0;
    virtual float get_fitparameter_value(const std::string& name, std::int32_t index) = 0;
    virtual std::string get_input_path(std::int32_t index) = 0;
    virtual void set_input_path(std::int32_t index, const std::string& path) = 0;
    virtual void batch_fit() = 0;
    virtual bool running() const = 0;
    virtual void restore_fit_results(const std::string& name) = 0;
    virtual std::string get_reason_to_stop(const std::string& name, std::int32_t index) = 0;
};

} // namespace application
