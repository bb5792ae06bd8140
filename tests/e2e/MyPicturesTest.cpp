// The player's own pictures as levels: imported from the command line or dropped on the window,
// kept in the data folder, painted like any level; bad files and a damaged pack of them.
#include "e2e/Journey.h"
#include "engine/image/Png.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>

namespace fs = std::filesystem;

namespace
{
// 32 x 32: a blue left third, green above and red below on the rest: three colours.
Image ThreeColours()
{
    Image picture(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            picture.At(x, y) = x < 12 ? Rgba8{44, 108, 190, 255}
                                      : (y < 20 ? Rgba8{108, 176, 64, 255} : Rgba8{200, 60, 50, 255});
    return picture;
}

// Every 4 x 4 block a colour of its own: far more than a level has.
Image ManyColours()
{
    Image picture(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
        {
            const int block = (y / 4) * 8 + x / 4;
            picture.At(x, y) = Rgba8{static_cast<std::uint8_t>(block * 37 % 256),
                                     static_cast<std::uint8_t>(block * 91 % 256),
                                     static_cast<std::uint8_t>(block * 53 % 256), 255};
        }
    return picture;
}

void WriteBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file under the folder with its bytes, to tell that a run changed nothing.
std::map<std::string, std::string> Snapshot(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = ReadBytes(entry.path());
    return files;
}

fs::path PackFile(const Journey& player)
{
    return player.Path() / "MyPictures" / "900.bytes";
}

std::string Import(const fs::path& picture)
{
    return "--import-image " + picture.string();
}

// An input script that drags the pack list to its end, then `more` lines.
fs::path ToTheListEnd(const Journey& player, const std::string& more = {})
{
    const fs::path script = player.Path() / "list-end.txt";
    WriteBytes(script, ReadBytes(fs::path(ISO_SOURCE_DIR) / "tests/ui/screens/scroll_packs.txt") + more);
    return script;
}

// The texts and parts of the pack list's last card, the one after every shipped pack, by the
// name of their node, in the layout of a run that dragged the list to its end.
std::map<std::string, std::string> LastCard(Journey& player, const std::string& more = {})
{
    const fs::path report = player.Path() / "list-end.json";
    player.Play("--frames 130 --input " + ToTheListEnd(player).string() +
                " --layout-report 130:" + report.string() + " " + more);
    std::ifstream in(report);
    const nlohmann::json layout = nlohmann::json::parse(in, nullptr, false);
    std::map<std::string, std::string> parts;
    const std::string card = "/BigLvItem/BigLvItemClick";
    for (const nlohmann::json& widget : layout.is_object() ? layout["widgets"] : nlohmann::json::array())
    {
        const std::string path = widget.value("path", "");
        if (path.ends_with(card))
            parts.clear();
        else if (const size_t at = path.rfind(card + "/"); at != std::string::npos)
            parts[path.substr(at + card.size() + 1)] = widget.value("text", "");
    }
    return parts;
}

// What the pop-up says when the last card, dragged into view, is tapped.
std::string LastCardPopUp(Journey& player, const std::string& more = {})
{
    const fs::path report = player.Path() / "pop-up.json";
    player.Play("--frames 170 --input " +
                ToTheListEnd(player, "110 down 300 1620\n112 up 300 1620\n").string() +
                " --layout-report 170:" + report.string() + " " + more);
    return HudText(report, "Panel_Import/Picture/Detail");
}

// A returning player with `pictures` copies of the three-colour picture added; the picture file.
fs::path WithPictures(Journey& player, int pictures)
{
    fs::create_directories(player.Path());
    PassTheTutorial(player.Path());
    const fs::path picture = player.Path() / "garden.png";
    WritePngFile(ThreeColours(), picture.string());
    for (int i = 0; i < pictures; ++i)
        player.Play(Import(picture));
    return picture;
}

bool LevelFinished(const Journey& player, const std::string& level)
{
    const nlohmann::json record = player.Record("UserMapRecord");
    return record.is_object() && record["m_MapRecord"].contains(level) &&
           record["m_MapRecord"][level].value("isFinish", false);
}
} // namespace

// The picture becomes a level of My pictures that --level opens and the bot paints to the end,
// and a second picture takes the next place.
TEST(MyPictures, AnImportedPictureIsALevelThatIsPaintedToTheEnd)
{
    Journey player("mypictures-import");
    fs::create_directories(player.Path());
    const fs::path picture = player.Path() / "garden.png";
    WritePngFile(ThreeColours(), picture.string());

    GameRun added = player.Play(Import(picture));
    EXPECT_NE(added.output.find("isopaint: added " + picture.string() +
                                " as level 900-1 of My pictures (3 colours)"),
              std::string::npos)
        << added.output;
    ASSERT_TRUE(fs::exists(PackFile(player)));

    GameRun painted = player.Play("--level 900-1 --autoplay");
    EXPECT_NE(painted.output.find("autoplay: 900-1 finished"), std::string::npos) << painted.output;
    EXPECT_TRUE(LevelFinished(player, "900-1"));

    GameRun second = player.Play(Import(picture));
    EXPECT_NE(second.output.find("as level 900-2 of My pictures"), std::string::npos) << second.output;
    EXPECT_TRUE(LevelFinished(player, "900-1")) << "adding a picture keeps the others' progress";
}

// A picture of one's own lies all on the ground layer: the two empty layers after it still fill
// their star slots, so the end screen clears the progress bar as for a shipped picture.
TEST(MyPictures, TheEndOfAnOwnPictureFillsEveryStarSlot)
{
    Journey player("mypictures-stars");
    WithPictures(player, 1);
    const fs::path report = player.Path() / "end.json";
    player.Play("--frames 2400 --level 900-1 --autoplay --autoplay-stay --layout-report 2390:" +
                report.string());
    std::ifstream file(report);
    const nlohmann::json layout = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(layout.is_object());
    std::vector<std::string> bar;
    for (const nlohmann::json& widget : layout["widgets"])
        if (const std::string path = widget.value("path", "");
            path.find("/Slider") != std::string::npos || path.find("/starlist") != std::string::npos)
            bar.push_back(path);
    EXPECT_TRUE(bar.empty()) << bar.front();
    EXPECT_TRUE(LevelFinished(player, "900-1"));
}

// Before its first picture the card of My pictures says how to get one, a drop on a desktop
// window and where the pictures will be on a phone, instead of "0/0" and an empty ring, and so
// does the pop-up a tap on it opens; the first picture brings its stars and ring.
TEST(MyPictures, TheEmptyCardInvitesAPictureInsteadOfCountingNothing)
{
    Journey player("mypictures-card");
    const fs::path picture = WithPictures(player, 0);
    const struct
    {
        const char* flags;
        const char* line;
        const char* popUp;
    } empty[] = {
        {"", "Drop a picture on the window to paint it",
         "Drop a PNG picture on the window to paint it here."},
        {"--mobile", "Your own pictures to paint will show here",
         "Your own pictures to paint will show here"},
    };
    for (const auto& c : empty)
    {
        std::map<std::string, std::string> card = LastCard(player, c.flags);
        EXPECT_EQ(card["NameText"], "My Pictures") << c.flags;
        EXPECT_EQ(card["EmptyHint"], c.line) << c.flags;
        EXPECT_FALSE(card.contains("StarCount")) << c.flags << ": " << card["StarCount"];
        EXPECT_FALSE(card.contains("ProgressCriclebg")) << c.flags;
        EXPECT_FALSE(card.contains("Star")) << c.flags;
        EXPECT_EQ(LastCardPopUp(player, c.flags), c.popUp) << c.flags;
    }

    player.Play(Import(picture));
    std::map<std::string, std::string> card = LastCard(player);
    EXPECT_FALSE(card.contains("EmptyHint")) << card["EmptyHint"];
    EXPECT_EQ(card["StarCount"], "0/1");
    EXPECT_EQ(card["ProgressCriclebg/progressText"], "0%");
}

// --export-replay finds the player's own pictures in --data-dir as the game does: the film of one
// a real decoder reads; an unknown picture or a damaged pack of them gets one line and no file,
// a damaged pack keeps no shipped level from exporting, and the data folder is only read.
TEST(MyPictures, TheCommandLineExportsTheReplayOfAnOwnPicture)
{
    Journey player("mypictures-export");
    fs::create_directories(player.Path());
    const fs::path picture = player.Path() / "garden.png";
    WritePngFile(ThreeColours(), picture.string());
    player.Play(Import(picture));
    const TempDataDir films("mypictures-export-films");
    const fs::path& out = films.path;
    fs::create_directories(out);
    const auto before = Snapshot(player.Path());
    auto exportReplay = [&](const std::string& level, const fs::path& gif)
    {
        return RunGame("--export-replay " + level + " " + gif.string() + " --data-dir " +
                       player.Path().string());
    };

    GameRun written = exportReplay("900-1", out / "900-1.gif");
    ASSERT_EQ(written.exitCode, 0) << written.output;
    EXPECT_EQ(Snapshot(player.Path()), before);
    const std::string decoded = CommandOutput(
        "/usr/bin/python3 " + std::string(ISO_SOURCE_DIR) + "/tests/e2e/scripts/gif_frames.py " +
        (out / "900-1.gif").string() + " " + (out / "last.png").string() + " 2>&1");
    EXPECT_EQ(decoded.rfind("frames ", 0), 0u) << decoded;
    EXPECT_FALSE(ReadPngFile((out / "last.png").string()).Empty()) << decoded;

    const struct
    {
        const char* level;
        std::function<void()> spoil;
        std::string reason;
    } refused[] = {
        {"900-2", [] {}, "no level named '900-2'"},
        {"900-1", [&] { WriteBytes(PackFile(player), std::string(300, '\x7f')); },
         "the pack file " + PackFile(player).string() + " of My pictures is damaged"},
    };
    for (const auto& c : refused)
    {
        c.spoil();
        GameRun run = exportReplay(c.level, out / "refused.gif");
        EXPECT_EQ(run.exitCode, 1) << c.level << "\n" << run.output;
        EXPECT_EQ(CountLines(run.output, "\n"), 1u) << run.output;
        EXPECT_EQ(run.output.rfind("isopaint: --export-replay: ", 0), 0u) << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(out / "refused.gif")) << c.level;
    }
    EXPECT_EQ(exportReplay("1-1", out / "1-1.gif").exitCode, 0) << "the damaged pack holds only the pictures";
    EXPECT_EQ(ReadBytes(PackFile(player)), std::string(300, '\x7f'));
    auto after = Snapshot(player.Path());
    EXPECT_EQ(after.erase("MyPictures/900.bytes"), 1u);
    auto unspoilt = before;
    unspoilt.erase("MyPictures/900.bytes");
    EXPECT_EQ(after, unspoilt) << "nothing is written in the data folder";
}

// A file that cannot be a level ends the run at once with one line naming it and saying why, and
// leaves the data folder exactly as it was.
TEST(MyPictures, BadPicturesExitWithAOneLineReasonAndChangeNothing)
{
    Journey player("mypictures-bad");
    fs::create_directories(player.Path());
    const fs::path good = player.Path() / "good.png";
    WritePngFile(ThreeColours(), good.string());
    player.Play(Import(good));
    const std::string png = ReadBytes(good);

    struct Case
    {
        const char* name;
        std::function<void(const fs::path&)> write;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"notes.png", [](const fs::path& f) { WriteBytes(f, "a shopping list, not a picture\n"); },
         "not a picture that can be read"},
        {"cut.png", [&png](const fs::path& f) { WriteBytes(f, png.substr(0, png.size() / 2)); },
         "not a picture that can be read"},
        {"tiny.png", [](const fs::path& f) { WritePngFile(Image(5, 12), f.string()); }, "too small"},
        {"busy.png", [](const fs::path& f) { WritePngFile(ManyColours(), f.string()); }, "too many colours"},
        {"missing.png", [](const fs::path&) {}, "no such picture file"},
    };
    for (const Case& c : cases)
    {
        const fs::path file = player.Path() / "in" / c.name;
        fs::create_directories(file.parent_path());
        c.write(file);
        const auto before = Snapshot(player.Path());
        GameRun run = RunGame("--headless --fixed-dt 0.016666 " + Import(file) + " " + "--data-dir " +
                              player.Path().string());
        EXPECT_EQ(run.exitCode, 1) << c.name << "\n" << run.output;
        EXPECT_EQ(CountLines(run.output, "\n"), 1u) << c.name << "\n" << run.output;
        EXPECT_EQ(run.output.rfind("isopaint: " + file.string() + ": ", 0), 0u) << c.name << "\n"
                                                                                << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << c.name << "\n" << run.output;
        EXPECT_EQ(Snapshot(player.Path()), before) << c.name;
    }
}

