/*
 * Maps zoom step indexes 1 to 15 onto scale factors, steps them within that range, and centres a
 * panel in an area.
 */
#include "catalogue/ImageZoom.h"

#include <algorithm>

namespace hotel {

double zoomFactor(int index)
{
    static const double factors[kZoomSteps] = {0.05, 0.07, 0.1, 0.15, 0.2, 0.3, 0.5, 0.7, 1.0, 1.5, 2.0, 3.0, 5.0, 7.0, 10.0};
    // The index is clamped first, so index 0 reads 0.05 and index 20 reads 10.0.
    return factors[std::clamp(index, 1, kZoomSteps) - 1];
}

int zoomIn(int index)
{
    return std::min(index + 1, kZoomSteps);
}

int zoomOut(int index)
{
    return std::max(index - 1, 1);
}

int centredOffset(int area, int panel)
{
    return panel < area ? (area - panel) / 2 : 0;
}

} // namespace hotel
