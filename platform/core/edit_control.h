// The platform's "Edit" window class: a text-entry child that keeps its own text
// model (GBK bytes; every position counts bytes and never splits a two-byte
// character), answers the edit messages, asks its parent for colours when it paints
// and tells the backend, which may show a native entry over it. The skin engine's
// text boxes create it; UI thread only.
#pragma once

#include "platform/core/handles.h"

#include <cstdint>
#include <string>

namespace plat {

constexpr const char* editClassName = "Edit";

// Edit styles (the low 16 bits of the window style).
constexpr uint32_t ES_LEFT = 0x0000;
constexpr uint32_t ES_CENTER = 0x0001;
constexpr uint32_t ES_RIGHT = 0x0002;
constexpr uint32_t ES_MULTILINE = 0x0004;
constexpr uint32_t ES_PASSWORD = 0x0020;
constexpr uint32_t ES_AUTOVSCROLL = 0x0040;
constexpr uint32_t ES_AUTOHSCROLL = 0x0080;
constexpr uint32_t ES_NOHIDESEL = 0x0100;
constexpr uint32_t ES_READONLY = 0x0800;
constexpr uint32_t ES_WANTRETURN = 0x1000;

// Edit messages.
//   EM_GETSEL: wParam / lParam are 0 or payload tokens of int32_t (PayloadKind::Integer)
//     that receive the start and the end of the selection; returns start in the low
//     16 bits and end in the high 16 bits, or -1 when either exceeds 65535.
//   EM_SETSEL: wParam start, lParam end (signed). Start -1 removes the selection
//     (the caret stays where it was); a position past the text (end -1 included)
//     means the end of the text; start > end selects the same range with the caret
//     at `end`. Positions inside a two-byte character move to its start.
//   EM_REPLACESEL: lParam a text token (PayloadKind::Text); replaces the selection
//     and leaves the caret after the new text. Works on read-only edits, as the
//     program's own change.
//   EM_SETREADONLY: wParam 1 sets ES_READONLY, 0 clears it; returns 1.
constexpr uint32_t EM_GETSEL = 0x00B0;
constexpr uint32_t EM_SETSEL = 0x00B1;
constexpr uint32_t EM_REPLACESEL = 0x00C2;
constexpr uint32_t EM_SETREADONLY = 0x00CF;

// The notification code the parent receives in the high word of WM_COMMAND's wParam
// (low word: the edit's GWL_ID; lParam: the edit) after every change of the text.
constexpr uint32_t EN_CHANGE = 0x0300;

// Other messages the class answers:
//   WM_SETTEXT / WM_GETTEXT / WM_GETTEXTLENGTH as the default procedure does, the
//     text being the edit's own (WM_SETTEXT also moves the caret to 0).
//   WM_SETFONT (wParam font, lParam nonzero: redraw at once) and WM_GETFONT (0 for
//     the system font). The edit never deletes a font.
//   WM_CHAR (wParam the byte typed): inserted at the selection unless the edit is
//     read-only; a GBK lead byte waits for its trail byte; backspace (8) deletes the
//     selection or the character (or CR LF) before the caret; multi-line edits take
//     CR as CR LF and tab; other control bytes are ignored. Every typed byte, inserted or
//     refused, is then sent to the parent as WM_CHAR with lParam = the edit, so the
//     window owning the text box sees what was typed into it.
//   WM_SETFOCUS / WM_KILLFOCUS: the caret shows while focused; the selection shows
//     while focused or with ES_NOHIDESEL. WM_LBUTTONDOWN takes the focus and puts the
//     caret at the character under the pointer.
//   WM_PAINT: fills the client area with the brush the parent returns for
//     WM_CTLCOLOREDIT (WM_CTLCOLORSTATIC when read-only), wParam the edit's device
//     context and lParam the edit; then draws the text in the context's text colour
//     on its background colour. A parent answering 0 (or a dead brush) leaves the
//     system colours: white (light grey when read-only) and black. The headless model
//     draws one block per character (a small square per character in password mode,
//     never the text itself).

// Registers the class under `className` when it is one of the platform's own
// classes ("Edit") and not registered yet. 1 when it is registered afterwards. The
// window system calls it when a window of an unknown class is asked for.
int32_t registerPlatformClass(const std::string& className);

// The native entry of `edit` reports text the user typed (GBK): handled as typed
// bytes (WM_CHAR), so read-only edits refuse it. For backends.
void nativeEditTyped(Hwnd edit, const std::string& gbkText);

} // namespace plat
