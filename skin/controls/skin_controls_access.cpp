// SkinControls: the names and live status that assistive technology is told beyond
// what the records hold (the window's accessibleLabels).
#include "platform/core/accessible.h"
#include "skin/controls/control_access.h"
#include "skin/controls/skin_controls.h"
#include "skin/engine/accessible_kinds.h"

namespace {

template <class Record, class Change>
int32_t changeLabel(plat::Hwnd host, const std::string& id, Change change)
{
    controlaccess::Located<Record> found = controlaccess::locate<Record>(host, id);
    if (!found)
        return 0;
    const SkinControlRef control { Record::kind, found.controlNumber };
    std::vector<SkinAccessibleLabel>& labels = found.window->accessibleLabels;
    SkinAccessibleLabel* label = nullptr;
    for (SkinAccessibleLabel& existing : labels) {
        if (existing.control == control)
            label = &existing;
    }
    if (!label) {
        labels.push_back(SkinAccessibleLabel { control, {}, {}, false });
        label = &labels.back();
    }
    change(*label);
    if (found.controlNumber <= accessibleMaxNumber)
        plat::notifyAccessibleChange(found.window->hostWindow,
            skinAccessibleKey(Record::kind, found.controlNumber), plat::AccessibleChange::Name);
    return 1;
}

} // namespace

int32_t SkinControls::buttonSetAccessibleName(
    plat::Hwnd host, const std::string& id, const std::string& name) const
{
    return changeLabel<SkinButton>(host, id, [&](SkinAccessibleLabel& label) { label.name = name; });
}

int32_t SkinControls::switchSetAccessibleNames(
    plat::Hwnd host, const std::string& id, const std::string& nameOff, const std::string& nameOn) const
{
    return changeLabel<SkinSwitch>(host, id, [&](SkinAccessibleLabel& label) {
        label.name = nameOff;
        label.nameOn = nameOn;
    });
}

int32_t SkinControls::labelSetLive(plat::Hwnd host, const std::string& id, int32_t flag) const
{
    return changeLabel<SkinLabel>(host, id, [flag](SkinAccessibleLabel& label) { label.live = flag == 1; });
}
