// The integral of a spectrum times a weighting spectrum that the user supplies in a window of its own.
#pragma once
#include <memory>

#include "framework/spectrum/y_field.h"
#include "quantities/base/integral_quantity.h"

namespace quantities {

class spectrum_product : public integral_quantity
{
  public:
    spectrum_product();
    ~spectrum_product() override;

    /// The input spectrum W ("Input spectrum"), created hidden and released with the quantity.
    std::unique_ptr<framework::Ty_field> input;

    /// Trapezoidal sum of S(nu_j) W[j] over the input grid, times its step in the input's own unit;
    /// 0 when the input has fewer than 2 points.
    void compute() override;
    /// Shows the input spectrum window only.
    void edit() override;
    /// The base record, then the input window's record.
    void store_config(platform::config_stream& stream) override;
    void load_config(platform::config_stream& stream) override;
};

} // namespace quantities
