// The family table of the integral quantities: type names and aliases mapped to the classes.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "quantities/base/integral_quantity.h"

namespace quantities {

class quantity_factory
{
  public:
    using creator = std::function<std::unique_ptr<integral_quantity>()>;

    /// Adds a class under its canonical type name and any aliases (exact, case-sensitive keys).
    void add(std::string type_name, creator make, std::vector<std::string> aliases = {});
    /// A new quantity of that key with its defaults; nullptr for an unknown key. The quantity carries its
    /// canonical type name whatever key made it.
    std::unique_ptr<integral_quantity> create(std::string_view key) const;
    /// The canonical type names in the order they were added.
    std::vector<std::string> type_names() const;

    template <class Quantity> static creator of()
    {
        return [] { return std::make_unique<Quantity>(); };
    }

  private:
    struct entry {
        std::string key;
        std::size_t maker; ///< index into makers_
    };
    std::vector<entry> keys_;
    std::vector<creator> makers_;
    std::vector<std::string> names_;
};

/// Adds every quantity class with its type name and aliases; one line per class.
void register_integral_quantities(quantity_factory& factory);

/// The table, filled by register_integral_quantities on first use.
const quantity_factory& integral_quantity_factory();

} // namespace quantities
