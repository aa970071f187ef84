// The family table's lookups.
#include "quantities/base/quantity_factory.h"

namespace quantities {

void quantity_factory::add(std::string type_name, creator make, std::vector<std::string> aliases)
{
    // Keys refer to their maker by index, which stays valid when the vector grows and moves its
    // elements.
    const std::size_t maker = makers_.size();
    makers_.push_back(std::move(make));
    names_.push_back(type_name);
    // A key that already exists is redirected to the new maker, so the latest registration wins.
    auto put = [&](std::string key) {
        for (entry& e : keys_)
            if (e.key == key) {
                e.maker = maker;
                return;
            }
        keys_.push_back({std::move(key), maker});
    };
    put(std::move(type_name));
    for (std::string& a : aliases) put(std::move(a));
}

std::unique_ptr<integral_quantity> quantity_factory::create(std::string_view key) const
{
    for (const entry& e : keys_)
        if (e.key == key) return makers_[e.maker]();
    return nullptr;
}

std::vector<std::string> quantity_factory::type_names() const
{
    return names_;
}

const quantity_factory& integral_quantity_factory()
{
    // Filled once, on the first call, and constant afterwards. The registration must not call this
    // function itself, because the static is still being initialized then.
    static const quantity_factory factory = [] {
        quantity_factory f;
        register_integral_quantities(f);
        return f;
    }();
    return factory;
}

} // namespace quantities
