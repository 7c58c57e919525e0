// ControlId: the name a control gets at creation and keeps for every later operation.
// The creation operations call it; it reads the clock and the program's random
// generator and keeps no state of its own.
#pragma once

#include <string>
#include <vector>

// Year, month, day, hour, minute and second as plain decimals without leading zeros,
// then a letter, a digit, a letter and a digit, each letter drawn after a reseed from
// the clock ("20245712305a3K7"). 13 to 18 characters for the years 1000 to 9999.
std::string makeControlId();

// A ControlId that differs from every id in `taken` (the ids of the same kind in the
// window), drawn again while it does not; after a bounded number of draws a counter is
// appended, so the result is always new.
std::string uniqueControlId(const std::vector<const std::string*>& taken);
