#pragma once

// Small helpers every benchmark here shares.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

// A monotonic clock reading in nanoseconds.
inline int64_t NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

inline double Ms(int64_t ns)
{
    return double(ns) / 1e6;
}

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

// A field of /proc/<process>/status in KiB ("self" for this process); -1
// when missing.
inline long ProcStatusKiB(const std::string& process, const char* key)
{
    std::ifstream status("/proc/" + process + "/status");
    std::string line;
    const size_t n = std::strlen(key);
    while (std::getline(status, line)) {
        if (line.compare(0, n, key) == 0 && line.size() > n && line[n] == ':')
            return std::atol(line.c_str() + n + 1);
    }
    return -1;
}
