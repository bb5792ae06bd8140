/*
 * Builds WAV data in memory with MakeWav and checks what the clip loader makes of it, both good
 * and malformed. Bytes go straight to FromBytes, or through a scratch directory to Load and the
 * resource functions. Direct loading reports faults by throwing AudioClipError, while loading a
 * resource folder logs them and carries on. The resource root and the log sink are shared by the
 * process, so the test that replaces them puts them back.
 */
#include "engine/audio/AudioClip.h"
#include "WavBytes.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
// The stream is a temporary that closes at the end of its statement, so the bytes are on disk
// before the path is returned.
std::string WriteTemp(const ScratchDir& dir, const std::string& name, const std::vector<uint8_t>& bytes)
{
    const auto path = dir / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

// Returns an empty string when loading succeeds, so a search for the expected fault then fails
// instead of passing unnoticed.
std::string LoadError(const std::vector<uint8_t>& bytes)
{
    try
    {
        AudioClip::FromBytes("bad", bytes, "Sounds/bad.wav");
    }
    catch (const AudioClipError& e)
    {
        return e.what();
    }
    return "";
}
} // namespace

TEST(AudioClip, ReadsTheFactsOfAWavFile)
{
    WavLayout stereo;
    stereo.channels = 2;
    stereo.bits = 8;
    stereo.rate = 22050;
    // 11025 frames at 22050 per second give the 0.5 seconds expected below.
    stereo.frames = 11025;
    // An odd-sized chunk before the samples is padded and skipped.
    stereo.extraId = "LIST";
    stereo.extraBody = {1, 2, 3};
    const auto clip = AudioClip::FromBytes("stereo", MakeWav(stereo), "stereo.wav");
    EXPECT_EQ(clip->Name(), "stereo");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_EQ(clip->BitsPerSample(), 8);
    EXPECT_EQ(clip->Samples(), 11025);
    EXPECT_DOUBLE_EQ(clip->Length(), 0.5);
}

TEST(AudioClip, LoadsByResourceNameWithoutExtension)
{
    const ScratchDir scratch("audio_clip");
    const std::string path = WriteTemp(scratch, "note7.wav", MakeWav({}));
    // Cuts the four characters of ".wav", because Load appends the extension itself. The default
    // layout has 800 frames at 8000 per second, hence 0.1 seconds.
    const auto clip = AudioClip::Load(path.substr(0, path.size() - 4));
    EXPECT_EQ(clip->Name(), "note7");
    EXPECT_DOUBLE_EQ(clip->Length(), 0.1);
}

TEST(AudioClip, MissingFileErrorNamesIt)
{
    try
    {
        AudioClip::Load("/nonexistent/Sounds/ghost");
        FAIL() << "no error";
    }
    catch (const AudioClipError& e)
    {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/Sounds/ghost.wav"), std::string::npos) << e.what();
    }
}

TEST(AudioClip, MalformedFilesGiveErrorsNamingFileAndFault)
{
    const std::vector<uint8_t> good = MakeWav({});
    std::vector<uint8_t> truncated = good;
    // The data header still announces 1600 bytes, but only 1590 follow it.
    truncated.resize(good.size() - 10);
    // 36 bytes cover the 12-byte RIFF header and the whole fmt chunk (8 + 16), so the file ends
    // cleanly where "data" would begin.
    std::vector<uint8_t> noData(good.begin(), good.begin() + 36);
    WavLayout adpcm;
    adpcm.format = 2;
    adpcm.bits = 4;
    WavLayout wrongBlock;
    wrongBlock.bits = 12;
    std::vector<uint8_t> hugeChunk = good;
    hugeChunk[16] = 0xFF; // fmt size near 4 GiB must not read past the end
    hugeChunk[17] = 0xFF;
    hugeChunk[18] = 0xFF;
    hugeChunk[19] = 0xFF;
    // Joins the 12-byte header directly to the data chunk at offset 36, so the loader meets
    // samples whose format it does not know yet.
    std::vector<uint8_t> dataFirst(good.begin(), good.begin() + 12);
    dataFirst.insert(dataFirst.end(), good.begin() + 36, good.end());

    const struct
    {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* fault;
    } cases[] = {
        {"empty", {}, "not a WAV file"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a WAV file"},
        {"truncated samples", truncated, "runs past the end"},
        {"no data chunk", noData, "no data chunk"},
        {"compressed", MakeWav(adpcm), "unsupported sample format 2"},
        {"odd sample size", MakeWav(wrongBlock), "unsupported sample format"},
        {"oversized chunk", hugeChunk, "runs past the end"},
        {"data before fmt", dataFirst, "before the fmt chunk"},
    };
    for (const auto& c : cases)
    {
        const std::string error = LoadError(c.bytes);
        EXPECT_NE(error.find("Sounds/bad.wav: "), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.what << ": " << error;
    }
}

TEST(AudioClip, LoadsClipsOfTheResourceFolderAndSkipsBrokenOnes)
{
    const ScratchDir scratch("audio_clip_resources");
    const auto& root = scratch.Path();
    std::filesystem::create_directories(root / "Sounds");
    const std::vector<uint8_t> wav = MakeWav({});
    for (const char* name : {"note2", "button"})
        std::ofstream(root / "Sounds" / (std::string(name) + ".wav"), std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    std::ofstream(root / "Sounds" / "broken.wav") << "not a sound";

    const std::filesystem::path previousRoot = Resources::Root();
    Resources::SetRoot(root);
    std::vector<std::string> errors;
    // The sink holds a reference to the local errors, so it must be removed before this function
    // returns.
    const Log::Sink previousSink = Log::SetSink(
        [&errors](LogLevel level, std::string_view text)
        {
            if (level == LogLevel::Error)
                errors.emplace_back(text);
        });

    const auto clips = AudioClip::LoadResourceFolder("Sounds/");
    const auto missing = AudioClip::LoadResource("Sounds/ghost");

    // Restored before the first ASSERT, which leaves the function on failure and would otherwise
    // carry both settings into later tests.
    Log::SetSink(previousSink);
    Resources::SetRoot(previousRoot);

    ASSERT_EQ(clips.size(), 2u);
    // note2 was written first, so this order shows that clips are sorted by name.
    EXPECT_EQ(clips[0]->Name(), "button");
    EXPECT_EQ(clips[1]->Name(), "note2");
    EXPECT_EQ(missing, nullptr);
    ASSERT_EQ(errors.size(), 1u) << "a missing clip is not an error";
    EXPECT_NE(errors[0].find("broken.wav: not a WAV file"), std::string::npos) << errors[0];
}
