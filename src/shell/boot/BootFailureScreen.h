#pragma once
// The screen shown when the game cannot start: drawn above everything, including the loading
// cover, and made only of the engine's plain shapes and system font, so that it needs nothing from
// the resource folder that failed. It says what is wrong and what to do in the player's language,
// names the damaged resource, and offers a button that ends the game.
#include <string>

class Node;
struct BootFailureText;

class BootFailureScreen
{
public:
    static constexpr int kDrawOrder = 32500;

    // Builds the screen under `host`, which owns it; its button is named "BootFailureQuit".
    static Node* Show(Node* host, const BootFailureText& text, const std::string& resource,
                      const std::string& detail);
};
