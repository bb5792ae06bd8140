#pragma once
// The stored text form of the player records: one JSON object per record, read/write
// properties first, then the fields, in declaration order.
#include <string>
#include <string_view>

class UserRecord;
class MapRecord;
class CommonRecord;
class TutorialRecord;
class EconomyRecord;

class RecordJson
{
public:
    static std::string Write(const UserRecord& record);
    static std::string Write(const CommonRecord& record);
    static std::string Write(const TutorialRecord& record);
    static std::string Write(const EconomyRecord& record);

    // Members present set their field, absent ones keep the defaults, unknown ones are skipped.
    // A text that is not JSON, not an object, or holds a member of the wrong type is refused:
    // false, with the reason in `error` and `record` partly filled.
    static bool Read(std::string_view text, UserRecord& record, std::string& error);
    static bool Read(std::string_view text, CommonRecord& record, std::string& error);
    static bool Read(std::string_view text, TutorialRecord& record, std::string& error);
    static bool Read(std::string_view text, EconomyRecord& record, std::string& error);
};
