#pragma once
// The wall clock and the monotonic clock behind one interface, so that tests and the
// deterministic headless mode can move time themselves.
#include <cstdint>

class Clock
{
public:
    virtual ~Clock() = default;
    // Microseconds since 1970-01-01 00:00 UTC.
    virtual int64_t UtcMicros() const = 0;
    // Seconds on a clock that never goes back.
    virtual double MonotonicSeconds() const = 0;
    // Offset of the device's local wall clock from UTC at the given UTC second.
    virtual int64_t LocalOffsetSeconds(int64_t utcSeconds) const;

    int64_t UtcMillis() const { return UtcMicros() / 1000; }
    int64_t UtcSeconds() const;
};

class SystemClock final : public Clock
{
public:
    int64_t UtcMicros() const override;
    double MonotonicSeconds() const override;
};

// A clock that only moves when told to; the wall clock may also be set back.
class ManualClock final : public Clock
{
public:
    explicit ManualClock(int64_t utcMicros = 1'700'000'000'000'000, int64_t localOffsetSeconds = 0)
        : utcMicros_(utcMicros), offset_(localOffsetSeconds)
    {
    }
    int64_t UtcMicros() const override { return utcMicros_; }
    double MonotonicSeconds() const override { return monotonic_; }
    int64_t LocalOffsetSeconds(int64_t) const override { return offset_; }

    // Moves both clocks forward.
    void Advance(double seconds);
    // Sets only the wall clock, as a user changing the device time would.
    void SetUtcMicros(int64_t utcMicros) { utcMicros_ = utcMicros; }
    void SetLocalOffsetSeconds(int64_t offset) { offset_ = offset; }

private:
    int64_t utcMicros_;
    int64_t offset_;
    double monotonic_ = 0;
};
