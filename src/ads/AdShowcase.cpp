/*
 * Gathers pictures of finished levels in memory and mirrors them as PNG files in one folder.
 * Install loads that folder and the shipped pictures and subscribes to level completion; a
 * finished level then starts a timer whose callback captures the camera, lists the picture and
 * hands its pixels to a worker thread for writing. Pictures builds a fresh list from both stocks
 * on request. A worker holds its own copy of path and pixels and shares only the locked count of
 * pending writes.
 */
#include "ads/AdShowcase.h"

#include "engine/core/Log.h"
#include "engine/image/Png.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/services/SceneCapture.h"
#include "engine/timer/CallbackTimer.h"
#include "shell/base/GameResponse.h"
#include "shell/base/GameState.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace
{
// Pictures being written by their worker threads.
struct Writes
{
    // Guards `pending`; `done` is notified after each write has been counted down.
    std::mutex lock;
    std::condition_variable done;
    int pending = 0;
};

Writes& PendingWrites()
{
    static Writes writes;
    return writes;
}

// The text before the first "-" of a level name.
std::string BigLevelOf(const std::string& levelName)
{
    // "12-3" gives "12"; a name without "-" comes back whole, because find then returns npos.
    return levelName.substr(0, levelName.find('-'));
}

std::shared_ptr<const Sprite> SpriteOf(Image pixels, const std::string& name)
{
    // The size is read first, since the next line moves the pixels away.
    int w = pixels.Width(), h = pixels.Height();
    auto page = std::make_shared<Texture>(std::move(pixels), name);
    return std::make_shared<Sprite>(page, PixelRect{0, 0, w, h}, Vec2{0.5f, 0.5f}, static_cast<float>(h),
                                    name);
}
} // namespace

bool AdShowcase::IsSafeName(const std::string& levelName)
{
    // With no dot or slash allowed, a name such as "../x" fails, so the file built from a name
    // stays inside the folder.
    return !levelName.empty() && levelName.size() <= 64 &&
           std::all_of(levelName.begin(), levelName.end(),
                       [](char c)
                       {
                           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                                  (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
                       });
}

void AdShowcase::Install(const std::filesystem::path& folder)
{
    folder_ = folder;
    // Removing first keeps a repeated Install from subscribing twice and photographing each level
    // twice.
    GameResponse::OnLevelFinished.Remove(&AdShowcase::OnLevelFinished);
    GameResponse::OnLevelFinished.Add(&AdShowcase::OnLevelFinished);
    LoadKept();
    LoadShipped();
}

void AdShowcase::LoadKept()
{
    std::error_code ec;
    if (folder_.empty() || !std::filesystem::is_directory(folder_, ec))
        return;
    std::vector<std::filesystem::directory_entry> files;
    // A leftover "1-2.png.tmp" has the extension ".tmp" and is passed over here.
    for (const auto& file : std::filesystem::directory_iterator(folder_, ec))
        if (file.path().extension() == ".png" && IsSafeName(file.path().stem().string()))
            files.push_back(file);
    // Oldest first, as they were kept.
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.last_write_time() < b.last_write_time(); });
    for (const auto& file : files)
    {
        try
        {
            std::string level = file.path().stem().string();
            // Loading goes through the same limit as new pictures: with 14 readable files and an
            // empty list, the two oldest leave the list and are deleted from the folder.
            AddFinishedPicture(level, SpriteOf(ReadPngFile(file.path().string()), level));
        }
        catch (const std::exception& e)
        {
            // A damaged picture is only an advert: drop it and go on.
            Log::Warning("showcase picture {0} skipped: {1}", file.path().string(), e.what());
        }
    }
}

void AdShowcase::LoadShipped()
{
    // Shipped pictures are appended without a name check, so a second load would double them
    // without this.
    shipped_.clear();
    for (const std::string& name : Resources::List(kShippedFolder))
    {
        std::optional<std::vector<uint8_t>> bytes = Resources::LoadBytes(name + ".png");
        try
        {
            if (bytes)
                AddShippedPicture(SpriteOf(DecodePng(*bytes), name));
        }
        catch (const std::exception& e)
        {
            Log::Warning("showcase picture {0} skipped: {1}", name, e.what());
        }
    }
    if (shipped_.empty())
        Log::Warning("no showcase pictures in the resource folder {0}", kShippedFolder);
}

void AdShowcase::AddShippedPicture(std::shared_ptr<const Sprite> picture)
{
    if (picture)
        shipped_.push_back(std::move(picture));
}

