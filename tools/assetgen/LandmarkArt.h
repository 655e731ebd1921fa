// The landmark of each country and world city, drawn into the expansion dialog's picture of that spot.
#pragma once

#include "Canvas.h"

namespace art {

inline constexpr int kCountryPlaces = 10;
inline constexpr int kWorldPlaces = 12;

// Country places 0-9 (Sapporo ... Fukuoka) and world places 0-11 (Paris ... Sydney), in the order of the
// spot list; the landmark stands on the ground line groundY in the left part of the picture.
void countryLandmark(Canvas& c, int place, float groundY);
void worldLandmark(Canvas& c, int place, float groundY);

}  // namespace art
