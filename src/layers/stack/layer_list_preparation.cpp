// The prepared layer list of a stack: the walk over the rows from the bottom up (superlattices
// repeated, gradients split into sublayers, included stacks inlined, rough interfaces linked to the
// entry below them), the flip for light from the back side and the rows brought to a wavenumber.
#include <algorithm>
#include <string>

#include "framework/text/user_messages.h"
#include "layers/rows/begin_superlattice.h"
#include "layers/rows/concentration_gradient.h"
#include "layers/rows/roughness_layer.h"
#include "layers/rows/sub_layer_stack.h"
#include "layers/stack/layer_controller.h"

namespace layers {

namespace {

/// Sets a flag for its lifetime, also when what runs in between throws.
class flag_guard
{
  public:
    explicit flag_guard(bool& flag) : flag_(flag) { flag_ = true; }
    ~flag_guard() { flag_ = false; }
    flag_guard(const flag_guard&) = delete;
    flag_guard& operator=(const flag_guard&) = delete;

  private:
    bool& flag_;
};

} // namespace

/// One preparation: the list being built, the count of variable-thickness rows, the answer, and the
/// messages, which go through the stack that prepares.
class preparation_walk
{
  public:
    preparation_walk(Tlayer_controller& top, bool show) : top_(top), out_(top.prepared_list), show_(show) {}

    std::int32_t var_thick = 0;
    bool ok = true;
    bool reported = false;

    /// A fault that makes the answer false.
    void fail(const std::string& text)
    {
        ok = false;
        report(text);
    }
    /// A message shown once while the rows stay unchanged.
    void report(const std::string& text)
    {
        reported = true;
        if (!show_) return;
        auto& shown = top_.shown_messages_;
        if (std::find(shown.begin(), shown.end(), text) != shown.end()) return;
        shown.push_back(text);
        framework::message_box(text);
    }

    /// Every row of the stack has what its optics need; false (with a message per row) otherwise.
    void check_rows(Tlayer_controller& stack)
    {
        for (std::size_t k = 0; k < stack.row_count(); ++k)
            if (!stack.row(k)->is_complete())
                fail("Error: Layer " + std::to_string(k + 1) + " of layer stack " + stack.caption() +
                     " has no dielectric function!");
    }

    void append(simple_layer* layer)
    {
        if (full_) return;
        if (out_.size() >= max_prepared_layers) {
            full_ = true;
            fail("Error: Layer stack " + top_.caption() + " has too many layers!");
            return;
        }
        out_.push_back({layer, nullptr});
    }

    /// The exit medium: the last row, which must be a homogeneous layer.
    bool append_exit_medium(Tlayer_controller& stack)
    {
        auto* exit = dynamic_cast<simple_layer*>(stack.row(stack.row_count() - 1));
        if (!exit) {
            fail("Error: The last layer of layer stack " + stack.caption() + " is no halfspace!");
            return false;
        }
        append(exit);
        return true;
    }

    /// Rows `from` down to 0 of the stack, bottom to top.
    void walk(Tlayer_controller& stack, std::size_t from)
    {
        bool inside = false;
        std::int32_t counter = 0;
        std::size_t restart = 0;
        std::size_t period_start = 0; // list size when the current pass of the period began
        for (std::size_t i = from + 1; i-- > 0 && !full_;) {
            generic_layer* row = stack.row(i);
            switch (row->class_code()) {
            case layer_type::simple:
            case layer_type::thin_film:
            case layer_type::thick_layer:
                append(static_cast<simple_layer*>(row));
                break;
            case layer_type::halfspace:
                if (inside) report("Halfspace occured within superlattice!");
                append(static_cast<simple_layer*>(row));
                break;
            case layer_type::end_superlattice:
                if (inside) {
                    report("End superlattice occured in illegal position!");
                } else if (i > 0) {
                    inside = true;
                    counter = 0;
                    restart = i - 1;
                    period_start = out_.size();
                }
                break;
            case layer_type::begin_superlattice:
                if (!inside) {
                    report("Begin superlattice occured in illegal position!");
                    break;
                }
                ++counter;
                // A count below 1 walks as 1; a period that added no entry needs no repeat.
                if (counter >=
                        std::max<std::int32_t>(1, static_cast<begin_superlattice*>(row)->repeat_count) ||
                    out_.size() == period_start) {
                    inside = false;
                } else {
                    period_start = out_.size();
                    i = restart + 1;
                }
                break;
            case layer_type::var_thick:
            case layer_type::thickness_averaging:
                append(static_cast<simple_layer*>(row));
                ++var_thick;
                break;
            case layer_type::roughness:
                if (!out_.empty()) out_.back().roughness = static_cast<roughness_layer*>(row);
                break;
            case layer_type::concentration_gradient:
                append_gradient(stack, i, *static_cast<concentration_gradient*>(row));
                break;
            case layer_type::sub_layer_stack:
                append_included(*static_cast<sub_layer_stack*>(row));
                break;
            default:
                break;
            }
        }
    }

