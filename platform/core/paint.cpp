// Dirty rectangles and the paint cycle; see paint.h.
#include "platform/core/paint.h"

#include "platform/core/message_queue.h"
#include "platform/core/messages.h"
#include "platform/core/window_record.h"
#include "platform/gdi/device_context.h"

namespace plat {

int32_t invalidateRect(Hwnd window, const Rect* rect, int32_t erase)
{
    WindowRecord* record = findWindow(window);
    if (!record)
        return 0;
    Rect whole = rectFromSize(0, 0, record->rect.width(), record->rect.height());
    Rect added = rect ? intersectRect(*rect, whole) : whole;
    record->dirty = unionRect(record->dirty, added);
    if (erase && !added.isEmpty())
        record->erasePending = true;
    return 1;
}

int32_t validateRect(Hwnd window, const Rect* rect)
{
    WindowRecord* record = findWindow(window);
    if (!record)
        return 0;
    if (!rect || unionRect(*rect, record->dirty) == *rect) {
        record->dirty = Rect {};
        record->erasePending = false;
    }
    return 1;
}

int32_t getUpdateRect(Hwnd window, Rect* out, int32_t)
{
    WindowRecord* record = findWindow(window);
    if (!record || record->dirty.isEmpty())
        return 0;
    if (out)
        *out = record->dirty;
    return 1;
}

int32_t updateWindow(Hwnd window)
{
    WindowRecord* record = findWindow(window);
    if (!record)
        return 0;
    if (!record->dirty.isEmpty() && isShowing(*record))
        sendMessage(window, WM_PAINT, 0, 0);
    return 1;
}

Hdc beginPaint(Hwnd window, PaintStruct& paint)
{
    paint = PaintStruct {};
    WindowRecord* record = findWindow(window);
    if (!record)
        return 0;
    paint.paint = record->dirty;
    paint.erase = record->erasePending ? 1 : 0;
    record->dirty = Rect {};
    record->erasePending = false;
    paint.hdc = getDc(window);
    return paint.hdc;
}

int32_t endPaint(Hwnd window, const PaintStruct& paint)
{
    if (paint.hdc == 0)
        return 0;
    return releaseDc(window, paint.hdc);
}

Hwnd windowNeedingPaint()
{
    for (auto& [handle, record] : windowSystem().windows) {
        if (!record->dirty.isEmpty() && isShowing(*record))
            return handle;
    }
    return 0;
}

} // namespace plat
