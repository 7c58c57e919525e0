// SkinControls: the text boxes (kind 11). Each works on the box's native "Edit" child:
// its text, caret, focus, font, colours and read-only flag. Positions count bytes of
// the GBK text, as the child does. Messages to the child may reach the host's window
// procedure, so no record is touched after one is sent.
#include "platform/core/edit_control.h"
#include "platform/core/focus.h"
#include "platform/core/message_queue.h"
#include "platform/core/paint.h"
#include "platform/core/window.h"
#include "platform/text/code_page.h"
#include "skin/controls/control_access.h"
#include "skin/controls/skin_control_routines.h"
#include "skin/controls/skin_controls.h"

#include <cstddef>

namespace {

using controlaccess::locate;

// The edit child of the text box, or 0 when the box is not found.
plat::Hwnd editChildOf(plat::Hwnd host, const std::string& id, bool& found)
{
    controlaccess::Located<SkinEdit> edit = locate<SkinEdit>(host, id);
    found = static_cast<bool>(edit);
    return found ? edit.record->editWindow : 0;
}

// The start of the character holding byte `position`, so a split never separates the
// two bytes of a character.
std::size_t characterStart(const std::string& text, std::size_t position)
{
    std::size_t at = 0;
    while (at < position) {
        const bool pair = plat::isGbkLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size();
        const std::size_t step = pair ? 2 : 1;
        if (at + step > position)
            break;
        at += step;
    }
    return at;
}

} // namespace

int32_t SkinControls::editInsertText(
    plat::Hwnd host, const std::string& id, const std::string& text, int32_t position) const
{
    if (!locate<SkinEdit>(host, id))
        return 0;
    const std::string current = editGetText(host, id);
    if (position < 0 || static_cast<std::size_t>(position) > current.size())
        return 0;
    const std::size_t split = characterStart(current, static_cast<std::size_t>(position));
    return editSetText(host, id, current.substr(0, split) + text + current.substr(split));
}

int32_t SkinControls::editGetCaret(plat::Hwnd host, const std::string& id) const
{
    bool found = false;
    const plat::Hwnd child = editChildOf(host, id, found);
    if (!found)
        return -1;
    // The low word holds the start of the selection, the high word its end.
    return plat::sendMessage(child, plat::EM_GETSEL, 0, 0) % 65536;
}

int32_t SkinControls::editSetCaret(
    plat::Hwnd host, const std::string& id, int32_t position, int32_t positionGiven) const
{
    bool found = false;
    const plat::Hwnd child = editChildOf(host, id, found);
    if (!found)
        return 0;
    if (!positionGiven)
        position = static_cast<int32_t>(readWindowText(child).size());
    plat::sendMessage(child, plat::EM_SETSEL, static_cast<plat::Wparam>(position), position);
    return 1;
}

int32_t SkinControls::editFocus(plat::Hwnd host, const std::string& id) const
{
    bool found = false;
    const plat::Hwnd child = editChildOf(host, id, found);
    if (!found)
        return 0;
    plat::setFocus(child);
    return 1;
}

std::string SkinControls::editGetText(plat::Hwnd host, const std::string& id) const
{
    bool found = false;
    const plat::Hwnd child = editChildOf(host, id, found);
    return found ? readWindowText(child) : std::string();
}

int32_t SkinControls::editSetText(plat::Hwnd host, const std::string& id, const std::string& text) const
{
    bool found = false;
    const plat::Hwnd child = editChildOf(host, id, found);
    if (!found)
        return 0;
    plat::setWindowText(child, text);
    return 1;
}

int32_t SkinControls::editSetFont(plat::Hwnd host, const std::string& id, std::string& faceName,
    int32_t height, int32_t bold, int32_t italic, int32_t underline, int32_t strikeOut, int32_t width,
    int32_t escapement) const
{
    controlaccess::Located<SkinEdit> edit = locate<SkinEdit>(host, id);
    if (!edit)
        return 0;
    if (faceName.empty())
        faceName = edit.window->textStyle.fontName;
    const plat::Hwnd child = edit.record->editWindow;
    const plat::Hfont font
        = applyEditFont(child, faceName, height, 1, bold, italic, underline, strikeOut, width, escapement);
    return static_cast<int32_t>(font) >= 1 ? 1 : 0;
}

int32_t SkinControls::editSetColors(
    plat::Hwnd host, const std::string& id, int32_t textColour, int32_t backColour) const
{
    controlaccess::Located<SkinEdit> edit = locate<SkinEdit>(host, id);
    if (!edit)
        return 0;
    edit.record->textColour = textColour;
    edit.record->backColour = backColour;
    plat::invalidateRect(edit.record->editWindow, nullptr, 1);
    return 1;
}

int32_t SkinControls::editSetReadOnly(plat::Hwnd host, const std::string& id, int32_t flag) const
{
    bool found = false;
    const plat::Hwnd child = editChildOf(host, id, found);
    if (!found)
        return 0;
    plat::sendMessage(child, plat::EM_SETREADONLY, flag == 1 ? 1 : 0, 0);
    return 1;
}
