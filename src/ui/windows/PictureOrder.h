#pragma once
// Where a picture stands in its pack: its title on the end screen and the picture that the
// "next picture" button opens.
#include <string>

class PictureOrder
{
public:
    // The text key of the title, "{0}" the pack's name and "{1}" the picture's place in its pack.
    static constexpr const char* kTitleKey = "gameplay_picture_title";
    // Frames the way to the next picture waits for its pack's map before it gives up.
    static constexpr int kOpenWaitFrames = 600;

    // The pack's name and the picture's place in it (1 for its first), in the player's language;
    // the pack's name alone when the title's text does not read.
    static std::string Title(const std::string& lvName);
    // The first picture of the pack after `lvName`, counting on from the pack's first after its
    // last, that the player has not finished; empty when there is none.
    static std::string NextPicture(const std::string& lvName);
    // Opens `next` from its pack's map, as a tap on it would, once the way back has brought the
    // map on screen.
    static void OpenOnceOnMap(const std::string& next);
};
