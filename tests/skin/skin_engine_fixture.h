// The fixture of the engine tests: a fresh headless window system with real host
// windows, the skin globals pointed at the test's own engine, painter, controls,
// lookup, registry and restore rectangle, a temporary program folder for the cursor
// file, and a log that the callbacks below write to.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/message_queue.h"
#include "platform/core/messages.h"
#include "platform/core/window.h"
#include "platform/system/file_paths.h"
#include "skin/controls/skin_controls.h"
#include "skin/controls/skin_lookup.h"
#include "skin/engine/skin_engine.h"
#include "skin/engine/skin_globals.h"
#include "skin/engine/skin_registry.h"
#include "skin/paint/skin_painter.h"
#include "tests/platform/window_test_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace enginetest {

// One callback call: which callback (its tag) and its three integers.
struct Call {
    int tag;
    int32_t window;
    int32_t control;
    int32_t detail;
    friend bool operator==(const Call&, const Call&) = default;
};

inline std::vector<Call>& calls()
{
    static std::vector<Call> log;
    return log;
}

template <int tag> void recordCall(int32_t window, int32_t control, int32_t detail)
{
    calls().push_back(Call { tag, window, control, detail });
}

// Tags of the callbacks the tests hand over.
enum : int { Click = 1, Hover, Change, Select, Scroll, Char, Caption };

inline std::vector<Call> callsTagged(int tag)
{
    std::vector<Call> result;
    for (const Call& call : calls())
        if (call.tag == tag)
            result.push_back(call);
    return result;
}

class SkinEngineTest : public plattest::WindowSystemTest {
protected:
    void SetUp() override
    {
        plattest::WindowSystemTest::SetUp();
        m_saved = skinGlobals();
        skinGlobals() = SkinGlobals { &controls, &engine, &painter, &lookup, &registry, &restoreRect };
        calls().clear();
        char pattern[] = "/tmp/skin-engine-test-XXXXXX";
        const char* made = mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        folder = made;
        plat::setProgramDirectory(folder);
    }
    void TearDown() override
    {
        plat::setProgramDirectory("");
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        skinGlobals() = m_saved;
        registry.clear();
        calls().clear();
        plattest::WindowSystemTest::TearDown();
    }

    // A visible top-level host of the logging class at (100, 100), skinned with the
    // given frame settings. Returns its window number.
    int32_t skinnedHost(
        int32_t width, int32_t height, const SkinFrameStyle& frame = {}, int32_t panelMode = 0)
    {
        host = makeWindow(100, 100, width, height);
        engine.skinWindow(host, panelMode, frame, SkinTextStyle {}, nullptr, nullptr, recordCall<Caption>);
        return registry.count();
    }

    SkinWindowRecord& window(int32_t number = 1) { return *registry.window(number); }

    plat::Lresult send(uint32_t message, plat::Wparam wParam = 0, plat::Lparam lParam = 0)
    {
        return plat::sendMessage(host, message, wParam, lParam);
    }
    void move(int32_t x, int32_t y) { send(plat::WM_MOUSEMOVE, 0, plat::makePointLparam(x, y)); }
    void press(int32_t x, int32_t y)
    {
        send(plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, plat::makePointLparam(x, y));
    }
    void release(int32_t x, int32_t y) { send(plat::WM_LBUTTONUP, 0, plat::makePointLparam(x, y)); }
    void click(int32_t x, int32_t y)
    {
        press(x, y);
        release(x, y);
    }

    SkinEngine engine;
    SkinPainter painter;
    SkinControls controls;
    SkinLookup lookup;
    SkinRegistry registry;
    SkinRestoreRect restoreRect;
    plat::Hwnd host = 0;
    std::string folder;

private:
    SkinGlobals m_saved;
};

} // namespace enginetest
