#pragma once
// Animals, people, boats and small props, shared by every pack.
#include "tools/artgen/Painter.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/SpriteArt.h"

#include <vector>

class LifeArt
{
public:
    static std::vector<SpriteArt> Build(const Palette& palette);

    // A standing figure, so that pack art dresses its people like the shared ones.
    struct Person
    {
        Rgba8 shirt, pants, hair, skin;
        bool hat = false;
        Rgba8 hatColor{};
        int height = 0; // extra pixels of body, 0 for a child
    };
    // Draws the figure with its feet on (x, y).
    static void DrawPerson(Painter& p, int x, int y, const Person& who);
};
