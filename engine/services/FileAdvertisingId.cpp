/*
 * Keeps one random UUID in a file of the data directory and answers requests with it before
 * returning. Request calls LoadOrCreate only when tracking is allowed, and an empty id from there
 * marks a failure whose reason is in the error text.
 */
#include "engine/services/FileAdvertisingId.h"

#include <fstream>
#include <random>
#include <system_error>

namespace
{
// A version-4 UUID, the shape advertising ids have on phones.
std::string RandomUuid()
{
    std::random_device device;
    // Two draws fill the upper and lower 32 bits of the seed.
    std::mt19937_64 engine((static_cast<uint64_t>(device()) << 32) ^ device());
    uint64_t hi = engine(), lo = engine();
    // Fixes the 13th hex digit to 4, the version; the next line sets the top two bits of `lo` to
    // 10, so the 17th digit is 8, 9, a or b.
    hi = (hi & 0xFFFFFFFFFFFF0FFFULL) | 0x0000000000004000ULL;
    lo = (lo & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 32; ++i)
    {
        uint64_t word = i < 16 ? hi : lo;
        // Takes the highest digit first: the shift is 60 for i = 0 and 0 for i = 15, then starts
        // again at 60 in `lo`.
        out += hex[(word >> ((15 - i % 16) * 4)) & 15];
        if (i == 7 || i == 11 || i == 15 || i == 19)
            out += '-';
    }
    return out;
}
} // namespace

FileAdvertisingId::FileAdvertisingId(std::filesystem::path dataDirectory, bool trackingEnabled)
    : directory_(std::move(dataDirectory)), trackingEnabled_(trackingEnabled)
{
}

bool FileAdvertisingId::IsWellFormed(const std::string& id)
{
    if (id.size() != 36)
        return false;
    for (size_t i = 0; i < id.size(); ++i)
    {
        // The same 8-4-4-4-12 layout RandomUuid writes. Only lower-case digits pass, so a file
        // holding an upper-case id gets a new one.
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        char c = id[i];
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

std::string FileAdvertisingId::LoadOrCreate(std::string& error) const
{
    std::filesystem::path file = directory_ / kFileName;
    std::string id;
    if (std::ifstream in(file); in && std::getline(in, id) && IsWellFormed(id))
        return id;
    // A missing or damaged file gets a new id; the old one was not usable anyway.
    id = RandomUuid();
    std::error_code ec;
    // The error code is not read here: a directory that could not be made shows up when the
    // temporary file fails to write.
    std::filesystem::create_directories(directory_, ec);
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        // The inner block closes the stream before the rename. Writing beside the target and
        // renaming keeps a half-written id from appearing under the final name.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << id << '\n';
        if (!out.flush())
        {
            error = "cannot write " + temp.string();
            return {};
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec)
    {
        error = "cannot write " + file.string() + ": " + ec.message();
        return {};
    }
    return id;
}

void FileAdvertisingId::Request(std::function<void(const AdvertisingIdAnswer&)> onAnswer)
{
    AdvertisingIdAnswer answer;
    if (!trackingEnabled_)
        answer.error = "tracking is off in the build settings";
    else
    {
        answer.id = LoadOrCreate(answer.error);
        answer.trackingEnabled = !answer.id.empty();
    }
    onAnswer(answer);
}
