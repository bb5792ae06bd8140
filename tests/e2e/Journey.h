#pragma once
// One player's machine across several runs of the game: the same data directory, deterministic
// frames, and readers for what the game left behind (its records, its analytics lines, its log).
#include "e2e/RunGame.h"
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

class Journey
{
public:
    explicit Journey(const std::string& name) : data_(name) {}

    // A headless run on this machine; fails the test when the game does not exit cleanly.
    // `launcher` starts the game (see RunGame).
    GameRun Play(const std::string& arguments, const std::string& launcher = {})
    {
        GameRun run = RunGame(
            "--headless --fixed-dt 0.016666 --frames 100000 " + arguments + " " + data_.Arg(), launcher);
        EXPECT_EQ(run.exitCode, 0) << arguments << "\n" << run.output;
        return run;
    }

    // The stored text under `key`; empty when absent.
    std::string Text(const std::string& key) const
    {
        KeyValueStore store(data_.path);
        return store.GetText(key);
    }

    // The stored record under `key`, parsed; null when absent.
    nlohmann::json Record(const std::string& key) const
    {
        const std::string text = Text(key);
        return text.empty() ? nlohmann::json() : nlohmann::json::parse(text, nullptr, false);
    }

    // Every analytics line named `name`, oldest first, from all runs so far.
    std::vector<nlohmann::json> Events(const std::string& name) const
    {
        std::vector<nlohmann::json> events;
        std::ifstream file(data_.path / "events.jsonl");
        for (std::string line; std::getline(file, line);)
        {
            nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
            if (event.is_object() && event.value("name", "") == name)
                events.push_back(event);
        }
        return events;
    }

    const std::filesystem::path& Path() const { return data_.path; }

private:
    TempDataDir data_;
};

// The number of log lines that contain `text`.
inline size_t CountLines(const std::string& output, const std::string& text)
{
    size_t count = 0;
    for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + text.size()))
        ++count;
    return count;
}

// The frame of the first "state NAME at frame F" line, or -1.
inline int StateFrame(const std::string& output, const std::string& state)
{
    std::smatch match;
    if (std::regex_search(output, match, std::regex("state " + state + " at frame (\\d+)")))
        return std::stoi(match[1]);
    return -1;
}

// What the HUD shows in the widget whose path ends in `name`, in a layout report written by --layout-report.
inline std::string HudText(const std::filesystem::path& report, const std::string& name)
{
    std::ifstream file(report);
    nlohmann::json layout = nlohmann::json::parse(file, nullptr, false);
    if (!layout.is_object())
        return "";
    for (const nlohmann::json& widget : layout["widgets"])
    {
        const std::string path = widget.value("path", "");
        if (path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0)
            return widget.value("text", "");
    }
    return "";
}

// What a shell command writes to its standard output.
inline std::string CommandOutput(const std::string& command)
{
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    size_t n = 0;
    while (pipe && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        text.append(buffer, n);
    if (pipe)
        pclose(pipe);
    return text;
}

// Every tile of one shipped level, layer by layer, as `levelc dump` lists them (cell key → tile with
// its "num"); null when the level is not shipped.
inline nlohmann::json LevelTiles(const std::string& level)
{
    const std::string pack = level.substr(0, level.find('-'));
    const std::string command =
        std::string(ISO_BINARY_DIR) + "/levelc dump " + ISO_RESOURCES_DIR + "/Data/" + pack + ".bytes";
    nlohmann::json dump = nlohmann::json::parse(CommandOutput(command), nullptr, false);
    if (!dump.is_object() || !dump["levelData"].contains(level))
        return nullptr;
    return dump["levelData"][level]["mapData"];
}

// The number of tiles of every layer of one shipped level.
inline std::map<std::string, int> LayerTiles(const std::string& level)
{
    std::map<std::string, int> tiles;
    const nlohmann::json layers = LevelTiles(level);
    if (layers.is_object())
        for (const auto& [layer, cells] : layers.items())
            tiles[layer] = int(cells.size());
    return tiles;
}

// Sets the stored bucket count of the player in `dir`: enough for a level, short of the capacity
// so that the counter runs and the free-bucket offers are made.
inline void Refill(const std::filesystem::path& dir, int buckets = 110)
{
    KeyValueStore store(dir);
    nlohmann::json economy = nlohmann::json::parse(store.GetText("EconomyRecord", "{}"));
    economy["PaintBucket"] = buckets;
    store.SetText("EconomyRecord", economy.dump());
    store.Save();
}

// Marks the first-run tutorial done in the data folder `dir`, so that a run starts as a returning
// player's would.
inline void PassTheTutorial(const std::filesystem::path& dir)
{
    KeyValueStore store(dir);
    store.SetText("TutorialRecord",
                  R"({"m_tutorialDict":{"StepClickMapAnyWhere":true},"isTutorialFinished":true,)"
                  R"("isTutorialNewRecord":true})");
    EXPECT_TRUE(store.Save());
}
