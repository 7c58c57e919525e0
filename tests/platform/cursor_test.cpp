// Cursors: .cur files with DIB and PNG images read from the program folder as the
// skin engine does ("\Temp.Cur"), malformed and planted files refused without a crash
// or a wait, and a loaded cursor made the class cursor reaching the backend.
#include "icon_file_builder.h"
#include "platform/core/input.h"
#include "platform/shell/cursor.h"
#include "platform/system/file_paths.h"
#include "platform/system/program_files.h"
#include "window_test_fixture.h"

#include <cairo.h>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace plattest {
namespace {

using namespace plat;

// A w x h PNG of one premultiplied ARGB colour, encoded by Cairo.
std::vector<uint8_t> solidPng(int32_t w, int32_t h, uint32_t argb)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x)
            reinterpret_cast<uint32_t*>(data + y * stride)[x] = argb;
    }
    cairo_surface_mark_dirty(surface);
    std::vector<uint8_t> bytes;
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* chunk, unsigned int length) {
            auto* out = static_cast<std::vector<uint8_t>*>(closure);
            out->insert(out->end(), chunk, chunk + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(surface);
    return bytes;
}

// A 32 x 32 cursor: opaque red with a half-transparent blue top row, hot spot (3, 5).
std::vector<uint8_t> dibCursor()
{
    std::vector<uint32_t> pixels(32 * 32, 0xFFFF0000u);
    for (int32_t x = 0; x < 32; ++x)
        pixels[static_cast<size_t>(x)] = 0x800000FFu;
    return iconFile(2, { { 32, 32, 3, 5, dib32(32, 32, pixels) } });
}

class CursorFileTest : public WindowSystemTest {
protected:
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        char pattern[] = "/tmp/cursor_test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        setProgramDirectory(folder);
    }
    void TearDown() override
    {
        std::remove((folder + "/Temp.Cur").c_str());
        std::remove(folder.c_str());
        setProgramDirectory("");
        WindowSystemTest::TearDown();
    }
    std::string writeTempCur(const std::vector<uint8_t>& bytes)
    {
        std::ofstream out(folder + "/Temp.Cur", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return programDirectory() + "\\Temp.Cur";
    }
    std::string folder;
};

TEST_F(CursorFileTest, ADibCursorIsReadWithItsHotSpotAndAlpha)
{
    Hcursor cursor = loadCursorFromFile(writeTempCur(dibCursor()));
    ASSERT_NE(cursor, 0u);
    const CursorImage* image = cursorImage(cursor);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 32);
    EXPECT_EQ(image->height, 32);
    EXPECT_EQ(image->hotX, 3);
    EXPECT_EQ(image->hotY, 5);
    EXPECT_EQ(image->pixels[32 * 31], 0xFFFF0000u); // bottom-up rows are turned over
    EXPECT_EQ(image->pixels[0], 0x80000080u); // premultiplied
    EXPECT_EQ(destroyCursor(cursor), 1);
    EXPECT_EQ(cursorImage(cursor), nullptr);
}

TEST_F(CursorFileTest, APngCursorIsDecoded)
{
    std::vector<uint8_t> bytes = iconFile(2, { { 16, 16, 20, 1, solidPng(16, 16, 0xFF00FF00u) } });
    Hcursor cursor = loadCursorFromFile(writeTempCur(bytes));
    ASSERT_NE(cursor, 0u);
    const CursorImage* image = cursorImage(cursor);
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->pixels[255], 0xFF00FF00u);
    EXPECT_EQ(image->hotX, 15); // held inside the picture
    EXPECT_EQ(image->hotY, 1);
}

TEST_F(CursorFileTest, TheImageNearest32IsChosen)
{
    std::vector<uint8_t> bytes = iconFile(2,
        { { 16, 16, 0, 0, dib32(16, 16, std::vector<uint32_t>(256, 0xFF000001u)) },
            { 32, 32, 0, 0, dib32(32, 32, std::vector<uint32_t>(1024, 0xFF000002u)) },
            { 48, 48, 0, 0, dib32(48, 48, std::vector<uint32_t>(2304, 0xFF000003u)) } });
    Hcursor cursor = createCursorFromCurBytes(bytes);
    ASSERT_NE(cursor, 0u);
    EXPECT_EQ(cursorImage(cursor)->width, 32);
}

