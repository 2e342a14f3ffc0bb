#pragma once
// A rectangle in points; y grows downwards.

struct PMRect {
    double left = 0, top = 0, right = 0, bottom = 0;
    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    bool operator==(const PMRect&) const = default;
};
