/*
 * Ties the spectrometer type names to functions that construct the matching classes, and keeps the
 * filled factory as one shared instance.
 */
#include "acquisition/spectrometers/register_spectrometers.h"

#include "acquisition/list/spectrometer_list.h"
#include "acquisition/spectrometers/file_import_spectrometer.h"
#include "acquisition/spectrometers/miniscan_spectrometer.h"
#include "acquisition/spectrometers/ocean_spectrometer.h"
#include "acquisition/spectrometers/qva_spectrometer.h"

namespace acquisition {

namespace {

template <class S> void add(framework::list_item_factory& factory, const char* type_name)
{
    factory.add(type_name, [](framework::Tgeneric_list& owner) -> std::unique_ptr<framework::list_object> {
        // The factory passes the generic list while the constructors want a Tspectrometer_list;
        // the pointer cast bridges the two and yields null, not an exception, for another kind of
        // list.
        return std::make_unique<S>(dynamic_cast<Tspectrometer_list*>(&owner));
    });
}

} // namespace

void register_spectrometers(framework::list_item_factory& factory)
{
    add<generic_spectrometer>(factory, dummy_spectrometer_type);
    add<file_import_spectrometer>(factory, file_import_type);
    add<qva_spectrometer>(factory, qva_reflectance_type);
    add<qva_spectrometer_t>(factory, qva_transmittance_type);
    add<miniscan_spectrometer>(factory, miniscan_type);
    add<miniscan_spectrometer_c1>(factory, miniscan_c1_type);
    add<ocean_spectrometer>(factory, ocean_reflectance_type);
    add<ocean_spectrometer_t>(factory, ocean_transmittance_type);
}

const framework::list_item_factory& spectrometer_factory()
{
    // A local static is initialised once, even if the first calls come from several threads, so
    // callers share one object and may keep the reference.
    static const framework::list_item_factory factory = [] {
        framework::list_item_factory f;
        register_spectrometers(f);
        return f;
    }();
    return factory;
}

} // namespace acquisition
