#pragma once
// Median wall-clock time of repeated runs, for the timing programs here.

#include <algorithm>
#include <chrono>
#include <vector>

template <class Work>
double MedianSeconds(int runs, Work&& work)
{
    std::vector<double> seconds;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(seconds.begin(), seconds.begin() + runs / 2, seconds.end());
    return seconds[runs / 2];
}
