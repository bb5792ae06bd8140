#pragma once
// The stored text form of the player records: one JSON object per record, read/write
// properties first, then the fields, in declaration order.
#include <string>
#include <string_view>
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

class RecordJson
{
public:
    static std::string Write(const UserRecord& record);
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
