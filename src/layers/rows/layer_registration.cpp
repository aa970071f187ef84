// The row classes of a layer stack. A class adds itself with one line here.
#include "layers/rows/anisotropic_layer.h"
#include "layers/rows/begin_superlattice.h"
#include "layers/rows/concentration_gradient.h"
#include "layers/rows/end_superlattice.h"
#include "layers/rows/halfspace.h"
#include "layers/rows/layer_factory.h"
#include "layers/rows/roughness_layer.h"
#include "layers/rows/sub_layer_stack.h"
#include "layers/rows/thick_layer.h"
#include "layers/rows/thickness_averaging.h"
#include "layers/rows/thin_film.h"

namespace layers {

// The table is a function-local static, so it is filled once, on the first call, and
// initialisation is thread-safe. The lambda registers into its own local factory; calling
// layer_factory from within the registration would re-enter the unfinished initialisation.
framework::list_item_factory& layer_factory()
{
    static framework::list_item_factory factory = [] {
        framework::list_item_factory f;
        register_layer_classes(f);
        return f;
    }();
    return factory;
}

void register_layer_classes(framework::list_item_factory& factory)
{
    // These texts are the keys by which records find their class, so changing one would stop
    // existing records from matching.
    add_layer_class<generic_layer>(factory, "Generic layer");
    add_layer_class<simple_layer>(factory, "Simple layer");
    add_layer_class<halfspace>(factory, "Halfspace");
    add_layer_class<begin_superlattice>(factory, "Begin superlattice");
    add_layer_class<end_superlattice>(factory, "End superlattice");
    add_layer_class<var_thick_layer>(factory, "Variable thickness");
    add_layer_class<roughness_layer>(factory, "Rough interface");
    // This row and the next create a window in their constructor and need the stack as its owner.
    // The plain helper would compile too, but would leave that owner null.
    add_windowed_layer_class<concentration_gradient>(factory, "Concentration gradient");
    add_windowed_layer_class<anisotropic_layer>(factory, "Anisotropic layer");
    add_layer_class<thin_film>(factory, "Thin film");
    add_layer_class<thick_layer>(factory, "Thick layer");
    add_layer_class<thickness_averaging>(factory, "Thickness averaging");
    add_layer_class<sub_layer_stack>(factory, "Include layer stack");
}

} // namespace layers
