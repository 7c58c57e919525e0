// The default window procedure; see def_window_proc.h.
#include "platform/core/def_window_proc.h"

#include "platform/backend/backend.h"
#include "platform/core/message_payload.h"
#include "platform/core/message_queue.h"
#include "platform/core/messages.h"
#include "platform/core/paint.h"
#include "platform/core/window.h"
#include "platform/core/window_record.h"
#include "platform/core/window_system.h"
#include "platform/text/code_page.h"

#include <algorithm>

namespace plat {

namespace {

// The longest prefix of at most `limit` bytes that does not end inside a two-byte
// character.
size_t gbkPrefixLength(const std::string& text, size_t limit)
{
    size_t position = 0;
    limit = std::min(limit, text.size());
    while (position < limit) {
        size_t step
            = (isGbkLeadByte(static_cast<unsigned char>(text[position])) && position + 1 < text.size()) ? 2
                                                                                                        : 1;
        if (position + step > limit)
            break;
        position += step;
    }
    return position;
}

Lresult setText(Hwnd window, Lparam lParam)
{
    WindowRecord* record = findWindow(window);
    const std::string* text = textFrom(lParam);
    if (!record)
        return 0;
    record->text = text ? *text : std::string();
    if (Backend* backend = installedBackend())
        backend->setTitle(window, record->text);
    return 1;
}

Lresult getText(Hwnd window, Wparam bufferSize, Lparam lParam)
{
    WindowRecord* record = findWindow(window);
    std::string* buffer = textBufferFrom(lParam);
    if (!record || !buffer || bufferSize == 0)
        return 0;
    size_t length = gbkPrefixLength(record->text, static_cast<size_t>(bufferSize) - 1);
    buffer->assign(record->text, 0, length);
    return static_cast<Lresult>(length);
}

} // namespace

Lresult defWindowProc(Hwnd window, uint32_t message, Wparam wParam, Lparam lParam)
{
    switch (message) {
    case WM_NCCREATE:
        return 1;
    case WM_CLOSE:
        destroyWindow(window);
        return 0;
    case WM_PAINT: {
        PaintStruct paint;
        beginPaint(window, paint);
        endPaint(window, paint);
        return 0;
    }
    case WM_SETTEXT:
        return setText(window, lParam);
    case WM_GETTEXT:
        return getText(window, wParam, lParam);
    case WM_GETTEXTLENGTH: {
        WindowRecord* record = findWindow(window);
        return record ? static_cast<Lresult>(record->text.size()) : 0;
    }
    case WM_MOUSEWHEEL: {
        // A child that does not scroll hands the wheel to its parent.
        WindowRecord* record = findWindow(window);
        Hwnd parent = record ? record->parent : 0;
        return parent != 0 ? sendMessage(parent, message, wParam, lParam) : 0;
    }
    case WM_GETACCESSIBLETREE:
    case WM_ACCESSIBLEACTION:
        // No self-drawn controls: the window is an empty panel and does nothing.
        return 0;
    case WM_NCLBUTTONDOWN: {
        int32_t hitCode = static_cast<int32_t>(wParam);
        bool move = hitCode == HTCAPTION;
        bool size = hitCode >= HTLEFT && hitCode <= HTBOTTOMRIGHT;
        Backend* backend = installedBackend();
        if ((move || size) && backend && findWindow(window))
            backend->moveSizeLoop(window, hitCode);
        return 0;
    }
    default:
        return 0;
    }
}

} // namespace plat
