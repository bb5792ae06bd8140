// The player's store when the disk is full, when it cannot be written, when its file is damaged,
// and when somebody only looks into it.
#include "e2e/Journey.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

namespace fs = std::filesystem;

namespace
{
const char* const kNoSpaceNotice =
    "Progress cannot be saved: the disk is full. Free some space to save again.";
const char* const kRecoveredNotice =
    "Your save file was damaged. Everything that could still be read was recovered.";
const char* const kNotice = "SaveNotice/Strip/Text";

std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::set<std::string> FolderEntries(const fs::path& dir)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

// A player who finished the first picture: 3 stars.
void FinishFirstPicture(Journey& player)
{
    player.Play("--level 40-1 --autoplay");
    ASSERT_TRUE(player.Record("UserMapRecord")["m_MapRecord"]["40-1"].value("isFinish", false));
}

// Garbage over the file's header: SQLite no longer sees a database, its pages still hold the rows.
void DamageHeader(const fs::path& dataDir)
{
    std::fstream file(dataDir / KeyValueStore::kFileName, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(0);
    file << std::string(100, '\x3c');
}

// Runs the game with writes past `kib` KiB failing, as on a nearly full disk. The store's file
// and its journal fit in 48 KiB; its journal index alone needs more than 16.
std::string FileSizeLimit(int kib)
{
    return "prlimit --fsize=" + std::to_string(kib * 1024);
}

struct Report
{
    fs::path path;
    explicit Report(const std::string& name)
        : path(fs::temp_directory_path() /
               ("isopaint-e2e-" + name + "-" + std::to_string(getpid()) + ".json"))
    {
    }
    ~Report() { fs::remove(path); }
};
} // namespace

// A file-size limit reached in the middle of play: the save fails with a logged error, the game
// plays on and says on screen that progress cannot be saved; it never dies of the signal.
TEST(StoreTrouble, AFullDiskDuringPlayIsReportedOnScreen)
{
    Journey player("disk-full");
    Report report("disk-full");
    GameRun run = player.Play("--frames 1500 --level 40-1 --autoplay --autoplay-stay --layout-report 1450:" +
                                  report.path.string(),
                              FileSizeLimit(48));
    EXPECT_NE(run.output.find("saving failed"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("the disk is full or the file-size limit is reached"), std::string::npos);
    EXPECT_EQ(HudText(report.path, kNotice), kNoSpaceNotice);
}

// A disk too full to open the store for writing: the stored progress shows all the same, the
// player is told, and the file stays as it was.
TEST(StoreTrouble, ADiskFullAtStartShowsTheStoredProgress)
{
    Journey player("disk-full-at-start");
    FinishFirstPicture(player);
    const std::string before = player.Text("UserMapRecord");

    Report report("disk-full-at-start");
    // The layout report is written under the same limit, so it is taken over a pack's map: the
    // pack list's report grows with every pack and card.
    GameRun run =
        player.Play("--frames 150 --pack 40 --layout-report 140:" + report.path.string(), FileSizeLimit(16));
    EXPECT_NE(run.output.find("opened read-only with"), std::string::npos) << run.output;
    EXPECT_EQ(HudText(report.path, "StarTotal/Text"), "3");
    EXPECT_EQ(HudText(report.path, kNotice), kNoSpaceNotice);
    EXPECT_EQ(player.Text("UserMapRecord"), before);

    // With space again the next run is an ordinary one.
    player.Play("--frames 120 --layout-report 100:" + report.path.string());
    EXPECT_EQ(HudText(report.path, "StarTotal/Text"), "3");
    EXPECT_EQ(HudText(report.path, kNotice), "");
}

// A data folder the game may read but not write; a real one also for tests run as root, where the
// game then runs as "nobody".
TEST(StoreTrouble, AReadOnlyFolderShowsTheProgressAndSaysTheSessionIsNotSaved)
{
    Journey player("read-only");
    FinishFirstPicture(player);
    const std::string before = player.Text("UserMapRecord");
    const bool root = geteuid() == 0;
    fs::permissions(player.Path(), root ? fs::perms(0755) : fs::perms(0555));
    const std::set<std::string> entries = FolderEntries(player.Path());

    Report report("read-only");
    GameRun run = player.Play("--frames 120 --layout-report 100:" + report.path.string(),
                              root ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "");
    fs::permissions(player.Path(), fs::perms(0755));
    EXPECT_NE(run.output.find("opened read-only with"), std::string::npos) << run.output;
    EXPECT_EQ(HudText(report.path, "StarTotal/Text"), "3");
    EXPECT_EQ(HudText(report.path, kNotice),
              "This session cannot be saved: the save folder is read-only. Your earlier progress is shown.");
    EXPECT_EQ(FolderEntries(player.Path()), entries);
    EXPECT_EQ(player.Text("UserMapRecord"), before);
}

// A damaged file is moved aside with every record its pages still hold, and the player is told.
TEST(StoreTrouble, ADamagedFileCarriesTheProgressOver)
{
    Journey player("damaged-file");
    FinishFirstPicture(player);
    const std::string levels = player.Text("UserMapRecord");
    DamageHeader(player.Path());

    Report report("damaged-file");
    GameRun run = player.Play("--frames 120 --layout-report 100:" + report.path.string());
    EXPECT_NE(run.output.find("readable entries carried over"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(" 0 readable entries carried over"), std::string::npos) << run.output;
    EXPECT_EQ(HudText(report.path, "StarTotal/Text"), "3");
    EXPECT_EQ(HudText(report.path, kNotice), kRecoveredNotice);
    EXPECT_TRUE(fs::exists(player.Path() / "prefs.db.corrupt-1"));
    EXPECT_EQ(player.Text("UserMapRecord"), levels);
}

// Looking into a data folder changes nothing in it, whatever it holds, and says what it found.
TEST(StoreTrouble, PrintingTheRecordsChangesNothing)
{
    TempDataDir data("print-records");
    GameRun missing = RunGame("--print-records " + data.Arg());
    EXPECT_EQ(missing.exitCode, 0) << missing.output;
    EXPECT_NE(missing.output.find("No store"), std::string::npos) << missing.output;
    EXPECT_FALSE(fs::exists(data.path));

    {
        KeyValueStore store(data.path);
        store.SetText("UserMapRecord", "{\"totalFinishedLvNum\":22}");
        store.SetText("UserMapRecord.corrupt", "{\"broken levels");
        store.SetText("Replay.corrupt", "{\"broken steps");
        store.Save();
    }
    std::set<std::string> before = FolderEntries(data.path);
    GameRun healthy = RunGame("--print-records " + data.Arg());
    EXPECT_EQ(healthy.exitCode, 0) << healthy.output;
    EXPECT_NE(healthy.output.find("UserMapRecord: {\"totalFinishedLvNum\":22}"), std::string::npos)
        << healthy.output;
    EXPECT_NE(healthy.output.find("UserMapRecord.corrupt: {\"broken levels"), std::string::npos);
    EXPECT_NE(healthy.output.find("Replay.corrupt: {\"broken steps"), std::string::npos);
    EXPECT_EQ(FolderEntries(data.path), before);

    DamageHeader(data.path);
    const std::string damaged = ReadBytes(data.path / KeyValueStore::kFileName);
    GameRun broken = RunGame("--print-records " + data.Arg());
    EXPECT_EQ(broken.exitCode, 0) << broken.output;
    EXPECT_NE(broken.output.find("is damaged"), std::string::npos) << broken.output;
    EXPECT_NE(broken.output.find("UserMapRecord: {\"totalFinishedLvNum\":22}"), std::string::npos)
        << broken.output;
    EXPECT_EQ(FolderEntries(data.path), before);
    EXPECT_EQ(ReadBytes(data.path / KeyValueStore::kFileName), damaged);

    // The game itself moves the damaged file aside; a look afterwards names it.
    KeyValueStore{data.path};
    GameRun after = RunGame("--print-records " + data.Arg());
    EXPECT_NE(after.output.find("moved aside earlier: " + (data.path / "prefs.db.corrupt-1").string()),
              std::string::npos)
        << after.output;
}
