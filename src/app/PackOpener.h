#pragma once
// Opens one pack on the world map once the boot has reached the map interface, as a tap on its
// card does: for `--pack ID`.
#include "engine/core/Component.h"

class PackOpener : public ComponentOf<PackOpener>
{
public:
    // Puts an opener for `packId` on its own node of the current scene.
    static PackOpener* Create(int packId);

    int packId = 0;

    void Update() override;

private:
    bool done_ = false;
};
