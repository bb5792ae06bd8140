#pragma once
// Pictures the player hands the game: files dropped on the window, and the one of
// --import-image. Each opens the import pop-up (preview, colour count, Add / Cancel) once the
// pack list or a pack's map is on screen; a headless --import-image is added at once and ends
// the run, its result on standard output. A picture of the player's own held on its pack's map
// asks to be removed.
#include "engine/core/Component.h"

#include <deque>
#include <functional>
#include <string>

struct SmallMapData;

class PictureImports : public ComponentOf<PictureImports>
{
public:
    // On its own node of the current scene; `commandLine` is --import-image's file or empty, added
    // without the pop-up when `addAtOnce`.
    static PictureImports* Create(std::string commandLine, bool addAtOnce);

    void Update() override;
    // The headless import failed (its reason was printed).
    bool Failed() const { return failed_; }

private:
    void AddAtOnce(const std::string& path);
    static bool CanShowPopup();
    static void OnAdded(const std::string& levelName);
    // A picture of the player's own held on its pack's map: the pop-up asks to remove it.
    static bool OnHold(const SmallMapData& level);
    static void OnRemoved();

    std::deque<std::string> pending_;
    // The headless --import-image file, added without asking.
    std::string addAtOnce_;
    bool holdAnswered_ = false;
    bool failed_ = false;
};
