// Fixtures for the application's tests: a temporary program folder (removed after
// the test) and freshly loaded globals.
#pragma once

#include "app/catalogue.h"
#include "app/globals.h"
#include "platform/system/file_paths.h"
#include "platform/text/code_page.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

class AppFolderFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/quorlin-app-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        plat::setProgramDirectory(folder.string());
        initGlobals();
        loadRegions();
        loadStations();
    }
    void TearDown() override
    {
        releaseGlobals();
        plat::setProgramDirectory("");
        std::error_code ignored;
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(folder, ignored);
    }

    // Makes the station at a catalogue position current, as choosing it does.
    static void choose(int32_t position)
    {
        AppGlobals& g = globals();
        const StationRecord& station = g.stationTable.at(static_cast<std::size_t>(position) - 1);
        g.currentStationIndex = position;
        g.currentStationName = station.name;
        g.currentFrequency = station.frequency;
    }

    // The first catalogue position of a station with that name, 0 when there is none.
    static int32_t positionOf(const std::string& name)
    {
        const auto& stations = globals().stationTable;
        for (std::size_t i = 0; i < stations.size(); ++i)
            if (stations[i].name == name)
                return static_cast<int32_t>(i) + 1;
        return 0;
    }

    // A file of the program folder named in GBK, as the file system holds it.
    std::filesystem::path fileNamed(const std::string& gbkName) const
    {
        return folder / plat::gbkToUtf8(gbkName);
    }

    static std::string readBytes(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void writeBytes(const std::filesystem::path& path, const std::string& bytes)
    {
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }

    std::filesystem::path folder;
};
