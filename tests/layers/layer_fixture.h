// Test support of the layer rows: materials with a fixed ε, a material whose ε follows its first fit
// parameter, a stand-in for the list of stacks, and a fixture with a material list and stacks.
#pragma once
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "layers/stack/layer_controller.h"
#include "layers/stack/layer_stack_owner.h"
#include "materials/list/df_list.h"
#include "materials/material_fixture.h"

namespace zento_test {

/// A material of constant ε.
class constant_material : public materials::TDielectric_function
{
  public:
    constant_material(float re, float im) : re_(re), im_(im) {}
    void interpol(float& re, float& im, float) override
    {
        re = re_;
        im = im_;
    }
    void calculate_explicitly(float& re, float& im, float x) override { interpol(re, im, x); }

  private:
    float re_, im_;
};

/// ε = 1 + p + i x/1000 with p its fit parameter 1; throws on the computation number `throw_at`.
class fraction_material : public materials::TDielectric_function
{
  public:
    float p = 0.25f;
    int calls = 0;
    int throw_at = -1;
    std::int32_t no_of_fit_parameters() override { return 1; }
    framework::fit_parameter_value get_fit_parameter(std::int32_t index) override
    {
        return {3, index == 1 ? p : 0.0f};
    }
    void set_fit_parameter(std::int32_t index, float value) override
    {
        if (index == 1) p = value;
    }
    void calculate_explicitly(float& re, float& im, float x) override
    {
        if (++calls == throw_at) throw platform::computation_error("test material");
        re = 1 + p;
        im = x / 1000;
    }
};

/// The list of stacks as the included-stack rows see it.
class stack_list_double : public layers::layer_stack_owner
{
  public:
    std::vector<layers::Tlayer_controller*> stacks;
    std::int32_t stack_count() const override { return static_cast<std::int32_t>(stacks.size()); }
    layers::Tlayer_controller* stack_at(std::int32_t index) const override
    {
        return index >= 0 && index < stack_count() ? stacks[static_cast<std::size_t>(index)] : nullptr;
    }
    std::int32_t index_of_stack(const layers::Tlayer_controller* stack) const override
    {
        const auto it = std::find(stacks.begin(), stacks.end(), stack);
        return it == stacks.end() ? -1 : static_cast<std::int32_t>(it - stacks.begin());
    }
};

class layer_test : public material_test
{
  protected:
    void TearDown() override
    {
        stacks.clear();
        material_test::TearDown();
    }

    /// A material of the material list with that caption and a constant ε.
    materials::TDielectric_function& add_material(const std::string& caption, float re = 1, float im = 0)
    {
        return adopt(std::make_unique<constant_material>(re, im), caption);
    }
    template <class Material> Material& adopt(std::unique_ptr<Material> m, const std::string& caption)
    {
        m->set_caption(caption);
        auto& ref = *m;
        df_list.items.push_back(std::move(m));
        return ref;
    }
    /// The material of that caption, made on first use.
    materials::TDielectric_function& material(const std::string& caption)
    {
        for (auto& item : df_list.items) {
            auto& m = static_cast<materials::TDielectric_function&>(*item);
            if (m.caption() == caption) return m;
        }
        return add_material(caption);
    }

    /// A new stack of the list, captioned S<index>.
    layers::Tlayer_controller& new_stack()
    {
        auto s = std::make_unique<layers::Tlayer_controller>();
        s->df_list = &df_list;
        s->stack_list = &stack_list;
        s->set_caption("S" + std::to_string(stacks.size()));
        stack_list.stacks.push_back(s.get());
        stacks.push_back(std::move(s));
        return *stacks.back();
    }
    /// Appends a row of the type name to the stack and returns it.
    template <class Row = layers::generic_layer>
    Row& append_row(layers::Tlayer_controller& stack, const std::string& type_name)
    {
        // The empty row below the rows is selected, so the new row goes to the end.
        stack.grid->set_row_count(stack.item_count() + 2);
        stack.grid->set_row(stack.item_count() + 1);
        stack.new_item(type_name);
        auto* row = dynamic_cast<Row*>(stack.last_new_layer);
        if (!row) throw std::logic_error("no row of type " + type_name);
        return *row;
    }

    materials::Tdf_list df_list;
    stack_list_double stack_list;
    std::vector<std::unique_ptr<layers::Tlayer_controller>> stacks;
};

} // namespace zento_test
