#pragma once
// A point and a rectangle in points; y grows downwards.

struct PMPoint {
    double x = 0, y = 0;
    bool operator==(const PMPoint&) const = default;
};

struct PMRect {
    double left = 0, top = 0, right = 0, bottom = 0;
    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    // Edges included.
    bool PointIn(const PMPoint& p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
    // Strict: rectangles that only touch do not intersect.
    bool Intersects(const PMRect& r) const { return left < r.right && r.left < right && top < r.bottom && r.top < bottom; }
    PMRect Moved(double dx, double dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    bool operator==(const PMRect&) const = default;
};
