// The fixture of the control-operation tests: a fresh headless window system, the skin
// globals pointed at the test's own registry, lookup and restore rectangle, host windows
// registered by hand, and a log of every repaint the operations ask for. No painter is
// installed unless a test asks for one (usePainter): painters write some cells
// themselves (a list box's selection past its items, for one), which would hide what
// the operations alone do.
#pragma once

#include "platform/backend/headless/headless_backend.h"
#include "platform/core/window.h"
#include "platform/core/window_class.h"
#include "platform/core/window_system.h"
#include "skin/controls/control_access.h"
#include "skin/controls/skin_control_routines.h"
#include "skin/controls/skin_controls.h"
#include "skin/controls/skin_lookup.h"
#include "skin/engine/skin_defaults.h"
#include "skin/engine/skin_globals.h"
#include "skin/engine/skin_registry.h"
#include "skin/paint/skin_painter.h"
#include "tests/platform/window_test_fixture.h"
#include "tests/skin/repaint_log.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace skintest {

// A record with the fields a test cares about.
template <class Record, class Fill> Record made(Fill fill)
{
    Record record;
    fill(record);
    return record;
}

inline std::string imageText(const SkinImage& image) { return std::string(image.begin(), image.end()); }
inline SkinImage imageOf(const std::string& bytes) { return SkinImage(bytes.begin(), bytes.end()); }

class SkinControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::resetWindowSystem();
        plat::installBackend(&backend);
        plattest::messageLog().clear();
        plat::WindowClass windowClass;
        windowClass.className = "TestWindow";
        windowClass.windowProc = plattest::loggingProc;
        ASSERT_NE(plat::registerClass(windowClass), 0u);

        m_saved = skinGlobals();
        skinGlobals() = SkinGlobals { &controls, nullptr, nullptr, &lookup, &registry, &restoreRect };
        repaintLog().clear();
        setSkinRepaintWatcher(recordRepaint);
    }
    void TearDown() override
    {
        setSkinRepaintWatcher(nullptr);
        skinGlobals() = m_saved;
        registry.clear();
        repaintLog().clear();
        plat::resetWindowSystem();
        plat::installBackend(nullptr);
        plattest::messageLog().clear();
    }

    void usePainter() { skinGlobals().painter = &painter; }

    // A visible top-level window of the logging class.
    plat::Hwnd makeHost(int32_t x = 50, int32_t y = 50, int32_t width = 300, int32_t height = 200)
    {
        return plat::createWindow(
            0, "TestWindow", "", plat::WS_POPUP | plat::WS_VISIBLE, x, y, width, height, 0, 0, nullptr);
    }

    // Registers host as a skinned window with the default frame and text settings, as
    // the set-up would; returns its window number.
    int32_t skin(plat::Hwnd host)
    {
        SkinWindowRecord record;
        record.hostWindow = host;
        record.frameStyle = frameStyleWithDefaults(SkinFrameStyle {}, 0);
        record.textStyle = textStyleWithDefaults(SkinTextStyle {});
        return registry.append(record);
    }

    // A new skinned host; its window number in *number when asked.
    plat::Hwnd skinnedHost(int32_t* number = nullptr)
    {
        plat::Hwnd host = makeHost();
        int32_t n = skin(host);
        if (number)
            *number = n;
        return host;
    }

    SkinWindowRecord& windowOf(plat::Hwnd host)
    {
        return *registry.window(lookup.findSkinWindow(host, 0, 0));
    }

    // Appends the control to host's window under id; returns the id.
    template <class Record> std::string add(plat::Hwnd host, Record record, const std::string& id)
    {
        record.id = id;
        EXPECT_GT(appendControl(registry, lookup.findSkinWindow(host, 0, 0), record), 0);
        return id;
    }

    template <class Record> Record& control(plat::Hwnd host, int32_t number)
    {
        return *windowOf(host).controls.at<Record>(number);
    }

    plat::HeadlessBackend backend;
    SkinRegistry registry;
    SkinLookup lookup;
    SkinPainter painter;
    SkinControls controls;
    SkinRestoreRect restoreRect;

private:
    SkinGlobals m_saved;
};

} // namespace skintest
