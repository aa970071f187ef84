#pragma once
// The spectrometers that own a spectrum window: the window is created and destroyed with the object,
// carries its name as caption and hands its spectrum over as recording 1.
#include <memory>

#include "acquisition/spectrometers/generic_spectrometer.h"
#include "framework/spectrum/generic_y_field.h"

namespace acquisition {

class window_spectrometer : public generic_spectrometer
{
  public:
    window_spectrometer(Tspectrometer_list* owner, std::unique_ptr<framework::Tgeneric_y_field> window);
    ~window_spectrometer() override;

    framework::Tgeneric_y_field& window() const { return *window_; }
    void edit() override;
    bool get_recording(std::int32_t index, layers::spectrometer_recording& out) override;

  protected:
    void name_changed() override;

  private:
    std::unique_ptr<framework::Tgeneric_y_field> window_;
};

} // namespace acquisition
