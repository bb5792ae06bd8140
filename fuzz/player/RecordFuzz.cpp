// Any text under a record key must read, whole or in part, without a crash; whatever is taken
// from it must write back as a text that reads again whole and the same.
#include "player/CommonRecord.h"
#include "player/EconomyRecord.h"
#include "player/RecordJson.h"
#include "player/TutorialRecord.h"
#include "player/UserRecord.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace
{
template <typename Record>
void RoundTrip(std::string_view text)
{
    Record record;
    RecordJson::Salvage(text, record);
    std::string written = RecordJson::Write(record);
    std::string error;
    Record again;
    if (!RecordJson::Read(written, again, error) || RecordJson::Write(again) != written)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    RoundTrip<UserRecord>(text);
    RoundTrip<CommonRecord>(text);
    RoundTrip<TutorialRecord>(text);
    RoundTrip<EconomyRecord>(text);
    return 0;
}
