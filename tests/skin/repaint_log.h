// A log of the single-control repaints the repaint watcher sees (control_repaint.h):
// tests install recordRepaint and read repaintLog to check which operations and
// pointer events repaint which control.
#pragma once

#include "skin/engine/control_repaint.h"

#include <cstdint>
#include <vector>

namespace skintest {

struct Repaint {
    SkinKind kind;
    int32_t window;
    int32_t control;
    friend bool operator==(const Repaint&, const Repaint&) = default;
};

inline std::vector<Repaint>& repaintLog()
{
    static std::vector<Repaint> log;
    return log;
}

inline void recordRepaint(SkinKind kind, int32_t window, int32_t control)
{
    repaintLog().push_back(Repaint { kind, window, control });
}

} // namespace skintest
