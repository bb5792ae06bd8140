#pragma once
// The look of a notice across the top of the screen, under the HUD: a coloured strip with one
// centred line of text, on its own interface layer, taking no taps.
#include "engine/core/Math.h"

class Node;
class Text;

struct NoticeStripStyle
{
    int order = 0;
    float top = 190;
    float height = 150;
    int fontSize = 30;
    Color backdrop;
};

class NoticeStrip
{
public:
    // Builds the strip under `root` (which gets the layer); answers its text.
    static Text* Build(Node* root, const NoticeStripStyle& style);
};
