// Short forms for the member groups: an entry by kind with its types, and its marks.
#pragma once
#include <string>
#include <utility>

#include "application/automation/automation_member.h"
#include "framework/spectrum/range_dialog.h"

namespace application::detail {

inline constexpr automation_type I = automation_type::int32;
inline constexpr automation_type F = automation_type::float32;
inline constexpr automation_type S = automation_type::text;

/// The result of a put or a method.
inline automation_value nothing()
{
    return {};
}

using member_call = std::function<automation_value(Tzentoole&, automation_args)>;
using member_list = std::vector<automation_member>;

struct member_builder
{
    automation_member m;
    member_builder& guarded(std::function<std::int32_t(Tzentoole&)> count)
    {
        m.count = std::move(count);
        return *this;
    }
    member_builder& model()
    {
        m.model = true;
        return *this;
    }
    member_builder& lock()
    {
        m.lock = true;
        return *this;
    }
    operator automation_member() const { return m; }
};

inline member_builder get(std::string name, std::vector<automation_type> args, automation_type result,
                          member_call call)
{
    return {{std::move(name), member_kind::get, std::move(args), result, {}, false, false, std::move(call)}};
}
/// `args` ends with the value's type.
inline member_builder put(std::string name, std::vector<automation_type> args, member_call call)
{
    return {{std::move(name),
             member_kind::put,
             std::move(args),
             std::nullopt,
             {},
             false,
             false,
             std::move(call)}};
}
inline member_builder method(std::string name, std::vector<automation_type> args, member_call call)
{
    return {{std::move(name),
             member_kind::method,
             std::move(args),
             std::nullopt,
             {},
             false,
             false,
             std::move(call)}};
}
/// A put that is accepted and changes nothing.
inline member_builder no_effect(std::string name, std::vector<automation_type> args)
{
    return put(std::move(name), std::move(args),
               [](Tzentoole&, automation_args) { return automation_value{}; });
}

/// The invalid-argument error unless `n` lies between `low` and the largest point count of the range
/// dialogs: one call must not ask for more memory or time than a spectrum may take.
inline void check_point_count(std::int32_t n, std::int32_t low = framework::min_range_points)
{
    if (n < low || n > framework::max_range_points)
        throw automation_error(automation_failure::invalid_args,
                               "Number of points must lie between " + std::to_string(low) + " and " +
                                   std::to_string(framework::max_range_points));
}

// The groups, each in its own file.
void add_window_members(member_list& list);
void add_fitting_members(member_list& list);
void add_batch_members(member_list& list);
void add_material_members(member_list& list);
void add_layer_members(member_list& list);
void add_spectrum_members(member_list& list);

} // namespace application::detail
