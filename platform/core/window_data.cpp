// Window text, window longs and the procedure chain.
#include "platform/core/handle_counter.h"
#include "platform/core/message_payload.h"
#include "platform/core/message_queue.h"
#include "platform/core/messages.h"
#include "platform/core/process_state.h"
#include "platform/core/window.h"
#include "platform/core/window_record.h"

#include <unordered_map>

namespace plat {

namespace {

// Procedures stand for themselves in the code and for tokens in 32-bit cells.
struct ProcedureTokens {
    std::unordered_map<WndProc, int32_t> byProcedure;
    std::unordered_map<int32_t, WndProc> byToken;
};

ProcedureTokens& procedureTokens()
{
    static ProcessState<ProcedureTokens> tokens;
    return tokens.get();
}

} // namespace

int32_t setWindowText(Hwnd window, const std::string& gbkText)
{
    if (!findWindow(window))
        return 0;
    PayloadBinding binding(PayloadKind::Text, &gbkText);
    return sendMessage(window, WM_SETTEXT, 0, binding.token()) ? 1 : 0;
}

int32_t getWindowTextLength(Hwnd window)
{
    if (!findWindow(window))
        return 0;
    return sendMessage(window, WM_GETTEXTLENGTH, 0, 0);
}

std::string getWindowText(Hwnd window)
{
    std::string text;
    int32_t length = getWindowTextLength(window);
    if (length <= 0)
        return text;
    PayloadBinding binding(PayloadKind::TextBuffer, &text);
    sendMessage(window, WM_GETTEXT, static_cast<Wparam>(length) + 1, binding.token());
    return text;
}

WndProc setWindowProc(Hwnd window, WndProc procedure)
{
    WindowRecord* record = findWindow(window);
    if (!record || !procedure)
        return nullptr;
    WndProc previous = record->proc;
    record->proc = procedure;
    return previous;
}

WndProc getWindowProc(Hwnd window)
{
    WindowRecord* record = findWindow(window);
    return record ? record->proc : nullptr;
}

Lresult callWindowProc(WndProc procedure, Hwnd window, uint32_t message, Wparam wParam, Lparam lParam)
{
    if (!procedure)
        return 0;
    return procedure(window, message, wParam, lParam);
}

int32_t procedureToken(WndProc procedure)
{
    if (!procedure)
        return 0;
    ProcedureTokens& tokens = procedureTokens();
    auto it = tokens.byProcedure.find(procedure);
    if (it != tokens.byProcedure.end())
        return it->second;
    int32_t token = static_cast<int32_t>(newHandle());
    tokens.byProcedure[procedure] = token;
    tokens.byToken[token] = procedure;
    return token;
}

WndProc procedureFromToken(int32_t token)
{
    ProcedureTokens& tokens = procedureTokens();
    auto it = tokens.byToken.find(token);
    return it == tokens.byToken.end() ? nullptr : it->second;
}

int32_t setWindowLong(Hwnd window, int32_t index, int32_t value)
{
    WindowRecord* record = findWindow(window);
    if (!record)
        return 0;
    int32_t previous = 0;
    switch (index) {
    case GWL_WNDPROC: {
        WndProc procedure = procedureFromToken(value);
        if (!procedure)
            return 0;
        previous = procedureToken(record->proc);
        record->proc = procedure;
        return previous;
    }
    case GWL_ID:
        previous = record->id;
        record->id = value;
        return previous;
    case GWL_STYLE:
        previous = static_cast<int32_t>(record->style | (record->visible ? WS_VISIBLE : 0));
        record->style = static_cast<uint32_t>(value) & ~WS_VISIBLE;
        return previous;
    case GWL_EXSTYLE:
        previous = static_cast<int32_t>(record->exStyle);
        record->exStyle = static_cast<uint32_t>(value);
        return previous;
    case GWL_USERDATA:
        previous = record->userData;
        record->userData = value;
        return previous;
    default:
        return 0;
    }
}

int32_t getWindowLong(Hwnd window, int32_t index)
{
    WindowRecord* record = findWindow(window);
    if (!record)
        return 0;
    switch (index) {
    case GWL_WNDPROC:
        return procedureToken(record->proc);
    case GWL_ID:
        return record->id;
    case GWL_STYLE:
        // The visibility bit reads from the window's state, as it is kept there.
        return static_cast<int32_t>(record->style | (record->visible ? WS_VISIBLE : 0));
    case GWL_EXSTYLE:
        return static_cast<int32_t>(record->exStyle);
    case GWL_USERDATA:
        return record->userData;
    default:
        return 0;
    }
}

} // namespace plat
