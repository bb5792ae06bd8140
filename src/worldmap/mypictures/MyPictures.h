#pragma once
// The game's side of the player's own pictures: a picture file checked against the game's palette,
// added to the "My pictures" pack as a fresh level, or a level of that pack removed, with the
// player's stored progress under that level's name following it.
#include "level/import/OwnPicture.h"

#include <optional>
#include <string>

class MyPictures
{
public:
    // The palette of the resources, read once; none with `error` when it does not read.
    static const PaletteQuantizer* Palette(std::string& error);
    // The level a picture file gives, or none with a one-line `error` naming the file.
    static std::optional<OwnPicture> Check(const std::string& path, std::string& error);
    // The new level's name, or none with `error`; progress stored under that name before (a
    // removed picture's) is dropped, so the new picture starts unpainted.
    static std::optional<std::string> Add(OwnPicture picture, std::string& error);
    static bool Remove(const std::string& levelName, std::string& error);
    // Whether the player can drop a picture file on the game: on a desktop window, not on a phone
    // (the interface says where the pictures will show) or in a browser page (it asks with a
    // file chooser, though a file dropped on its canvas is taken too).
    static bool TakesDroppedFiles();
    // Whether a tap asks for a picture with the platform's file chooser (a browser page's); the
    // picture chosen arrives as a dropped one does.
    static bool PicksFiles();
    // Opens the chooser; call it while handling the tap. False when none opened.
    static bool PickFile();

private:
    static void ForgetProgress(const std::string& levelName);
};
