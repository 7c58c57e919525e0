// The status label's texts and its notice; see status_line.h.
#include "app/status_line.h"

#include "app/app_windows.h"
#include "app/globals.h"
#include "platform/core/timers.h"
#include "platform/text/code_page.h"
#include "skin/controls/skin_controls.h"
#include "skin/controls/skin_lookup.h"
#include "skin/engine/skin_registry.h"

#include <cstddef>

namespace {

// The label's width in the main window's layout.
constexpr double statusLabelWidth = 140;
// A title longer than this is cut before it is fitted: a station may send kilobytes.
constexpr std::size_t mostTitleBytes = 240;
constexpr const char* ellipsisText = "…";
constexpr const char* titleSeparator = " — ";

void putOnLabel(const std::string& text)
{
    const AppGlobals& g = globals();
    g.skinControls->labelSetText(appWindows().mainWindow, g.statusLabelId, text);
}

// The label's font size as its painter takes it; 12 before the window is skinned.
double labelFontSize()
{
    const AppGlobals& g = globals();
    const SkinWindowRecord* window
        = g.skinRegistry->window(g.skinLookup->findSkinWindow(appWindows().mainWindow, 0, 0));
    if (!window)
        return 12;
    const SkinLabel* label = window->controls.at<SkinLabel>(1);
    double size = label && label->font.size != 0 ? label->font.size : window->textStyle.fontSize;
    return size > 0 ? size : 12;
}

} // namespace

void showStatus(const std::string& text)
{
    StatusLineState& line = globals().statusLine;
    line.playback = text;
    if (!line.noticeShowing)
        putOnLabel(text);
}

const std::string& playbackStatus() { return globals().statusLine.playback; }

void showNotice(const std::string& text)
{
    StatusLineState& line = globals().statusLine;
    plat::Hwnd main = appWindows().mainWindow;
    line.noticeShowing = plat::setTimer(main, statusNoticeTimer, statusNoticeMs) != 0;
    putOnLabel(text);
}

void endNotice()
{
    StatusLineState& line = globals().statusLine;
    (void)plat::killTimer(appWindows().mainWindow, statusNoticeTimer);
    if (!line.noticeShowing)
        return;
    line.noticeShowing = false;
    putOnLabel(line.playback);
}

std::string fitStatusText(const std::string& text)
{
    const auto budget = static_cast<std::size_t>(statusLabelWidth / (labelFontSize() / 2));
    if (text.size() <= budget)
        return text;
    const std::size_t ellipsis = std::string(ellipsisText).size();
    if (budget <= ellipsis)
        return text.substr(0, plat::wholeCharacters(text, budget));
    return text.substr(0, plat::wholeCharacters(text, budget - ellipsis)) + ellipsisText;
}

std::string streamTitleGbk()
{
    const plat::MediaPlayer* player = appWindows().player;
    if (!player || player->nowPlaying().empty())
        return {};
    std::string title = plat::utf8ToGbk(player->nowPlaying());
    // GBK's trail bytes are 0x40 and above, so a byte below 0x20 (or DEL) is a
    // character of its own.
    for (char& byte : title)
        if (static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F)
            byte = ' ';
    title.resize(plat::wholeCharacters(title, mostTitleBytes));
    const std::size_t first = title.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    title.erase(0, first);
    title.erase(title.find_last_not_of(' ') + 1);
    return title;
}

std::string playingStatusText()
{
    const std::string& station = globals().currentStationName;
    const std::string title = streamTitleGbk();
    // A name alone is shown as it always was.
    return title.empty() ? station : fitStatusText(station + titleSeparator + title);
}
