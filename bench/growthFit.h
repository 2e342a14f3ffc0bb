#pragma once
// The growth exponent of a cost over sizes: the least-squares slope of log(cost) over log(size)
// (1: linear, 2: quadratic).

#include <cmath>
#include <vector>

inline double growthExponent(const std::vector<double>& sizes, const std::vector<double>& costs) {
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    const double n = static_cast<double>(sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        const double x = std::log(sizes[i]), y = std::log(costs[i]);
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}