// A damaged pack file of the player's pictures is named in the log and left where it is; the
// shipped packs play, the progress stored for the pictures stays, and the next picture starts a
// new pack beside the damaged file kept aside.
TEST(MyPictures, ADamagedPackNeverBlocksTheShippedPacks)
{
    const std::vector<std::pair<const char*, std::function<void(const fs::path&)>>> damage = {
        {"garbage", [](const fs::path& f) { WriteBytes(f, std::string(300, '\x7f')); }},
        {"truncated",
         [](const fs::path& f)
         {
             const std::string bytes = ReadBytes(f);
             WriteBytes(f, bytes.substr(0, bytes.size() - 9));
         }},
        {"another pack",
         [](const fs::path& f)
         {
             fs::copy_file(fs::path(ISO_RESOURCES_DIR) / "Data" / "1.bytes", f,
                           fs::copy_options::overwrite_existing);
         }},
    };
    for (const auto& [what, spoil] : damage)
    {
        Journey player(std::string("mypictures-damaged-") + (what[0] == 'g'   ? "g"
                                                             : what[0] == 't' ? "t"
                                                                              : "a"));
        const fs::path picture = WithPictures(player, 1);
        player.Play("--level 900-1 --autoplay");
        ASSERT_TRUE(LevelFinished(player, "900-1")) << what;
        spoil(PackFile(player));
        const std::string spoilt = ReadBytes(PackFile(player));

        GameRun run = player.Play("--level 1-1 --autoplay");
        EXPECT_NE(run.output.find("My pictures: the pack file " + PackFile(player).string() + " is damaged"),
                  std::string::npos)
            << what << "\n"
            << run.output;
        EXPECT_NE(run.output.find("autoplay: 1-1 finished"), std::string::npos) << what << "\n" << run.output;
        EXPECT_EQ(ReadBytes(PackFile(player)), spoilt) << what;
        EXPECT_TRUE(LevelFinished(player, "900-1")) << what << ": the pictures' progress is kept";

        player.Play(Import(picture));
        EXPECT_EQ(ReadBytes(PackFile(player).string() + ".damaged-1"), spoilt) << what;
        EXPECT_FALSE(LevelFinished(player, "900-1")) << what << ": the new picture starts unpainted";
    }
}