void AdShowcase::OnLevelFinished(const std::string& levelName, const std::string&)
{
    // The name is captured by copy, because the reference may be gone when the timer fires.
    CallbackTimer::Register(
        kCaptureDelay,
        [levelName]
        {
            // The player may have left the level in the meantime.
            Camera* camera = Camera::main();
            if (!camera || !(GameState::IsGame() || GameState::IsTutorial()))
                return;
            auto picture = SceneCapture::Capture(*camera, kPictureSize, kPictureSize, levelName);
            AddFinishedPicture(levelName, picture);
            // A failed capture gives null: AddFinishedPicture ignores it, and nothing is written.
            if (picture)
                Keep(levelName, *picture);
        },
        {}, false, true);
}

void AdShowcase::Keep(const std::string& levelName, const Sprite& picture)
{
    // Without a folder or a usable file name the picture stays in the list for this run but gets
    // no file.
    if (folder_.empty() || !IsSafeName(levelName))
        return;
    std::filesystem::path file = folder_ / (levelName + ".png");
    Image pixels = picture.GetTexture()->Pixels();
    {
        // Counted before the thread starts, so a WaitForKeptPictures called right afterwards
        // already sees this write.
        std::lock_guard guard(PendingWrites().lock);
        ++PendingWrites().pending;
    }
    // Encoding takes a moment; the finishing celebration should not stutter for it. A picture
    // that cannot be written is simply shown for this run only.
    auto write = [file, pixels = std::move(pixels)]
    {
        try
        {
            std::error_code ec;
            std::filesystem::create_directories(file.parent_path(), ec);
            // The picture is written under a temporary name and then renamed, so a write cut short
            // leaves no partial file under the final name.
            std::filesystem::path temp = file;
            temp += ".tmp";
            WritePngFile(pixels, temp.string());
            std::filesystem::rename(temp, file, ec);
        }
        catch (const std::exception&)
        {
        }
        Writes& writes = PendingWrites();
        {
            // This stands outside the try block, so a failed write is counted down too and cannot
            // hold up the wait.
            std::lock_guard guard(writes.lock);
            --writes.pending;
        }
        writes.done.notify_all();
    };
    try
    {
        // The thread receives a copy of `write`, which leaves the original whole for the fallback
        // below.
        std::thread(write).detach();
    }
    catch (const std::system_error&)
    {
        // No thread to spare (a browser page has none): the picture is written at once.
        write();
    }
}

bool AdShowcase::WaitForKeptPictures(double seconds)
{
    Writes& writes = PendingWrites();
    std::unique_lock guard(writes.lock);
    // The condition is tested before waiting, so with nothing pending this returns true at once;
    // false means the time ran out first.
    return writes.done.wait_for(guard, std::chrono::duration<double>(seconds),
                                [&] { return writes.pending == 0; });
}

void AdShowcase::Drop(const Entry& entry)
{
    if (folder_.empty() || !IsSafeName(entry.levelName))
        return;
    std::error_code ec;
    std::filesystem::remove(folder_ / (entry.levelName + ".png"), ec);
}

void AdShowcase::AddFinishedPicture(const std::string& levelName, std::shared_ptr<const Sprite> picture)
{
    if (!picture)
        return;
    // A repeated level moves to the newest place. Its file is not dropped, since Keep writes the
    // new picture over the same name.
    std::erase_if(entries_, [&](const Entry& e) { return e.levelName == levelName; });
    entries_.push_back({levelName, std::move(picture)});
    while (entries_.size() > kMaxPictures)
    {
        Drop(entries_.front());
        entries_.erase(entries_.begin());
    }
}

ShowcaseAdvertService::Pictures AdShowcase::Pictures()
{
    ShowcaseAdvertService::Pictures playing, finished;
    // If the list holds a picture of a finished pack and then one of an unfinished pack, the
    // second is returned first; within each group the list order stays.
    for (const Entry& e : entries_)
        (GameResponse::CheckBigLvFinished(BigLevelOf(e.levelName)) ? finished : playing).push_back(e.picture);
    playing.insert(playing.end(), finished.begin(), finished.end());
    playing.insert(playing.end(), shipped_.begin(), shipped_.end());
    return playing;
}

void AdShowcase::Clear()
{
    // Only memory is emptied: the PNG files remain for the next Install, and with no folder set
    // Keep and Drop do nothing.
    entries_.clear();
    shipped_.clear();
    folder_.clear();
    GameResponse::OnLevelFinished.Remove(&AdShowcase::OnLevelFinished);
}
