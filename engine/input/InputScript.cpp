/*
 * Turns a text of timed input lines into a list sorted by frame, then feeds it to an InputState
 * one frame at a time. Parse cuts each line at '#', splits it into words and checks them, throwing
 * at the first bad line, so no half-read script is returned. QueueFrame finds a frame's events by
 * binary search, which relies on the sort at the end of Parse. It consumes nothing: asking twice
 * for one frame queues its events twice.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace
{
// The words are views into the line, so they last only as long as the text behind it. '\r' counts
// as a blank, which lets files with Windows line ends parse alike.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size())
    {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

template <typename T>
bool ParseNumber(std::string_view text, T& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The whole word must be used up: "12a" stops at the 'a' and fails, as does a number too large
    // for T.
    return ec == std::errc() && ptr == end;
}
} // namespace

InputScript InputScript::Parse(std::string_view text, const std::string& fileName)
{
    InputScript script;
    int lineNumber = 0;
    size_t pos = 0;
    // With <= the text after the last newline is read too, even when it is empty. At the end next
    // becomes text.size(), so pos lands one past it and the loop stops.
    while (pos <= text.size())
    {
        size_t next = text.find('\n', pos);
        if (next == std::string_view::npos)
            next = text.size();
        std::string_view line = text.substr(pos, next - pos);
        pos = next + 1;
        // Counted before blank and comment lines are skipped, so error messages give the line as
        // an editor shows it.
        ++lineNumber;
        if (size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        const std::vector<std::string_view> w = Words(line);
        if (w.empty())
            continue;
        auto fail = [&](const std::string& what)
        { return InputScriptError(fileName + ":" + std::to_string(lineNumber) + ": " + what); };

        ScriptedEvent e;
        e.line = lineNumber;
        if (!ParseNumber(w[0], e.frame) || e.frame < 1)
            throw fail("the frame must be a whole number from 1, not \"" + std::string(w[0]) + "\"");
        if (w.size() < 2)
            throw fail("an action (down, move, up, wheel, back or drop) must follow the frame");
        const std::string_view action = w[1];
        if (action == "drop")
        {
            // The rest of the line, spaces and all, is the dropped file's path.
            std::string_view path =
                line.substr(static_cast<size_t>(action.data() + action.size() - line.data()));
            // The action is a view into the same line, so the pointer difference is an offset. In
            // "40 drop my level.txt" the action ends at offset 7, leaving " my level.txt" to be
            // trimmed while the inner space stays.
            while (!path.empty() && (path.front() == ' ' || path.front() == '\t'))
                path.remove_prefix(1);
            while (!path.empty() && (path.back() == ' ' || path.back() == '\t' || path.back() == '\r'))
                path.remove_suffix(1);
            if (path.empty())
                throw fail("expected: <frame> drop <path>");
            e.drop = std::string(path);
            script.events_.push_back(e);
            continue;
        }
        if (action == "back")
        {
            if (w.size() != 2)
                throw fail("expected: <frame> back");
            e.back = true;
            script.events_.push_back(e);
            continue;
        }
        if (action == "down")
            e.event.kind = PointerEvent::Kind::Down;
        else if (action == "move")
            e.event.kind = PointerEvent::Kind::Move;
        else if (action == "up")
            e.event.kind = PointerEvent::Kind::Up;
        else if (action == "wheel")
            e.wheel = true;
        else
            throw fail("unknown action \"" + std::string(action) +
                       "\" (down, move, up, wheel, back or drop)");
        // A wheel line has no fifth word, since a scroll belongs to no finger or button.
        const size_t most = e.wheel ? 4 : 5;
        if (w.size() < 4 || w.size() > most)
            throw fail(e.wheel ? "expected: <frame> wheel <dx> <dy>"
                               : "expected: <frame> <action> <x> <y> [finger|right|middle]");
        float x = 0, y = 0;
        // from_chars accepts "inf" and "nan" as floats, so the finite test is what keeps them out
        // of positions.
        if (!ParseNumber(w[2], x) || !ParseNumber(w[3], y) || !std::isfinite(x) || !std::isfinite(y))
            throw fail("x and y must be numbers");
        e.event.position = {x, y};
        if (w.size() == 5 && !e.wheel)
        {
            // A named button leaves the finger at kMouse, and a finger number leaves the button
            // primary. Negative numbers are refused, so -1 cannot be written to mean the mouse.
            if (w[4] == "right")
                e.event.button = PointerEvent::kSecondary;
            else if (w[4] == "middle")
                e.event.button = PointerEvent::kMiddle;
            else if (!ParseNumber(w[4], e.event.finger) || e.event.finger < 0)
                throw fail("the last word must be a finger (a whole number from 0), right or middle, not \"" +
                           std::string(w[4]) + "\"");
        }
        script.events_.push_back(e);
    }
    // The sort must be stable: a down and an up written for the same frame would otherwise be free
    // to swap.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
    return script;
}

InputScript InputScript::LoadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw InputScriptError(path + ": cannot open the input file");
    std::stringstream text;
    text << in.rdbuf();
    // The temporary string lives until Parse returns, and the script keeps its own copies of what
    // it needs.
    return Parse(text.str(), path);
}

void InputScript::QueueFrame(std::int64_t frame, int screenHeight, InputState& input) const
{
    // If the frame has no events this lands on a later one, or the end, and the loop does not run.
    auto it = std::lower_bound(events_.begin(), events_.end(), frame,
                               [](const ScriptedEvent& e, std::int64_t f) { return e.frame < f; });
    for (; it != events_.end() && it->frame == frame; ++it)
    {
        if (it->back)
        {
            input.QueueBackKey();
            continue;
        }
        if (!it->drop.empty())
        {
            input.QueueDroppedFile(it->drop);
            continue;
        }
        if (it->wheel)
        {
            // A scroll is a distance, not a place, so its y is not turned over as positions are.
            input.QueueScroll(it->event.position);
            continue;
        }
        PointerEvent e = it->event;
        // On a screen 720 high, a written y of 100 becomes 620. The change is made on a copy, so
        // the stored event keeps its top-left origin.
        e.position.y = static_cast<float>(screenHeight) - e.position.y;
        input.Queue(e);
    }
}

bool InputScript::UsesTouches() const
{
    // Drop events need no test of their own, as Parse leaves their finger at kMouse.
    return std::any_of(events_.begin(), events_.end(),
                       [](const ScriptedEvent& e)
                       { return !e.wheel && !e.back && e.event.finger != PointerEvent::kMouse; });
}