TEST_F(CursorFileTest, AMaskGivesTransparencyWhenAlphaIsAbsent)
{
    // 32-bit pixels all of alpha 0: the AND mask decides (first row transparent).
    std::vector<uint8_t> dib = dib32(8, 2, std::vector<uint32_t>(16, 0x00FFFFFFu));
    dib[dib.size() - 4] = 0xFF; // mask rows are bottom-up too: the last is the top row
    Hcursor cursor = createCursorFromCurBytes(iconFile(2, { { 8, 2, 0, 0, dib } }));
    ASSERT_NE(cursor, 0u);
    const CursorImage* image = cursorImage(cursor);
    EXPECT_EQ(image->pixels[0], 0u);
    EXPECT_EQ(image->pixels[8], 0xFFFFFFFFu);
}

TEST_F(CursorFileTest, MalformedFilesAreRefused)
{
    std::vector<uint8_t> good = dibCursor();
    constexpr size_t dib = 6 + 16; // where the DIB header starts
    auto patched = [&](size_t at, std::vector<uint8_t> with) {
        std::vector<uint8_t> bytes = good;
        std::copy(with.begin(), with.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
        return bytes;
    };
    auto withPayload = [](std::vector<uint8_t> payload) {
        return iconFile(2, { { 32, 32, 0, 0, payload } });
    };
    std::vector<uint8_t> png = solidPng(16, 16, 0xFF00FF00u);
    std::vector<uint8_t> brokenPng = png;
    brokenPng[40] ^= 0xFF;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        { "empty", {} },
        { "an icon, not a cursor", patched(2, { 1 }) },
        { "directory cut", std::vector<uint8_t>(good.begin(), good.begin() + 12) },
        { "file cut inside the pixels", std::vector<uint8_t>(good.begin(), good.begin() + 1000) },
        { "payload cut inside the header", withPayload(std::vector<uint8_t>(30, 0)) },
        { "payload cut inside the pixels",
            withPayload(std::vector<uint8_t>(good.begin() + dib, good.begin() + 500)) },
        { "header size past the payload", patched(dib, { 0xFF, 0xFF, 0, 0 }) },
        { "header size too small", patched(dib, { 12, 0, 0, 0 }) },
        { "width 0", patched(dib + 4, { 0, 0, 0, 0 }) },
        { "negative width", patched(dib + 4, { 0xFF, 0xFF, 0xFF, 0xFF }) },
        { "huge width", patched(dib + 4, { 0, 0, 1, 0 }) },
        { "odd height", patched(dib + 8, { 63, 0, 0, 0 }) },
        { "top-down height", patched(dib + 8, { 0xC0, 0xFF, 0xFF, 0xFF }) },
        { "8 bits per pixel", patched(dib + 14, { 8, 0 }) },
        { "compressed", patched(dib + 16, { 1, 0, 0, 0 }) },
        { "two planes", patched(dib + 12, { 2, 0 }) },
        { "corrupt PNG", withPayload(brokenPng) },
        { "PNG cut", withPayload(std::vector<uint8_t>(png.begin(), png.begin() + 60)) },
        { "PNG too large", withPayload(solidPng(300, 4, 0xFF000000u)) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(createCursorFromCurBytes(c.bytes), 0u);
        EXPECT_EQ(loadCursorFromFile(writeTempCur(c.bytes)), 0u);
    }
    EXPECT_EQ(loadCursorFromFile(programDirectory() + "\\missing.cur"), 0u);
    EXPECT_EQ(loadCursorFromFile(programDirectory()), 0u); // a folder
    EXPECT_EQ(loadCursorFromFile(""), 0u);
    // A file larger than any cursor is not read at all.
    std::vector<uint8_t> padded = good;
    padded.resize(maxCursorFileBytes + 1, 0);
    EXPECT_EQ(loadCursorFromFile(writeTempCur(padded)), 0u);
    EXPECT_NE(loadCursorFromFile(writeTempCur(good)), 0u);
}

// What another user can plant under "\Temp.Cur" between our write and our load: the
// loader takes none of it, and a FIFO never holds the UI thread.
TEST_F(CursorFileTest, PlantedFilesAreNeverLoaded)
{
    const std::string name = folder + "/Temp.Cur";
    const std::string gbk = programDirectory() + "\\Temp.Cur";
    const std::string elsewhere = folder + "/real.cur";
    const std::vector<uint8_t> good = dibCursor();
    {
        std::ofstream out(elsewhere, std::ios::binary);
        out.write(reinterpret_cast<const char*>(good.data()), static_cast<std::streamsize>(good.size()));
    }

    // A link to a readable cursor is not followed.
    ASSERT_EQ(symlink(elsewhere.c_str(), name.c_str()), 0);
    EXPECT_EQ(loadCursorFromFile(gbk), 0u);
    std::remove(name.c_str());

    // A FIFO: a blocking open would wait for a writer for ever. The guard frees such a
    // reader after a while and says so.
    ASSERT_EQ(mkfifo(name.c_str(), 0600), 0);
    std::mutex mutex;
    std::condition_variable done;
    bool loaded = false;
    bool hadToFree = false;
    std::thread guard([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (!done.wait_for(lock, std::chrono::seconds(5), [&] { return loaded; })) {
            hadToFree = true;
            int fd = open(name.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                close(fd);
        }
    });
    Hcursor fromFifo = loadCursorFromFile(gbk);
    {
        std::lock_guard<std::mutex> lock(mutex);
        loaded = true;
    }
    done.notify_all();
    guard.join();
    EXPECT_EQ(fromFifo, 0u);
    EXPECT_FALSE(hadToFree);
    std::remove(name.c_str());

    // Our own regular file, but not the one the write made.
    FileIdentity written;
    ASSERT_EQ(writeProgramFile("\\Temp.Cur", good, &written), 1);
    EXPECT_NE(loadCursorFromFile(gbk, &written), 0u);
    std::remove(name.c_str());
    ASSERT_EQ(rename(elsewhere.c_str(), name.c_str()), 0);
    EXPECT_EQ(loadCursorFromFile(gbk, &written), 0u);

    // Another user's file (only root can make one here).
    if (geteuid() == 0) {
        ASSERT_EQ(chown(name.c_str(), 65534, 65534), 0);
        EXPECT_EQ(loadCursorFromFile(gbk), 0u);
    }
}

TEST_F(CursorFileTest, ALoadedCursorMadeTheClassCursorReachesTheBackend)
{
    Hwnd window = makeWindow(100, 100, 200, 100);
    Hcursor cursor = loadCursorFromFile(writeTempCur(dibCursor()));
    ASSERT_NE(cursor, 0u);
    Hcursor arrow = loadSystemCursor(IDC_ARROW);
    setClassLong(window, GCL_HCURSOR, arrow);
    EXPECT_EQ(setClassLong(window, GCL_HCURSOR, cursor), arrow);
    EXPECT_EQ(getClassLong(window, GCL_HCURSOR), cursor);
    pointerMove(150, 150);
    EXPECT_EQ(backend.nativeWindow(window)->cursor, cursor);
}

// The fuzz target's seeds are real cursors of each kind the reader knows, so the
// fuzzer starts from files that reach the pixel code.
TEST(CursorSeedTest, TheFuzzSeedsAreReadableCursors)
{
    const char* seeds[] = { "arrow32_dib.cur", "arrow24_mask.cur", "png_payload.cur", "two_sizes.cur" };
    for (const char* name : seeds) {
        SCOPED_TRACE(name);
        std::ifstream in(std::string(QUORLIN_SOURCE_DIR) + "/fuzz/corpus/cursor/" + name, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes.empty());
        CursorImage image;
        EXPECT_EQ(readCursorFile(bytes, image), 1);
        EXPECT_EQ(image.width, 16);
    }
}

TEST(SystemCursorTest, NamedCursorsAreStableHandles)
{
    Hcursor arrow = loadSystemCursor(IDC_ARROW);
    ASSERT_NE(arrow, 0u);
    EXPECT_EQ(loadSystemCursor(IDC_ARROW), arrow);
    EXPECT_NE(loadSystemCursor(IDC_SIZEWE), arrow);
    EXPECT_EQ(systemCursorId(arrow), IDC_ARROW);
    EXPECT_EQ(cursorImage(arrow), nullptr);
    EXPECT_EQ(destroyCursor(arrow), 0);
    EXPECT_EQ(loadSystemCursor(1), 0u);
}

} // namespace
} // namespace plattest