// A picture dropped on the window opens the pop-up with its preview; Add makes it a level,
// Cancel and a file that cannot be one add nothing.
TEST(MyPictures, ADroppedPictureIsAddedFromThePopUp)
{
    Journey player("mypictures-drop");
    fs::create_directories(player.Path());
    PassTheTutorial(player.Path());
    const fs::path picture = player.Path() / "my garden.png";
    WritePngFile(ThreeColours(), picture.string());
    const fs::path text = player.Path() / "notes.png";
    WriteBytes(text, "not a picture");
    const fs::path script = player.Path() / "drops.txt";
    WriteBytes(script, "60 drop " + picture.string() + "\n120 drop " + picture.string() + "\n180 drop " +
                           text.string() + "\n");
    const fs::path report = player.Path() / "error.json";

    GameRun run = player.Play(
        "--frames 260 --input " + script.string() +
        " --tap 90:Panel_Import/Cancel --tap 150:Panel_Import/Add --layout-report 210:" + report.string() +
        " --tap 220:Panel_Import/OK --log-level info");
    EXPECT_EQ(CountLines(run.output, "window Panel_Import shown"), 3u) << run.output;
    EXPECT_EQ(CountLines(run.output, "My pictures: added level"), 1u) << run.output;
    EXPECT_NE(run.output.find("My pictures: added level 900-1 (3 colours)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("My pictures: " + text.string() + ": not a picture that can be read"),
              std::string::npos)
        << run.output;

    std::ifstream in(report);
    const nlohmann::json layout = nlohmann::json::parse(in, nullptr, false);
    bool ok = false, add = false;
    for (const nlohmann::json& widget : layout["widgets"])
    {
        const std::string path = widget.value("path", "");
        ok |= path.ends_with("Panel_Import/Picture/OK");
        add |= path.ends_with("Panel_Import/Picture/Add");
    }
    EXPECT_TRUE(ok) << "a file that is no picture gets its reason and an OK";
    EXPECT_FALSE(add);

    GameRun painted = player.Play("--level 900-1 --autoplay");
    EXPECT_NE(painted.output.find("autoplay: 900-1 finished"), std::string::npos) << painted.output;
}

// A picture of the player's own earns one star, and counts one wherever stars are counted: on its
// level when painted, and when a damaged economy record is counted again from the levels (the
// stars earned beyond them, an advert's, kept).
TEST(MyPictures, APictureCountsItsOneStarWhenTheStarsAreCountedAgain)
{
    Journey player("mypictures-stars");
    WithPictures(player, 1);
    player.Play("--level 900-1 --autoplay");
    nlohmann::json economy = player.Record("EconomyRecord");
    EXPECT_EQ(economy["smallMapToUnLockedStar"].value("900-1", -1), 1);
    ASSERT_EQ(economy.value("CurrentStarPoint", -1), 1);

    economy["CurrentStarPoint"] = 4;
    const std::string text = economy.dump();
    {
        KeyValueStore store(player.Path());
        store.SetText("EconomyRecord", text.substr(0, text.size() - 1));
        ASSERT_TRUE(store.Save());
    }
    GameRun run = player.Play("--frames 60 --log-level warning");
    EXPECT_NE(run.output.find("Stars counted again from the 1 level records: 4 in all"), std::string::npos)
        << run.output;
    economy = player.Record("EconomyRecord");
    EXPECT_EQ(economy["MaptoUnLockedStar"].value("900", -1), 1);
    EXPECT_EQ(economy["smallMapToUnLockedStar"].value("900-1", -1), 1);
    EXPECT_EQ(economy.value("CurrentStarPoint", -1), 4);
}

// Holding a picture on its pack's map asks first: Cancel keeps it, Remove takes it with its
// progress and replay, the star it earned and its place among the finished levels, and the next
// picture takes its place unpainted.
TEST(MyPictures, RemovingAPictureAsksFirst)
{
    Journey player("mypictures-remove");
    const fs::path picture = WithPictures(player, 2);
    player.Play("--level 1-1 --autoplay");
    player.Play("--level 900-1 --autoplay");
    ASSERT_TRUE(LevelFinished(player, "900-1"));
    EXPECT_EQ(player.Record("EconomyRecord")["MaptoUnLockedStar"].value("900", -1), 1)
        << "a picture of the player's own, all ground, earns one star";
    const int stars = player.Record("EconomyRecord").value("CurrentStarPoint", -1);
    EXPECT_EQ(stars, 4) << "three of 1-1 and the picture's";
    EXPECT_EQ(player.Record("UserMapRecord").value("totalFinishedLvNum", -1), 2);

    // Level 900-1 lies there on the map of a pack of two.
    const fs::path script = player.Path() / "holds.txt";
    const fs::path report = player.Path() / "removed.json";
    WriteBytes(script, "100 down 700 900\n160 up 700 900\n230 down 700 900\n290 up 700 900\n");
    GameRun run =
        player.Play("--frames 420 --pack 900 --input " + script.string() +
                    " --tap 190:Panel_Import/Cancel --tap 320:Panel_Import/Remove --layout-report 400:" +
                    report.string() + " --log-level info");
    EXPECT_EQ(CountLines(run.output, "map hold on level 900-1"), 2u) << run.output;
    EXPECT_EQ(CountLines(run.output, "My pictures: removed level"), 1u) << run.output;
    EXPECT_NE(run.output.find("My pictures: removed level 900-1"), std::string::npos) << run.output;
    EXPECT_FALSE(player.Record("UserMapRecord")["m_MapRecord"].contains("900-1"));
    EXPECT_EQ(player.Text("Replay").find("900-1"), std::string::npos);
    const nlohmann::json economy = player.Record("EconomyRecord");
    EXPECT_EQ(economy["MaptoUnLockedStar"].value("900", -1), 0) << "the card counts no star of it";
    EXPECT_EQ(economy.value("CurrentStarPoint", -1), stars - 1) << "the picture's star goes, 1-1's stay";
    EXPECT_EQ(HudText(report, "Panel_Fixed/Top/StarTotal/Text"), std::to_string(stars - 1));
    EXPECT_EQ(player.Record("UserMapRecord").value("totalFinishedLvNum", -1), 1)
        << "1-1 is the one finished level left";

    GameRun again = player.Play(Import(picture) + " --log-level info");
    EXPECT_NE(again.output.find("My pictures: 1 pictures"), std::string::npos) << again.output;
    EXPECT_NE(again.output.find("as level 900-1 of My pictures"), std::string::npos) << again.output;
    EXPECT_FALSE(LevelFinished(player, "900-1"));
}
