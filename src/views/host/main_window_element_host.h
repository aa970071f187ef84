// The main window as the elements of pages reach it: the page host and the model lists, the
// parameter selection and the actions that buttons ask for.
#pragma once
#include "views/objects/object_sources.h"
#include "views/pages/main_window_views.h"
#include "views/parameters/model_access.h"
#include "views/pictures/action_buttons.h"
#include "views/pictures/video_view.h"

namespace views {

class main_window_element_host : public main_window_host, public model_access, public action_host,
                                  public video_host
{
  public:
    explicit main_window_element_host(application::TZENTO_98_main& main) : main_window_host(main), main_(main)
    {
    }

    materials::Tdf_list* material_list() override;
    layers::Tlayer_stack_list* layer_stack_list() override;
    layers::Tspectra_list* spectra_list() override;
    application::Tmaster_parameters* master_list() override;
    void process_fp_selector_dialog(framework::Tfit_parameter_selector& selector,
                                    framework::fit_parameter& parameter) override;
    view_spectrometer_list* spectrometer_list() override;
    void set_button_action(const std::string& action) override;
    void show_next_view() override;
    void show_previous_view() override;
    platform::media_player& player() override;
    platform::control_parent& picture_holder() override;
    std::string configuration_folder() override;
    bool is_picture_area(const platform::canvas& canvas) override;

  private:
    /// The main window's spectrometer list as the spectrometer views look its members up.
    class spectrometers_view : public view_spectrometer_list
    {
      public:
        explicit spectrometers_view(application::TZENTO_98_main& main) : main_(main) {}
        std::int32_t spectrometer_count() const override;
        view_spectrometer* spectrometer_at(std::int32_t index) const override;

      private:
        application::TZENTO_98_main& main_;
    };

    application::TZENTO_98_main& main_;
    spectrometers_view spectrometers_{main_};
};

} // namespace views
