/*
 * Turns WAV bytes into clips. FromBytes walks the chunks, takes the format from the fmt chunk and
 * returns at the first data chunk. Load reads a whole file and passes it on, while LoadResource
 * resolves a name, goes through Load and turns an AudioClipError into a log line and null. Samples
 * are not decoded here: the clip keeps the complete file bytes, headers included. U16, U32 and Tag
 * do no bounds checks, so their callers establish the length first.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Little-endian: the bytes 0x44 0xAC give 0xAC44, which is 44100.
uint16_t U16(const std::vector<uint8_t>& b, size_t at)
{
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

uint32_t U32(const std::vector<uint8_t>& b, size_t at)
{
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
           (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

bool Tag(const std::vector<uint8_t>& b, size_t at, const char* tag)
{
    return b[at] == tag[0] && b[at + 1] == tag[1] && b[at + 2] == tag[2] && b[at + 3] == tag[3];
}

struct Format
{
    uint16_t tag = 0;
    int channels = 0;
    int frequency = 0;
    int blockAlign = 0;
    int bits = 0;
};

[[noreturn]] void Fail(const std::string& source, const std::string& what)
{
    throw AudioClipError(source + ": " + what);
}

// `at` is the start of the chunk's payload and `size` its length, which the caller has already
// checked against the end of the bytes.
Format ReadFormat(const std::vector<uint8_t>& b, size_t at, uint32_t size, const std::string& source)
{
    if (size < 16)
        Fail(source, "the fmt chunk is too short");
    Format f;
    f.tag = U16(b, at);
    f.channels = U16(b, at + 2);
    f.frequency = static_cast<int>(U32(b, at + 4));
    f.blockAlign = U16(b, at + 12);
    f.bits = U16(b, at + 14);
    // Reading two bytes at offset 24 takes 26; a shorter extensible chunk keeps its tag and is
    // refused below.
    if (f.tag == kFormatExtensible && size >= 26)
        f.tag = U16(b, at + 24); // the sub-format's first two bytes carry the real tag
    const bool pcm = f.tag == kFormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    const bool floating = f.tag == kFormatFloat && f.bits == 32;
    if (!pcm && !floating)
        Fail(source, "unsupported sample format " + std::to_string(f.tag) + " with " +
                         std::to_string(f.bits) + " bits (PCM or 32-bit float expected)");
    if (f.channels < 1 || f.channels > 8)
        Fail(source, "unsupported channel count " + std::to_string(f.channels));
    // A stored rate too large for int turns negative in the cast, so the lower bound catches it.
    if (f.frequency < 1000 || f.frequency > 384000)
        Fail(source, "unsupported sample rate " + std::to_string(f.frequency));
    // 16-bit stereo needs 2 * 16 / 8 = 4. As channels and bits are already known to be positive, a
    // format that passes has a nonzero blockAlign, which FromBytes divides by.
    if (f.blockAlign != f.channels * f.bits / 8)
        Fail(source, "block size " + std::to_string(f.blockAlign) + " does not match the format");
    return f;
}
} // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path)
{
    std::filesystem::path file(path);
    // An existing file without an extension is opened under its own name.
    if (!file.has_extension() && !std::filesystem::exists(file))
        file += ".wav";
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw AudioClipError(file.string() + ": cannot open the sound file");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw AudioClipError(file.string() + ": cannot read the sound file");
    return FromBytes(file.stem().string(), std::move(bytes), file.string());
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::vector<uint8_t> bytes,
                                                const std::string& source)
{
    // The length test comes first so that both tags are read within the bytes. The size field
    // between them, at offset 4, is not looked at.
    if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE"))
        Fail(source, "not a WAV file (no RIFF/WAVE header)");
    bool haveFormat = false;
    Format format;
    size_t at = 12;
    // Each chunk is an id, a size and the payload padded to an even length.
    while (at + 8 <= bytes.size())
    {
        const uint32_t size = U32(bytes, at + 4);
        const size_t body = at + 8;
        // Comparing with the bytes left avoids a sum that could overflow; the loop condition
        // ensures that body is not past the end.
        if (size > bytes.size() - body)
            Fail(source, "chunk '" +
                             std::string(bytes.begin() + static_cast<long>(at),
                                         bytes.begin() + static_cast<long>(at) + 4) +
                             "' runs past the end of the file");
        if (Tag(bytes, at, "fmt "))
        {
            format = ReadFormat(bytes, body, size, source);
            haveFormat = true;
        }
        else if (Tag(bytes, at, "data"))
        {
            // Without a format blockAlign would still be 0, and the frame count below divides by
            // it.
            if (!haveFormat)
                Fail(source, "the data chunk comes before the fmt chunk");
            std::shared_ptr<AudioClip> clip(new AudioClip());
            clip->name_ = std::move(name);
            clip->channels_ = format.channels;
            clip->frequency_ = format.frequency;
            clip->bitsPerSample_ = format.bits;
            // Whole division drops an incomplete last frame: 10 bytes at 4 per frame count as 2.
            clip->samples_ = static_cast<int64_t>(size / static_cast<uint32_t>(format.blockAlign));
            clip->bytes_ = std::move(bytes);
            return clip;
        }
        // An odd payload has a pad byte that its size leaves out: size 5 moves on by 6. Unknown
        // chunks are skipped by this same step.
        at = body + size + (size & 1u);
    }
    Fail(source, haveFormat ? "no data chunk" : "no fmt chunk");
}

std::shared_ptr<AudioClip> AudioClip::LoadResource(std::string_view name)
{
    const std::optional<std::filesystem::path> file = Resources::ResolveFile(name, {".wav"});
    if (!file)
        return nullptr;
    // Only AudioClipError is turned into null; other exceptions pass through to the caller.
    try
    {
        return Load(file->string());
    }
    catch (const AudioClipError& e)
    {
        Log::Error(std::string(e.what()));
        return nullptr;
    }
}

std::vector<std::shared_ptr<AudioClip>> AudioClip::LoadResourceFolder(std::string_view folder)
{
    while (!folder.empty() && folder.back() == '/')
        folder.remove_suffix(1);
    std::vector<std::shared_ptr<AudioClip>> clips;
    // Names that give no clip are left out, so one bad file does not stop the rest and the result
    // can be shorter than the listing.
    for (const std::string& name : Resources::List(folder))
        if (std::shared_ptr<AudioClip> clip = LoadResource(name))
            clips.push_back(std::move(clip));
    return clips;
}
