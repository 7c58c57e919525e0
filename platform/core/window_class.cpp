// Window classes and class longs; see window_class.h.
#include "platform/core/window_class.h"

#include "platform/core/handle_counter.h"
#include "platform/core/messages.h"
#include "platform/core/window_record.h"

namespace plat {

namespace {

std::string classKey(const std::string& name)
{
    std::string key = name;
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

uint32_t* classLongCell(WindowClassRecord& record, int32_t index)
{
    switch (index) {
    case GCL_HCURSOR:
        return &record.info.cursor;
    case GCL_HICON:
        return &record.info.icon;
    case GCL_HBRBACKGROUND:
        return &record.info.background;
    case GCL_STYLE:
        return &record.info.style;
    default:
        return nullptr;
    }
}

} // namespace

WindowClassRecord* findClass(const std::string& className)
{
    auto& classes = windowSystem().classes;
    auto it = classes.find(classKey(className));
    return it == classes.end() ? nullptr : it->second.get();
}

uint32_t registerClass(const WindowClass& windowClass)
{
    if (windowClass.className.empty() || !windowClass.windowProc || findClass(windowClass.className))
        return 0;
    auto record = std::make_unique<WindowClassRecord>();
    record->atom = newHandle();
    record->info = windowClass;
    uint32_t atom = record->atom;
    windowSystem().classes[classKey(windowClass.className)] = std::move(record);
    return atom;
}

int32_t unregisterClass(const std::string& className)
{
    WindowClassRecord* record = findClass(className);
    if (!record || record->windowCount > 0)
        return 0;
    windowSystem().classes.erase(classKey(className));
    return 1;
}

int32_t getClassInfo(const std::string& className, WindowClass& out)
{
    WindowClassRecord* record = findClass(className);
    if (!record)
        return 0;
    out = record->info;
    return 1;
}

uint32_t getClassLong(Hwnd window, int32_t index)
{
    WindowRecord* record = findWindow(window);
    if (!record || !record->windowClass)
        return 0;
    uint32_t* cell = classLongCell(*record->windowClass, index);
    return cell ? *cell : 0;
}

uint32_t setClassLong(Hwnd window, int32_t index, uint32_t value)
{
    WindowRecord* record = findWindow(window);
    if (!record || !record->windowClass)
        return 0;
    uint32_t* cell = classLongCell(*record->windowClass, index);
    if (!cell)
        return 0;
    uint32_t previous = *cell;
    *cell = value;
    return previous;
}

} // namespace plat
