/*
 * Supplies the time from the clock installed in the store, or from one shared SystemClock when
 * that pointer is null.
 */
#include "clock.h"

#include "store.h"

#include <ctime>

std::int64_t SystemClock::Now() const
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

CalendarTime SystemClock::Local(std::int64_t secondsSince1970) const
{
    const std::time_t t = static_cast<std::time_t>(secondsSince1970);
    std::tm tm {};
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

const Clock &TheClock(Store &store)
{
    static const SystemClock systemClock;
    const Clock *clock = store.clock;
    return clock ? *clock : systemClock;
}

void SetClock(Store &store, const Clock *clock)
{
    store.clock = clock;
}

std::int32_t NowSeconds32(Store &store)
{
    return static_cast<std::int32_t>(TheClock(store).Now());
}
