#pragma once
// The one source of time: seconds since 1970 and the local calendar. Tests replace it.
#include <cstdint>
#include <functional>

struct Store;

struct CalendarTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t Now() const = 0;
    virtual CalendarTime Local(std::int64_t secondsSince1970) const = 0;
};

// The system clock and the system's time zone.
class SystemClock : public Clock {
public:
    std::int64_t Now() const override;
    CalendarTime Local(std::int64_t secondsSince1970) const override;
};

const Clock &TheClock(Store &store);
// Installs a clock (nullptr restores the system clock); the caller keeps it alive.
void SetClock(Store &store, const Clock *clock);

// Seconds since 1970 as the 32-bit value stored in records.
std::int32_t NowSeconds32(Store &store);
