#pragma once
// Writes the game thread's CPU time of every frame, whether a loading screen showed in it, and
// the resident memory at chosen moments, for `--frame-times FILE`. One record a line:
//   frame N MILLISECONDS LOADING(0|1)
//   round R rss_kb KILOBYTES frame N
//   end rss_kb KILOBYTES frame N
#include <cstdint>
#include <fstream>
#include <string>

class FrameTimeLog
{
public:
    // False with `error` naming the file when it cannot be written.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return out_.is_open(); }

    void BeginFrame();
    void EndFrame(int64_t frame, bool loading);
    // The frame a round of the pack tour ends in clears every record and starts over, a reset no
    // player meets: it counts with the loading frames.
    void Round(int round);
    // Adds the memory at the end; false when a line could not be written.
    bool Close();

    // The calling thread's CPU time and the process's resident memory, as the system counts them.
    static double ThreadCpuMillis();
    static int64_t ResidentKilobytes();

private:
    std::ofstream out_;
    bool roundEnded_ = false;
    std::string path_;
    double frameStart_ = 0;
    int64_t lastFrame_ = 0;
};
