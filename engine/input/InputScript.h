#pragma once
// Timed pointer and touch events read from a text file, for headless runs. One event per line:
//   <frame> <down|move|up> <x> <y> [finger|right|middle]     or     <frame> wheel <dx> <dy>     or
//   <frame> back   (the platform's back key: Escape on a desktop)     or
//   <frame> drop <path>   (a file dropped on the window; the rest of the line is its path)
// Frames count from 1; x, y are screen pixels with the origin at the top-left; without a finger
// the event is the mouse, its left button unless right or middle is named. '#' starts a comment; blank lines
// are ignored.
#include "engine/input/InputState.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class InputScriptError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct ScriptedEvent
{
    std::int64_t frame = 1;
    bool wheel = false;
    bool back = false;
    // A dropped file's path; empty for other events.
    std::string drop;
    // Position as written (origin top-left), or the wheel's delta.
    PointerEvent event;
    int line = 0;
};

class InputScript
{
public:
    // Throws InputScriptError naming the file and the line of the first malformed line.
    static InputScript Parse(std::string_view text, const std::string& fileName);
    static InputScript LoadFile(const std::string& path);

    // Queues the events of `frame`, in file order, turning positions to the engine's bottom-left.
    void QueueFrame(std::int64_t frame, int screenHeight, InputState& input) const;
    bool UsesTouches() const;
    // Sorted by frame; events of one frame keep their file order.
    const std::vector<ScriptedEvent>& Events() const { return events_; }

private:
    std::vector<ScriptedEvent> events_;
};
