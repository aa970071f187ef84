// The list of views as the main window's part: the main window seen through the views' host
// interface, and the registration of the part.
#pragma once
#include <memory>

#include "application/main_window/main_window_parts.h"
#include "views/pages/views_list.h"

namespace views {

/// The main window's lists, workbooks, texts and labels as the elements reach them.
class main_window_host : public view_host
{
  public:
    explicit main_window_host(application::TZENTO_98_main& main) : main_(main) {}

    framework::Tgeneric_list* source_list(std::int32_t which) override;
    framework::Treport_window* batch_workbook() override;
    std::string sample_text() override;
    std::string rating_text() override;
    float fit_deviation() override;
    std::string view_object_name() override;
    void set_view_object_name(const std::string& text) override;
    void set_cursor_position(const std::string& text) override;
    void update_fit_para_list() override;
    void update_data() override;
    void update_plot() override;
    bool fitting() const override;

  private:
    application::TZENTO_98_main& main_;
};

/// The views list of a main window, with the host it hands to its pages.
class main_window_views : public Tviews_list
{
  public:
    explicit main_window_views(application::TZENTO_98_main& main);

  private:
    std::unique_ptr<main_window_host> host_;
};

/// Installs the list of views in the main window's parts.
void register_view_parts(application::main_window_parts_registry& parts);

} // namespace views