  private:
    void append_gradient(Tlayer_controller& stack, std::size_t index, concentration_gradient& gradient)
    {
        if (gradient.sublayer_count > max_sublayer_count) {
            fail("Error: Layer " + std::to_string(index + 1) + " of layer stack " + stack.caption() +
                 " has too many sublayers!");
            return;
        }
        gradient.make_sublayers();
        for (std::size_t k = gradient.sublayers.size(); k-- > 0;)
            append(gradient.sublayers[k].get());
    }

    /// The inner layers of an included stack, in front orientation, its own links kept; its two
    /// halfspaces are left out.
    void append_included(sub_layer_stack& include)
    {
        Tlayer_controller* inner = include.stack;
        if (!inner) return;
        if (inner->preparing_) {
            fail("Error: Layer stack " + inner->caption() + " includes itself!");
            return;
        }
        if (inner->anisotropic_included() > 0) {
            fail("Error: The included layer stack " + inner->caption() + " holds an anisotropic layer!");
            return;
        }
        if (inner->row_count() < 2) {
            fail("Error: Layer stack " + inner->caption() + " has fewer than two layers!");
            return;
        }
        check_rows(*inner);
        flag_guard walking(inner->preparing_);
        const std::size_t before = out_.size();
        if (!append_exit_medium(*inner)) return;
        walk(*inner, inner->row_count() - 2);
        if (out_.size() > before) out_.erase(out_.begin() + static_cast<std::ptrdiff_t>(before));
        if (out_.size() > before) out_.pop_back();
    }

    Tlayer_controller& top_;
    prepared_layer_list& out_;
    bool show_;
    bool full_ = false;
};

bool Tlayer_controller::prepare_layer_list(std::uint8_t show_messages)
{
    prepared_list.clear();
    var_thick_count = 0;
    calc_mode = calc_modes::isotropic;
    preparation_walk walk(*this, show_messages != 0);
    flag_guard walking(preparing_);
    if (row_count() < 2) {
        walk.fail("Error: Layer stack " + caption() + " has fewer than two layers!");
        return false;
    }
    walk.check_rows(*this);
    if (walk.append_exit_medium(*this)) {
        if (anisotropic_included() > 0) {
            calc_mode = calc_modes::anisotropic;
            // The anisotropic optics take the rows as they stand: a gradient's sublayers and an
            // included stack's rows do not exist there.
            for (std::size_t k = 0; k < row_count(); ++k) {
                const std::int32_t code = row(k)->class_code();
                if (code == layer_type::concentration_gradient || code == layer_type::sub_layer_stack)
                    walk.fail("Error: Concentration gradients and included layer stacks cannot be combined with "
                              "anisotropic layers!");
            }
            if (!walk.reported) rows_changed();
            return walk.ok;
        }
        walk.walk(*this, row_count() - 2);
    }
    if (back_side) flip_simple_layer_stack();
    var_thick_count = walk.var_thick;
    if (var_thick_count > 1) walk.fail("Error: More than one layer with variable thickness defined!");
    // A thickness distribution needs a thickness: the incidence and exit media have none.
    for (const std::size_t k : {std::size_t(0), row_count() - 1}) {
        const std::int32_t code = row(k)->class_code();
        if (code == layer_type::var_thick || code == layer_type::thickness_averaging)
            walk.fail("Error: A layer with variable thickness cannot be the incidence or exit medium!");
    }
    if (walk.ok && prepared_list.size() < 2)
        walk.fail("Error: Layer stack " + caption() + " has fewer than two layers!");
    if (!walk.reported) rows_changed();
    return walk.ok;
}

void Tlayer_controller::flip_simple_layer_stack()
{
    flip_list.assign(prepared_list.rbegin(), prepared_list.rend());
    prepared_list.assign(flip_list.begin(), flip_list.end());
    for (std::size_t k = 0; k + 1 < prepared_list.size(); ++k)
        prepared_list[k].roughness = prepared_list[k + 1].roughness;
}

void Tlayer_controller::prepare_wavenumber(float x)
{
    // An included stack that includes this one again must not bring it to x without end.
    if (preparing_wavenumber_) return;
    flag_guard busy(preparing_wavenumber_);
    for (auto& item : items)
        static_cast<generic_layer&>(*item).prepare_wavenumber(x);
}

} // namespace layers
