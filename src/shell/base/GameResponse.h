#pragma once
// The event hub: subsystems tell each other what happened without holding references to each
// other. Every event runs its callbacks synchronously, in subscription order.
#include "engine/core/Event.h"
#include "shell/base/GState.h"
#include "shell/base/MapType.h"

#include <functional>
#include <string>

class MapRecord;
class Node;

class GameResponse
{
public:
    static inline Event<> OnRemoteConfigEnd;
    static inline Event<GState> OnJumpScene;
    static inline Event<MapRecord&> OnMapStart;
    static inline Event<MapType, int> OnNumberFinished;
    static inline Event<MapType> OnTileLayerFinshed;
    static inline Event<const std::string&, const std::string&> OnLevelFinished;
    static inline Event<Node*, const std::string&> OnLevelLoadFromBigMap;
    static inline Event<float> OnBeginPaintedProgress;
    static inline Event<float> OnPaintedProgress;
    static inline Event<int> OnLoadMap;
    static inline Event<> OnReplayFinished;
    static inline Event<int, bool> OnClickNextMap;
    static inline Event<int> OnClickNewMap;
    static inline Event<const std::string&> OnHideVideoFlag;
    static inline Event<> OnLoadBigMapInfo;
    static inline Event<> OnExcelDataLoaded;
    static inline Event<> OnPaintBucketChange;
    static inline Event<const std::string&> OnPaintBucketRecoverOpen;
    static inline Event<const std::string&> OnPaintBucketRecoverTimeUpdate;
    static inline Event<> OnPaintBucketRecoverClosed;
    static inline Event<> OnPaintBucketPoor;
    static inline Event<> OnPaintBucketFull;
    static inline Event<> OnPaintBucketNotFull;
    static inline Event<float> UpdateStarTatl;
    static inline Event<> StarAnimation;
    static inline Event<> OnPopAD;
    static inline Event<> InitNotfication;
    static inline Event<> OnPlayBuckEffect;

    // Every level of the pack finished. The player records answer it once they are loaded;
    // before that no pack counts as finished.
    static bool CheckBigLvFinished(const std::string& BigLv);
    static void SetBigLvFinishedQuery(std::function<bool(const std::string&)> query);

    // Empties every list; for tests and the end of a run.
    static void ClearAll();
};
