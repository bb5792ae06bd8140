/*
 * Times a frame as the difference between two readings of the calling thread's CPU clock, so
 * BeginFrame and EndFrame must run on one thread. Open comes first, and Close adds the last
 * record.
 */
#include "app/FrameTimeLog.h"

#include <fmt/format.h>

#include <ctime>
#include <fstream>
#include <unistd.h>

bool FrameTimeLog::Open(const std::string& path, std::string& error)
{
    path_ = path;
    out_.open(path, std::ios::trunc);
    if (!out_)
    {
        error = "cannot write the frame times to " + path;
        return false;
    }
    out_ << "# frame N cpu_ms loading | round R rss_kb KB frame N | end rss_kb KB frame N\n";
    return true;
}

void FrameTimeLog::BeginFrame()
{
    frameStart_ = ThreadCpuMillis();
}

void FrameTimeLog::EndFrame(int64_t frame, bool loading)
{
    lastFrame_ = frame;
    // A frame 7 that took 4.25 ms with no loading is written as "frame 7 4.250 0".
    out_ << fmt::format("frame {0} {1:.3f} {2}\n", frame, ThreadCpuMillis() - frameStart_,
                        loading || roundEnded_ ? 1 : 0);
    roundEnded_ = false;
}

void FrameTimeLog::Round(int round)
{
    out_ << fmt::format("round {0} rss_kb {1} frame {2}\n", round, ResidentKilobytes(), lastFrame_);
    roundEnded_ = true;
}

bool FrameTimeLog::Close()
{
    out_ << fmt::format("end rss_kb {0} frame {1}\n", ResidentKilobytes(), lastFrame_);
    out_.close();
    // Stream errors stick, so this one test also covers lines that failed earlier.
    return !out_.fail();
}

double FrameTimeLog::ThreadCpuMillis()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    // 2 s and 500000 ns give 2000.5 ms.
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

int64_t FrameTimeLog::ResidentKilobytes()
{
    // The second field of statm is the resident page count.
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0, resident = 0;
    if (!(statm >> size >> resident))
        return -1;
    // 300 pages of 4096 bytes give 1200 kB.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}
