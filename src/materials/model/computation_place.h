// A computation error of a model says where it arose: which material and which of its terms, so that
// a user who sees "division by zero" knows which parameters to look at.
#pragma once
#include <string>
#include <utility>

#include "platform/errors.h"

namespace materials {

/// A fault in one term; its text names the term: term "<name>" (<type>): <fault>, or term (<type>):
/// <fault> for a term without a name.
struct term_computation_error : platform::computation_error
{
    term_computation_error(const std::string& name, const std::string& type, const std::string& fault)
        : platform::computation_error((name.empty() ? "term (" : "term \"" + name + "\" (") + type + "): " + fault)
    {
    }
};

/// A fault in a material; its text names the material first: Material "<caption>", ...
struct material_computation_error : platform::computation_error
{
    using platform::computation_error::computation_error;
};

/// Runs `work` for the term of that name and type; a computation error it raises is raised again
/// as a term_computation_error.
template <class Work> decltype(auto) in_term(const std::string& name, const std::string& type, Work&& work)
{
    try {
        return std::forward<Work>(work)();
    } catch (const platform::computation_error& e) {
        throw term_computation_error(name, type, e.what());
    }
}

/// Runs `work` for the material of that caption; a computation error it raises is raised again as a
/// material_computation_error: Material "<caption>", term "<name>" (<type>): <fault> for a fault
/// of a term, Material "<caption>": <fault> otherwise. One that names a material already passes.
template <class Work> decltype(auto) in_material(const std::string& caption, Work&& work)
{
    try {
        return std::forward<Work>(work)();
    } catch (const material_computation_error&) {
        throw;
    } catch (const term_computation_error& e) {
        throw material_computation_error("Material \"" + caption + "\", " + e.what());
    } catch (const platform::computation_error& e) {
        throw material_computation_error("Material \"" + caption + "\": " + e.what());
    }
}

} // namespace materials
