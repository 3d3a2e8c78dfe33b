// Compiled with the core's include paths only, by Layers.TheCoreCannotIncludeQt, which passes
// when the Qt header below cannot be found.
#include "quorvex/form_state.h"

#include <QString>
