/*
 * Sets up the OJL term with four parameters instead of five, leaving the calculation and the
 * record to the base class. The constructor hands over tables without the ratio and switches on
 * the g_v factor in the tail term. The dialog call leaves out the ratio as well.
 */
#include "materials/terms/interband/ojl2.h"

#include <array>

#include "framework/text/number_text.h"
#include "materials/terms/interband/ojl_dialogs.h"

namespace materials {

namespace {
constexpr std::array<term_parameter, 4> parameters{{
    {"Strength", 3, "Strength", 1.0f},
    {"Gap energy", 1, "Gap energy", 20000.0f, "1/cm"},
    {"Gamma", 3, "Gamma", 1000.0f, "1/cm"},
    {"Decay", 1, "Decay", 20000.0f, "1/cm"},
}};
// The fields of the OJL term that the table addresses, in table order.
constexpr std::array<float ojl::*, 4> ojl2_fields{&ojl::M, &ojl::E_0, &ojl::g_v, &ojl::d};
} // namespace

// With g_v = 1000, the true makes the second summand below the threshold 1000 times that of the
// OJL term.
ojl2::ojl2() : ojl(parameters, ojl2_fields, true)
{
    type_name = ojl2_type_name;
}

void ojl2::update_info_text()
{
    info_text = cut_to_characters("OJL2 interband transition: " + framework::real_to_string(M, 10, 3) +
                                      framework::real_to_string(E_0, 10, 1) + framework::real_to_string(g_v, 10, 1) +
                                      framework::real_to_string(d, 10, 4) + "  " + name,
                                  term_info_length);
}

void ojl2::edit(platform::form* owner)
{
    Tojl2_dialog dialog(owner);
    edit_in(dialog, false);
}

} // namespace materials
