// Any text under a record key must read as a record or as a clear error; a record that reads
// must write back and read again the same.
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
    std::string error;
    if (!RecordJson::Read(text, record, error))
        return;
    std::string written = RecordJson::Write(record);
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
