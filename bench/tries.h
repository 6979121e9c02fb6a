#pragma once
// The timing of a benchmark's tries, taken with a steady clock.

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// The middle one of the tries, so that a try the machine slowed down weighs nothing.
inline double medianMs(std::vector<Clock::duration> tries)
{
    std::sort(tries.begin(), tries.end());
    const std::size_t n = tries.size();
    return n % 2 ? ms(tries[n / 2]) : (ms(tries[n / 2 - 1]) + ms(tries[n / 2])) / 2;
}

}
