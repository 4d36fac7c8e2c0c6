#pragma once

#include <algorithm>
#include <vector>

// The middle of a set of timings (0 for none): single outliers on a busy
// machine do not move it.
inline double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
