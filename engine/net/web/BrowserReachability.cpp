#include "engine/net/Reachability.h"

#include <emscripten.h>

// A page sees no network interfaces, only whether the browser believes it is online.
NetworkReachability Reachability::Current()
{
    const int online = EM_ASM_INT({ return navigator.onLine ? 1 : 0; });
    return online ? NetworkReachability::LocalArea : NetworkReachability::NotReachable;
}
