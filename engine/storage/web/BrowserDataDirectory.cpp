#include "engine/storage/DataDirectory.h"

#include <emscripten.h>

// browser-storage.js mounts this folder on IndexedDB and reads it in before the game starts.
std::filesystem::path DefaultDataDirectory()
{
    return "/data";
}

void PersistDataDirectory()
{
    EM_ASM({
        if (Module.isopaintPersist)
            Module.isopaintPersist();
    });
}
