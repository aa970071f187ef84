// The list of views of the alternative main window: its pages reach the window through a host that
// also hands out the window's integral quantities.
#pragma once
#include <memory>

#include "application/main_window/main_window_parts.h"
#include "views/host/main_window_element_host.h"
#include "views/objects/object_sources.h"

namespace quantities {

class TVitrel_designer;

/// The main window's host of the elements, and the designer's quantities for its quantity views.
class designer_element_host : public views::main_window_element_host, public views::quantity_owner
{
  public:
    explicit designer_element_host(TVitrel_designer& designer);
    std::int32_t quantity_count() const override;
    views::view_quantity* quantity_at(std::int32_t index) const override;

  private:
    TVitrel_designer& designer_;
};

class designer_views : public views::Tviews_list
{
  public:
    explicit designer_views(TVitrel_designer& designer);

  private:
    std::unique_ptr<designer_element_host> host_;
};

/// The parts with the designer's list of views in place of the one given.
application::main_window_parts_registry
with_designer_views(const application::main_window_parts_registry& parts, TVitrel_designer& designer);

} // namespace quantities
