// The "Edit" class; see edit_control.h. Sections: text model, layout, painting,
// message handlers, the window procedure and the public operations.
#include "platform/core/edit_control.h"

#include "platform/backend/backend.h"
#include "platform/core/def_window_proc.h"
#include "platform/core/focus.h"
#include "platform/core/message_payload.h"
#include "platform/core/message_queue.h"
#include "platform/core/messages.h"
#include "platform/core/paint.h"
#include "platform/core/process_state.h"
#include "platform/core/window.h"
#include "platform/core/window_class.h"
#include "platform/core/window_record.h"
#include "platform/core/window_system.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/surface.h"
#include "platform/text/code_page.h"

#include <algorithm>
#include <map>
#include <vector>

namespace plat {

namespace {

// --- text model ------------------------------------------------------------------

struct EditState {
    std::string text; // GBK
    size_t anchor = 0; // where the selection started
    size_t caret = 0; // where it ends; the caret shows here
    Hfont font = 0;
    bool focused = false;
    int pendingLead = -1; // a typed GBK lead byte waiting for its trail byte
    int32_t scrollX = 0; // single line: pixels scrolled to keep the caret visible
    int32_t firstLine = 0; // multi-line: the top line shown
    // The colours of the last paint, for a native entry to match.
    Colorref textColour = CLR_INVALID;
    Colorref fillColour = CLR_INVALID;
};

std::map<Hwnd, EditState>& edits()
{
    static ProcessState<std::map<Hwnd, EditState>> table;
    return table.get();
}

EditState* findEdit(Hwnd edit)
{
    auto it = edits().find(edit);
    return it == edits().end() ? nullptr : &it->second;
}

size_t charLength(const std::string& text, size_t at)
{
    return (isGbkLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size()) ? 2 : 1;
}

// The position clamped to the text and moved to the start of the character holding it.
size_t snapPosition(const std::string& text, size_t position)
{
    position = std::min(position, text.size());
    size_t at = 0;
    while (at < position) {
        size_t next = at + charLength(text, at);
        if (next > position)
            return at;
        at = next;
    }
    return at;
}

// Where the character before `position` starts (position is a character start).
size_t previousCharStart(const std::string& text, size_t position)
{
    size_t at = 0;
    size_t previous = 0;
    while (at < position) {
        previous = at;
        at += charLength(text, at);
    }
    return previous;
}

size_t selectionStart(const EditState& state) { return std::min(state.anchor, state.caret); }
size_t selectionEnd(const EditState& state) { return std::max(state.anchor, state.caret); }

uint32_t editStyle(Hwnd edit)
{
    WindowRecord* record = findWindow(edit);
    return record ? record->style : 0;
}

void tellBackend(Hwnd edit, const EditState& state)
{
    Backend* backend = installedBackend();
    WindowRecord* record = findWindow(edit);
    if (!backend || !record)
        return;
    NativeEditInfo info;
    info.edit = edit;
    info.parent = record->parent;
    info.rect = record->rect;
    info.style = record->style;
    info.text = state.text;
    info.selectionStart = static_cast<int32_t>(selectionStart(state));
    info.selectionEnd = static_cast<int32_t>(selectionEnd(state));
    info.font = state.font;
    info.textColour = state.textColour;
    info.backgroundColour = state.fillColour;
    backend->updateNativeEdit(info);
}

// Every change of the model ends here: the record's copy of the text, the native
// side, a repaint and, for a new text, the parent's notification.
void changed(Hwnd edit, bool textChanged)
{
    EditState* state = findEdit(edit);
    WindowRecord* record = findWindow(edit);
    if (!state || !record)
        return;
    record->text = state->text;
    tellBackend(edit, *state);
    invalidateRect(edit, nullptr, 1);
    if (textChanged && record->parent != 0) {
        Wparam wParam = (EN_CHANGE << 16) | (static_cast<uint32_t>(record->id) & 0xFFFFu);
        sendMessage(record->parent, WM_COMMAND, wParam, static_cast<Lparam>(edit));
    }
}

void replaceSelection(EditState& state, const std::string& insert)
{
    size_t start = selectionStart(state);
    size_t end = selectionEnd(state);
    state.text.replace(start, end - start, insert);
    state.caret = start + insert.size();
    state.anchor = state.caret;
}

// --- layout --------------------------------------------------------------------

// The headless model's text metrics: a single-byte character is half the font's
// pixel height wide, a two-byte character the full height.
int32_t fontPixelHeight(Hfont font)
{
    FontDescription description;
    if (font == 0 || !getFontDescription(font, description) || description.height == 0)
        return 16;
    return std::clamp(std::abs(description.height), 4, 256);
}

struct Glyph {
    size_t start = 0;
    size_t length = 0;
    int32_t line = 0;
    int32_t x = 0; // from the line's start
    int32_t width = 0;
    unsigned char byte = 0; // the first byte, for blanks and line breaks
};

struct Layout {
    std::vector<Glyph> glyphs;
    std::vector<int32_t> lineWidths;
    int32_t lineHeight = 16;
};

constexpr int32_t scrollBarWidth = 17;

struct Frame {
    Rect text; // where text is drawn, client coordinates
    bool border = false;
    bool scrollBar = false;
};

Frame frameOf(Hwnd edit)
{
    Frame frame;
    Rect client;
    getClientRect(edit, client);
    uint32_t style = editStyle(edit);
    frame.border = (style & WS_BORDER) != 0;
    frame.scrollBar = (style & WS_VSCROLL) != 0;
    frame.text = client;
    if (frame.border)
        frame.text = Rect { client.left + 1, client.top + 1, client.right - 1, client.bottom - 1 };
    if (frame.scrollBar)
        frame.text.right = std::max(frame.text.left, frame.text.right - scrollBarWidth);
    return frame;
}

Layout layOut(const EditState& state, uint32_t style, int32_t availableWidth)
{
    Layout layout;
    int32_t height = fontPixelHeight(state.font);
    layout.lineHeight = height;
    bool multiLine = (style & ES_MULTILINE) != 0;
    bool password = (style & ES_PASSWORD) != 0 && !multiLine;
    int32_t line = 0;
    int32_t x = 0;
    layout.lineWidths.push_back(0);
    for (size_t at = 0; at < state.text.size();) {
        Glyph glyph;
        glyph.start = at;
        glyph.length = charLength(state.text, at);
        glyph.byte = static_cast<unsigned char>(state.text[at]);
        at += glyph.length;
        if (multiLine && glyph.byte == '\r' && at < state.text.size() && state.text[at] == '\n') {
            // CR LF ends the line; the pair is one position step wide and not drawn.
            glyph.length = 2;
            ++at;
            glyph.line = line;
            glyph.x = x;
            layout.glyphs.push_back(glyph);
            ++line;
            x = 0;
            layout.lineWidths.push_back(0);
            continue;
        }
        glyph.width = (glyph.length == 2 && !password) ? height : std::max(1, height / 2);
        // A multi-line edit wraps a character that would cross its right edge.
        if (multiLine && x > 0 && x + glyph.width > availableWidth) {
            ++line;
            x = 0;
            layout.lineWidths.push_back(0);
        }
        glyph.line = line;
        glyph.x = x;
        x += glyph.width;
        layout.lineWidths[static_cast<size_t>(line)] = x;
        layout.glyphs.push_back(glyph);
    }
    return layout;
}

int32_t lineOffset(const Layout& layout, int32_t line, uint32_t style, int32_t availableWidth)
{
    int32_t width = layout.lineWidths[static_cast<size_t>(line)];
    if (width >= availableWidth)
        return 0;
    if (style & ES_CENTER)
        return (availableWidth - width) / 2;
    if (style & ES_RIGHT)
        return availableWidth - width;
    return 0;
}

// Line and x (from the line's start) of the caret at `position`.
void caretPlace(const Layout& layout, size_t position, int32_t& line, int32_t& x)
{
    line = 0;
    x = 0;
    for (const Glyph& glyph : layout.glyphs) {
        if (glyph.start >= position) {
            line = glyph.line;
            x = glyph.x;
            return;
        }
        line = glyph.line;
        x = glyph.x + glyph.width;
        if (glyph.width == 0) { // a line break: after it the next line starts
            line = glyph.line + 1;
            x = 0;
        }
    }
}

// Keeps the caret inside the visible part.
void scrollToCaret(EditState& state, const Layout& layout, uint32_t style, const Rect& text)
{
    int32_t line = 0;
    int32_t x = 0;
    caretPlace(layout, state.caret, line, x);
    if (style & ES_MULTILINE) {
        int32_t visibleLines = std::max(1, text.height() / layout.lineHeight);
        state.scrollX = 0;
        if (line < state.firstLine)
            state.firstLine = line;
        else if (line >= state.firstLine + visibleLines)
            state.firstLine = line - visibleLines + 1;
        return;
    }
    state.firstLine = 0;
    int32_t width = text.width();
    if (layout.lineWidths[0] < width) {
        state.scrollX = 0;
        return;
    }
    if (x - state.scrollX > width - 1)
        state.scrollX = x - width + 1;
    else if (x < state.scrollX)
        state.scrollX = x;
}

// --- painting --------------------------------------------------------------------

void fillBox(Surface& surface, Rect box, Colorref colour)
{
    box = intersectRect(box, rectFromSize(0, 0, surface.width(), surface.height()));
    uint32_t pixel = pixelFromColorref(colour);
    for (int32_t y = box.top; y < box.bottom; ++y) {
        uint32_t* row = surface.row(y);
        for (int32_t x = box.left; x < box.right; ++x)
            row[x] = pixel;
    }
}

void fillBoxClipped(Surface& surface, const Rect& box, const Rect& clip, Colorref colour)
{
    fillBox(surface, intersectRect(box, clip), colour);
}

constexpr Colorref windowColour = rgb(255, 255, 255);
constexpr Colorref faceColour = rgb(240, 240, 240);
constexpr Colorref windowTextColour = rgb(0, 0, 0);
constexpr Colorref frameColour = rgb(100, 100, 100);
constexpr Colorref highlightColour = rgb(0, 120, 215);
constexpr Colorref highlightTextColour = rgb(255, 255, 255);

// One character: a block in the lower part of its cell; '*' (the password mark) a
// small square in the middle, so the two never look alike.
void drawGlyph(Surface& surface, const Rect& cell, bool star, const Rect& clip, Colorref colour)
{
    int32_t w = cell.width();
    int32_t h = cell.height();
    Rect mark;
    if (star) {
        int32_t side = std::max(1, w / 2);
        int32_t left = cell.left + (w - side) / 2;
        int32_t top = cell.top + (h - side) / 2;
        mark = rectFromSize(left, top, side, side);
    } else {
        mark = Rect { cell.left + (w > 2 ? 1 : 0), cell.top + h / 4, cell.right - (w > 2 ? 1 : 0),
            cell.bottom - std::max(1, h / 8) };
    }
    fillBoxClipped(surface, mark, clip, colour);
}

void paintEdit(Hwnd edit)
{
    EditState* state = findEdit(edit);
    WindowRecord* record = findWindow(edit);
    if (!state || !record)
        return;
    uint32_t style = record->style;
    Hwnd parent = record->parent;
    PaintStruct paint;
    Hdc hdc = beginPaint(edit, paint);
    if (hdc == 0)
        return;
    bool readOnly = (style & ES_READONLY) != 0;
    setTextColor(hdc, windowTextColour);
    setBkColor(hdc, readOnly ? faceColour : windowColour);
    Hbrush brush = 0;
    if (parent != 0)
        brush = static_cast<Hbrush>(sendMessage(
            parent, readOnly ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, hdc, static_cast<Lparam>(edit)));
    // The parent's handler may have destroyed the edit.
    state = findEdit(edit);
    Surface* surface = dcSurface(hdc);
    if (!state || !surface) {
        endPaint(edit, paint);
        return;
    }
    Rect client;
    getClientRect(edit, client);
    Colorref fillColour = readOnly ? faceColour : windowColour;
    if (brush == 0 || !fillRect(hdc, client, brush)) {
        Hbrush fallback = createSolidBrush(fillColour);
        fillRect(hdc, client, fallback);
        deleteObject(fallback);
    } else {
        getBrushColour(brush, fillColour);
    }
    Colorref textColour = getTextColor(hdc);
    Colorref backColour = getBkColor(hdc);
    if (textColour != state->textColour || fillColour != state->fillColour) {
        state->textColour = textColour;
        state->fillColour = fillColour;
        tellBackend(edit, *state);
    }

    Frame frame = frameOf(edit);
    Layout layout = layOut(*state, style, frame.text.width());
    scrollToCaret(*state, layout, style, frame.text);
    bool password = (style & ES_PASSWORD) && !(style & ES_MULTILINE);
    bool showSelection = state->focused || (style & ES_NOHIDESEL);
    size_t selStart = selectionStart(*state);
    size_t selEnd = selectionEnd(*state);

    surface->beginAccess();
    for (const Glyph& glyph : layout.glyphs) {
        if (glyph.width == 0)
            continue;
        int32_t row = glyph.line - state->firstLine;
        if (row < 0)
            continue;
        int32_t left = frame.text.left + lineOffset(layout, glyph.line, style, frame.text.width()) + glyph.x
            - state->scrollX;
        int32_t top = frame.text.top + row * layout.lineHeight;
        Rect cell = rectFromSize(left, top, glyph.width, layout.lineHeight);
        bool selected = showSelection && glyph.start >= selStart && glyph.start < selEnd;
        fillBoxClipped(*surface, cell, frame.text, selected ? highlightColour : backColour);
        bool blank = !password && (glyph.byte == ' ' || glyph.byte == '\t');
        if (!blank)
            drawGlyph(*surface, cell, password || glyph.byte == '*', frame.text,
                selected ? highlightTextColour : textColour);
    }
    if (state->focused && selStart == selEnd) {
        int32_t line = 0;
        int32_t x = 0;
        caretPlace(layout, state->caret, line, x);
        int32_t row = line - state->firstLine;
        if (row >= 0 && static_cast<size_t>(line) < layout.lineWidths.size()) {
            int32_t left
                = frame.text.left + lineOffset(layout, line, style, frame.text.width()) + x - state->scrollX;
            int32_t top = frame.text.top + row * layout.lineHeight;
            fillBoxClipped(*surface, rectFromSize(left, top, 1, layout.lineHeight), frame.text, textColour);
        }
    }
    if (frame.border) {
        fillBox(*surface, Rect { client.left, client.top, client.right, client.top + 1 }, frameColour);
        fillBox(*surface, Rect { client.left, client.bottom - 1, client.right, client.bottom }, frameColour);
        fillBox(*surface, Rect { client.left, client.top, client.left + 1, client.bottom }, frameColour);
        fillBox(*surface, Rect { client.right - 1, client.top, client.right, client.bottom }, frameColour);
    }
    if (frame.scrollBar)
        fillBox(*surface,
            Rect { frame.text.right, frame.text.top, frame.text.right + scrollBarWidth, frame.text.bottom },
            faceColour);
    surface->endAccess();
    notifyDcDrawn(hdc, client);
    endPaint(edit, paint);
}

// The character position nearest the client point.
size_t positionAt(Hwnd edit, EditState& state, Point point)
{
    uint32_t style = editStyle(edit);
    Frame frame = frameOf(edit);
    Layout layout = layOut(state, style, frame.text.width());
    int32_t line = std::max(0, (point.y - frame.text.top) / layout.lineHeight + state.firstLine);
    line = std::min(line, static_cast<int32_t>(layout.lineWidths.size()) - 1);
    int32_t x
        = point.x - frame.text.left - lineOffset(layout, line, style, frame.text.width()) + state.scrollX;
    size_t position = state.text.size();
    bool seen = false;
    for (const Glyph& glyph : layout.glyphs) {
        if (glyph.line != line)
            continue;
        seen = true;
        if (glyph.width == 0 || x < glyph.x + glyph.width / 2)
            return glyph.start;
        position = glyph.start + glyph.length;
    }
    return seen ? position : state.text.size();
}

// --- message handlers --------------------------------------------------------------

Lresult getText(const EditState& state, Wparam bufferSize, Lparam lParam)
{
    std::string* buffer = textBufferFrom(lParam);
    if (!buffer || bufferSize == 0)
        return 0;
    size_t length = snapPosition(state.text, static_cast<size_t>(bufferSize) - 1);
    buffer->assign(state.text, 0, length);
    return static_cast<Lresult>(length);
}

Lresult getSelection(const EditState& state, Wparam wParam, Lparam lParam)
{
    int32_t start = static_cast<int32_t>(selectionStart(state));
    int32_t end = static_cast<int32_t>(selectionEnd(state));
    if (int32_t* out = integerFrom(static_cast<Lparam>(wParam)))
        *out = start;
    if (int32_t* out = integerFrom(lParam))
        *out = end;
    if (start > 0xFFFF || end > 0xFFFF)
        return -1;
    return static_cast<Lresult>((static_cast<uint32_t>(end) << 16) | static_cast<uint32_t>(start));
}

void setSelection(Hwnd edit, EditState& state, int32_t start, int32_t end)
{
    if (start == -1) {
        state.anchor = state.caret;
    } else {
        // Negative values read as unsigned are past every text: its end.
        auto position = [&](int32_t value) {
            return snapPosition(state.text, static_cast<size_t>(static_cast<uint32_t>(value)));
        };
        state.anchor = position(start);
        state.caret = position(end);
    }
    changed(edit, false);
}

// One typed byte. Returns whether the text changed.
bool typeByte(Hwnd edit, EditState& state, unsigned char byte)
{
    uint32_t style = editStyle(edit);
    if (style & ES_READONLY) {
        state.pendingLead = -1;
        return false;
    }
    if (state.pendingLead >= 0) {
        int lead = state.pendingLead;
        state.pendingLead = -1;
        if (byte >= 0x40 && byte != 0x7F && byte != 0xFF) {
            replaceSelection(state, std::string { static_cast<char>(lead), static_cast<char>(byte) });
            return true;
        }
        // Not a trail byte: the lone lead byte is dropped and this byte counts alone.
    }
    if (isGbkLeadByte(byte)) {
        state.pendingLead = byte;
        return false;
    }
    bool multiLine = (style & ES_MULTILINE) != 0;
    if (byte == 0x08) {
        size_t start = selectionStart(state);
        size_t end = selectionEnd(state);
        if (start == end) {
            if (start == 0)
                return false;
            // A line break is one step back, as it is one step forward.
            bool lineBreak = multiLine && start >= 2 && state.text.compare(start - 2, 2, "\r\n") == 0;
            start = lineBreak ? start - 2 : previousCharStart(state.text, start);
        }
        state.text.erase(start, end - start);
        state.anchor = state.caret = start;
        return true;
    }
    if (multiLine && byte == '\r') {
        replaceSelection(state, "\r\n");
        return true;
    }
    if (multiLine && byte == '\t') {
        replaceSelection(state, "\t");
        return true;
    }
    if (byte < 0x20 || byte == 0x7F || byte == 0x80 || byte == 0xFF)
        return false;
    replaceSelection(state, std::string(1, static_cast<char>(byte)));
    return true;
}

Lresult handleChar(Hwnd edit, Wparam wParam)
{
    EditState* state = findEdit(edit);
    if (!state)
        return 0;
    unsigned char byte = static_cast<unsigned char>(wParam & 0xFFu);
    if (typeByte(edit, *state, byte))
        changed(edit, true);
    if (Hwnd parent = getParent(edit))
        sendMessage(parent, WM_CHAR, byte, static_cast<Lparam>(edit));
    return 0;
}

void createModel(Hwnd edit, Lparam lParam)
{
    EditState state;
    if (const CreateStruct* create = createStructFrom(lParam))
        state.text = create->windowName;
    edits()[edit] = state;
}

void announce(Hwnd edit)
{
    Backend* backend = installedBackend();
    WindowRecord* record = findWindow(edit);
    EditState* state = findEdit(edit);
    if (!backend || !record || !state)
        return;
    NativeEditInfo info;
    info.edit = edit;
    info.parent = record->parent;
    info.rect = record->rect;
    info.style = record->style;
    info.text = state->text;
    backend->createNativeEdit(info);
}

// --- the window procedure -----------------------------------------------------------

Lresult editProc(Hwnd edit, uint32_t message, Wparam wParam, Lparam lParam)
{
    if (message == WM_NCCREATE) {
        createModel(edit, lParam);
        return 1;
    }
    EditState* state = findEdit(edit);
    if (!state)
        return defWindowProc(edit, message, wParam, lParam);
    switch (message) {
    case WM_CREATE:
        announce(edit);
        return 0;
    case WM_NCDESTROY:
        edits().erase(edit);
        return 0;
    case WM_SETTEXT: {
        const std::string* text = textFrom(lParam);
        state->text = text ? *text : std::string();
        state->anchor = state->caret = 0;
        state->pendingLead = -1;
        state->scrollX = 0;
        state->firstLine = 0;
        changed(edit, true);
        return 1;
    }
    case WM_GETTEXT:
        return getText(*state, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<Lresult>(state->text.size());
    case EM_GETSEL:
        return getSelection(*state, wParam, lParam);
    case EM_SETSEL:
        setSelection(edit, *state, static_cast<int32_t>(wParam), static_cast<int32_t>(lParam));
        return 0;
    case EM_REPLACESEL: {
        const std::string* text = textFrom(lParam);
        state->pendingLead = -1;
        replaceSelection(*state, text ? *text : std::string());
        changed(edit, true);
        return 0;
    }
    case EM_SETREADONLY: {
        if (WindowRecord* record = findWindow(edit))
            record->style = wParam ? (record->style | ES_READONLY) : (record->style & ~ES_READONLY);
        changed(edit, false);
        return 1;
    }
    case WM_SETFONT:
        state->font = static_cast<Hfont>(wParam);
        tellBackend(edit, *state);
        invalidateRect(edit, nullptr, 1);
        if (lParam & 0xFFFF)
            updateWindow(edit);
        return 0;
    case WM_GETFONT:
        return static_cast<Lresult>(state->font);
    case WM_CHAR:
        return handleChar(edit, wParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        state->focused = message == WM_SETFOCUS;
        invalidateRect(edit, nullptr, 0);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        Point point { pointXFromLparam(lParam), pointYFromLparam(lParam) };
        if (getFocus() != edit)
            setFocus(edit);
        if (EditState* now = findEdit(edit)) {
            now->anchor = now->caret = positionAt(edit, *now, point);
            changed(edit, false);
        }
        return 0;
    }
    case WM_ERASEBKGND:
        return 1; // WM_PAINT fills everything
    case WM_PAINT:
        paintEdit(edit);
        return 0;
    default:
        return defWindowProc(edit, message, wParam, lParam);
    }
}

} // namespace

// --- public operations ------------------------------------------------------------------

int32_t registerPlatformClass(const std::string& className)
{
    WindowClass info;
    if (getClassInfo(className, info))
        return 1;
    std::string lower = className;
    for (char& c : lower)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != "edit")
        return 0;
    info = WindowClass {};
    info.className = editClassName;
    info.windowProc = editProc;
    return registerClass(info) != 0 ? 1 : 0;
}

void nativeEditTyped(Hwnd edit, const std::string& gbkText)
{
    for (char c : gbkText) {
        if (!findEdit(edit))
            return;
        sendMessage(edit, WM_CHAR, static_cast<unsigned char>(c), 0);
    }
}

} // namespace plat
