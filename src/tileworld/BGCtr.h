#pragma once
// Holds the background decorations of the play view and of the map view; they stay as the
// scene places them.
#include "shell/base/SceneSingleton.h"

class Node;

class BGCtr : public SceneSingleton<BGCtr>
{
public:
    Node* playDecorate = nullptr;
    Node* mapDecorate = nullptr;

    void ShowPlayDecorate() {}
    void ShowMapDecorate() {}

    void RemapReferences(const CloneMap& map) override;
};
