#include "skin/gallery/skin_gallery.h"

#include "platform/core/def_window_proc.h"
#include "platform/core/message_queue.h"
#include "platform/core/messages.h"
#include "platform/core/paint.h"
#include "platform/core/window.h"
#include "platform/core/window_class.h"
#include "skin/controls/skin_lookup.h"
#include "skin/engine/skin_engine.h"
#include "skin/engine/skin_globals.h"
#include "skin/engine/skin_registry.h"

#include <string>
#include <vector>

namespace {

constexpr const char* className = "QuorlinSkinGallery";

plat::Lresult hostProc(plat::Hwnd window, uint32_t message, plat::Wparam wParam, plat::Lparam lParam)
{
    return plat::defWindowProc(window, message, wParam, lParam);
}

SkinWindowRecord* galleryRecord(plat::Hwnd host)
{
    const int32_t n = skinGlobals().lookup->findSkinWindow(host, 0, 0);
    return skinGlobals().registry->window(n);
}

template <class Record> Record& last(plat::Hwnd host)
{
    return galleryRecord(host)->controls.of<Record>().back();
}

SkinListRow row(std::vector<std::string> texts, float value)
{
    SkinListRow r;
    r.cellTexts = std::move(texts);
    r.rowValue = value;
    return r;
}

void addButtons(const SkinEngine& engine, plat::Hwnd host)
{
    const char* captions[] = { "普通", "悬停", "按下", "禁用" };
    const int32_t states[] = { skinStateNormal, skinStateHover, skinStatePressed, skinStateDisabled };
    for (int32_t i = 0; i < 4; ++i)
        engine.addButton(host, 10 + i * 88, 90, 79, 30, captions[i], nullptr, states[i], {}, {}, 0, 0);
}

void addChecks(const SkinEngine& engine, plat::Hwnd host)
{
    engine.addCheckBox(host, 10, 132, "未选", 0, nullptr, 0, {}, {}, "");
    engine.addCheckBox(host, 80, 132, "已选", 0, nullptr, 1, {}, {}, "");
    engine.addCheckBox(host, 150, 132, "单选", 1, nullptr, 0, {}, {}, "g");
    engine.addCheckBox(host, 220, 132, "选中", 1, nullptr, 1, {}, {}, "g");
    engine.addCheckBox(host, 290, 132, "禁用", 0, nullptr, 0, {}, {}, "");
    last<SkinCheckBox>(host).state = skinStateDisabled;
}

void addLabels(const SkinEngine& engine, plat::Hwnd host)
{
    engine.addLabel(host, 10, 160, 140, 20, "选择你喜欢的电台吧", nullptr, {}, 0, 0, 0, 0, 0);
    engine.addLabel(host, 160, 160, 140, 20, "居中带边框", nullptr, {}, 1, 0, 0, 0, 1);
    engine.addLabel(host, 310, 160, 120, 20, "有背景色", nullptr, {}, 0, 0x00E3BA82, 1, 0, 1);
}

void addValueControls(const SkinEngine& engine, plat::Hwnd host)
{
    engine.addSwitch(host, 10, 192, 0, 0, 1, {}, {});
    engine.addSwitch(host, 90, 192, 0, 0, 0, {}, {});
    engine.addStarToggle(host, 170, 192, 1, {});
    engine.addStarToggle(host, 205, 192, 0, {});
    engine.addRating(host, 245, 192, 3, {});
    engine.addSpinBox(host, 375, 192, 0, 10, 2.5f, 0.5f, {}, nullptr, {});
    engine.addProgressBar(host, 10, 236, 191, 30, {}, nullptr, 1, 0, 0, 0, {});
    engine.addProgressBar(host, 210, 234, 191, 75, {}, nullptr, 0, 0, 0, 0, {});
    engine.addSlider(host, 410, 238, 150, 50, nullptr, 0, 0, 0, 0, {});
    engine.addScrollBar(host, 600, 90, 120, nullptr, 0, {}, {});
}

void addListsAndPanels(const SkinEngine& engine, plat::Hwnd host)
{
    std::vector<SkinItem> items;
    for (const char* text : { "中央", "北京", "上海", "广东", "江苏", "浙江" }) {
        SkinItem item;
        item.text = text;
        items.push_back(item);
    }
    engine.addComboBox(host, 10, 270, 124, items, 2, nullptr, 0, {}, {});
    engine.addListBox(host, 150, 270, 120, 96, items, 3, nullptr, {}, 0, 0, 0);
    engine.addTextBlock(host, 285, 270, 150, 96, "文本块", nullptr, {}, 0, 0, 0);
    engine.addPicture(host, 450, 270, 60, 60, {}, nullptr, 1, 0x00F5E6D6, 0);
    engine.addEdit(host, 450, 340, 150, 26, "可以输入文字", 0, 0, 0, 1, nullptr, 0, 0, 0, 0, 0, "");

    const std::vector<SkinListRow> rows = {
        row({ "1", "音乐之声", "网络广播", "点击播放" }, 1),
        row({ "2", "中国之声", "FM105.7", "点击播放" }, 2),
        row({ "3", "经济之声", "FM87.6/AM945", "点击播放" }, 3),
        row({ "4", "都市之声", "FM108.0", "点击播放" }, 4),
        row({ "5", "文艺之声", "AM74.7/FM106.6", "点击播放" }, 5),
        row({ "6", "娱乐广播", "FM105.3", "点击播放" }, 6),
        row({ "7", "中华之声", "SW13760", "点击播放" }, 7),
    };
    engine.addListView(host, 10, 380, 386, 170, rows, nullptr, 4, { 30, 180, 90, 60 }, 30, {}, 0, 0, 0, 0);
    last<SkinListView>(host).selectedRow = 2;
}

} // namespace

plat::Hwnd buildSkinGallery()
{
    plat::WindowClass windowClass;
    windowClass.className = className;
    windowClass.windowProc = hostProc;
    plat::registerClass(windowClass);
    const plat::Hwnd host = plat::createWindow(
        0, className, "皮肤控件一览", plat::WS_POPUP, 50, 50, galleryWidth, galleryHeight, 0, 0, nullptr);
    if (host == 0)
        return 0;
    const SkinEngine& engine = *skinGlobals().engine;
    engine.skinWindow(host, 0, SkinFrameStyle {}, SkinTextStyle {});
    addButtons(engine, host);
    addChecks(engine, host);
    addLabels(engine, host);
    addValueControls(engine, host);
    addListsAndPanels(engine, host);

    plat::showWindow(host, plat::SW_SHOWNORMAL);
    plat::invalidateRect(host, nullptr, 0);
    plat::pumpMessages();
    return host;
}
