#pragma once

// The image viewer's zoom steps: index 1 to 15 into a table of factors, 9 = natural size.

namespace hotel {

inline constexpr int kZoomSteps = 15;
inline constexpr int kNaturalZoom = 9;

// The factor of a step (clamped into 1..15): 0.05, 0.07, 0.1, ... 1.0 at 9, ... 10.0 at 15.
double zoomFactor(int index);
// One step in or out, kept inside 1..15.
int zoomIn(int index);
int zoomOut(int index);
inline bool canZoomIn(int index)
{
    return index < kZoomSteps;
}
inline bool canZoomOut(int index)
{
    return index > 1;
}
// Where a panel of size `panel` goes in an area of size `area` along one direction: centred while
// smaller, at the edge otherwise.
int centredOffset(int area, int panel);

} // namespace hotel
