#pragma once
// One panel of the common tip window. Panels that show a number write it as "x" and the number.
#include "engine/core/Component.h"
#include "ui/windows/PopInfo.h"

class Text;

class TipItem : public ComponentOf<TipItem>
{
public:
    // May be absent: the panel then shows no number.
    Text* contentNum = nullptr;
    bool NeedUpdateInfo = false;

    void OnUpdateInfo(const PopInfo& info);

    void RemapReferences(const CloneMap& map) override;
    bool WantsUpdate() const override { return false; }
};
