// The OJL2 interband transition: the OJL term with equal tail widths (r = 1 after construction and no
// operation changes it) and one difference below the threshold, where the second summand is
// (0.5 g_v/e) exp(u/g_v) (g_v − u) in place of (0.5/e) exp(u/g_v) (g_v − u).
// Parameters: strength M (no unit, default 1), gap energy E_0 (1/cm, 20000), gamma g_v (1/cm, 1000),
// decay d (1/cm, 20000).
#pragma once
#include "materials/terms/interband/ojl.h"

namespace materials {

inline constexpr const char* ojl2_type_name = "OJL2 interband transition";

class ojl2 : public ojl
{
  public:
    ojl2();
    void update_info_text() override;
    /// The dialog "OJL2 parameters" (no ratio).
    void edit(platform::form* owner) override;
};

} // namespace materials
