// Integer device geometry of windows, controls and canvases: points, sizes and rectangles in pixels.
#pragma once

namespace platform {

struct point
{
    int x = 0;
    int y = 0;
    friend bool operator==(const point&, const point&) = default;
};

struct size
{
    int width = 0;
    int height = 0;
    friend bool operator==(const size&, const size&) = default;
};

/// A rectangle whose right and bottom edges are exclusive, as on the Windows desktop.
struct rect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    bool contains(point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    friend bool operator==(const rect&, const rect&) = default;
};

} // namespace platform
