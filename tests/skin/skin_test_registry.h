// A registry of the test's own, installed as the skin layer's registry for the
// duration of one test.
#pragma once

#include "skin/controls/skin_lookup.h"
#include "skin/engine/skin_globals.h"
#include "skin/engine/skin_registry.h"

#include <gtest/gtest.h>

class SkinRegistryFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = skinGlobals();
        skinGlobals().registry = &registry;
        skinGlobals().lookup = &lookup;
    }
    void TearDown() override { skinGlobals() = m_saved; }

    // Appends a window for host; returns its number.
    int32_t addWindow(plat::Hwnd host, int32_t state = skinWindowNormal, uint32_t token = 0)
    {
        SkinWindowRecord record;
        record.hostWindow = host;
        record.windowState = state;
        record.gdiplusToken = token;
        return registry.append(record);
    }

    SkinRegistry registry;
    SkinLookup lookup;

private:
    SkinGlobals m_saved;
};
