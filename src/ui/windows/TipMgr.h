#pragma once
// Opens the common tip window with one of its panels; the caller hears the player's answer
// (true: accepted, for an advert offer: watched to the end).
#include "ui/windows/CommonTipType.h"
#include "ui/windows/PopInfo.h"

#include <functional>

class TipMgr
{
public:
    using Answer = std::function<void(bool)>;

    static void ShowTip(CommonTipType type, Answer callBack);
    // The same with the number the tip shows.
    static void ShowTip(CommonTipType type, const PopInfo& info, Answer callBack);
    // What a rewarded button shows when no advert is ready: the no-video tip, whose closing is
    // counted.
    static void ShowNoVideo();
    static void Hide();
};
