// The interface has no code of its own; this unit keeps the library buildable and checks that
// the header stands alone.
#include "engine/platform/Platform.h"
