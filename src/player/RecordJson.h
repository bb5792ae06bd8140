#pragma once
// The stored text form of the player records: one JSON object per record, read/write
// properties first, then the fields, in declaration order.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class UserRecord;
class MapRecord;
class CommonRecord;
class TutorialRecord;
class EconomyRecord;
class DailyRecord;

// What a stored text held that could not be taken as it stands.
struct RecordDamage
{
    // One line per damaged value, unknown member or syntax error, naming its member path.
    std::vector<std::string> problems;
    // Level entries left out because something inside them was damaged or cut off.
    std::vector<std::string> droppedLevels;
    // The top-level members taken from the text whole.
    std::vector<std::string> members;

    bool Clean() const { return problems.empty(); }
    bool Has(std::string_view member) const;
};

// What writing made of the level entries of one record that were unchanged (see
// RecordMap::MarkUnchanged), for the next write to copy while they stay so.
struct KeptLevelTexts
{
    struct Text
    {
        uint64_t unchangedSince = 0;
        std::string json;
    };
    std::unordered_map<std::string, Text> levels;
    // The text kept for `name` when it was taken at stamp `since` (not 0); none otherwise.
    const std::string* Reusable(const std::string& name, uint64_t since) const
    {
        auto found = levels.find(name);
        return since && found != levels.end() && found->second.unchangedSince == since ? &found->second.json
                                                                                       : nullptr;
    }
    // The length of the last text written, so that the next one is made in one allocation.
    size_t lastSize = 0;
};

class RecordJson
{
public:
    static std::string Write(const UserRecord& record);
    // The same text; each level entry still unchanged since `kept` took its text is copied from
    // there instead of being written again. `kept` follows the record: it takes the texts of
    // unchanged entries written now and drops those of changed or removed ones.
    static std::string Write(const UserRecord& record, KeptLevelTexts& kept);
    static std::string Write(const CommonRecord& record);
    static std::string Write(const TutorialRecord& record);
    static std::string Write(const EconomyRecord& record);
    static std::string Write(const DailyRecord& record);

    // Takes from the text whatever reads, member by member: members present set their field,
    // absent ones keep the defaults; a value of the wrong type, a member the record does not
    // have, a level entry with anything damaged inside and everything after a syntax error
    // (bytes that are not UTF-8 included) are left out and listed in the answer. Whatever is
    // taken writes back as a text that reads again whole.
    static RecordDamage Salvage(std::string_view text, UserRecord& record);
    static RecordDamage Salvage(std::string_view text, CommonRecord& record);
    static RecordDamage Salvage(std::string_view text, TutorialRecord& record);
    static RecordDamage Salvage(std::string_view text, EconomyRecord& record);
    static RecordDamage Salvage(std::string_view text, DailyRecord& record);

    // The text read whole, or false with the first problem in `error` and `record` holding what
    // Salvage() would take.
    static bool Read(std::string_view text, UserRecord& record, std::string& error);
    static bool Read(std::string_view text, CommonRecord& record, std::string& error);
    static bool Read(std::string_view text, TutorialRecord& record, std::string& error);
    static bool Read(std::string_view text, EconomyRecord& record, std::string& error);
    static bool Read(std::string_view text, DailyRecord& record, std::string& error);
};
