// Stand-ins until the control operations are written: they do nothing.
#include "skin/controls/skin_control_routines.h"

void captionButtonAction(int32_t, int32_t, int32_t) { }
int32_t showPage(int32_t, int32_t) { return 0; }
std::string readWindowText(plat::Hwnd) { return std::string(); }
plat::Hfont applyEditFont(
    plat::Hwnd, const std::string&, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)
{
    return 0;
}
