// The text edges of the Gfx layer: GBK to UTF-16 and back, the empty text, embedded
// NULs, characters GBK has no code for.
#include "gfx/gfx_status.h"

#include <gtest/gtest.h>

namespace {

TEST(GfxStatusTest, ToWideConvertsEveryByte)
{
    EXPECT_EQ(toWide(""), u"");
    EXPECT_EQ(toWide("").c_str()[0], u'\0');
    EXPECT_EQ(toWide("网络广播 FM"), u"网络广播 FM");
    EXPECT_EQ(toWide(std::string("a\0b", 3)), std::u16string(u"a\0b", 3));
}

TEST(GfxStatusTest, FromWideStopsAtTheFirstNul)
{
    EXPECT_EQ(fromWide(u"在线广播"), "在线广播");
    EXPECT_EQ(fromWide(std::u16string(u"宋体\0tail", 7)), "宋体");
    EXPECT_EQ(fromWide(u""), "");
    EXPECT_EQ(fromWide(u"\U0001F600"
                       u"1"),
        "?1")
        << "GBK has no emoji";
}

TEST(GfxStatusTest, StoreGdiplusStatusReportsOk)
{
    EXPECT_EQ(storeGdiplusStatus(plat::GpStatus::Ok), 1);
    EXPECT_EQ(lastGdiplusStatus, 0);
    EXPECT_EQ(storeGdiplusStatus(plat::GpStatus::FontFamilyNotFound), 0);
    EXPECT_EQ(lastGdiplusStatus, 14);
}

} // namespace
