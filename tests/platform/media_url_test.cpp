// Stream addresses: the clean-up before the engine sees them (catalogue shapes with
// stray blanks and the "URL:" prefix), the checks that keep unusable ones away from
// the worker, and the MMS protocol rollover.
#include "platform/media/media_url.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using plat::EngineCondition;

TEST(MediaUrl, EngineUrlTrimsBlanksAndTheUrlPrefixOnly)
{
    struct Case {
        const char* name;
        const char* written;
        const char* engine;
    };
    const Case cases[] = {
        { "as written", "mms://radio.example/live", "mms://radio.example/live" },
        { "leading blank", " mms://radio.example/live", "mms://radio.example/live" },
        { "trailing blank", "http://198.51.100.7:8000/a.asx ", "http://198.51.100.7:8000/a.asx" },
        { "tabs and line ends", "\tmms://radio.example/live\r\n", "mms://radio.example/live" },
        { "URL: prefix", "URL:mms://radio.example/live", "mms://radio.example/live" },
        { "url: prefix in lower case, blank after it", "url: mms://radio.example/live",
            "mms://radio.example/live" },
        { "blank after // stays", "mms:// radio.example/live", "mms:// radio.example/live" },
        { "single slash stays", "mms:/radio.example/live", "mms:/radio.example/live" },
        { "query stays", "http://radio.example/play?id=7&q= a", "http://radio.example/play?id=7&q= a" },
        { "only blanks", "   ", "" },
        { "empty", "", "" },
        { "prefix alone", "URL:", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plat::engineUrl(c.written), c.engine);
    }
}

TEST(MediaUrl, CheckRefusesWhatCannotBeOpenedBeforeTheEngineSeesIt)
{
    struct Case {
        const char* name;
        const char* url;
        EngineCondition result;
    };
    const Case cases[] = {
        { "empty", "", EngineCondition::EmptyUrl },
        { "single slash after the scheme", "mms:/radio.example/live", EngineCondition::MalformedUrl },
        { "blank after //", "mms:// radio.example/live", EngineCondition::MalformedUrl },
        { "no scheme", "radio.example/live", EngineCondition::MalformedUrl },
        { "no host", "mms:///live", EngineCondition::MalformedUrl },
        { "nothing after //", "http://", EngineCondition::MalformedUrl },
        { "port not a number", "mms://radio.example:80a/live", EngineCondition::MalformedUrl },
        { "port zero", "mms://radio.example:0/live", EngineCondition::MalformedUrl },
        { "port too large", "mms://radio.example:65536/live", EngineCondition::MalformedUrl },
        { "empty port", "mms://radio.example:/live", EngineCondition::MalformedUrl },
        { "scheme starting with a digit", "1mms://radio.example/", EngineCondition::MalformedUrl },
        { "unknown scheme", "ftp://radio.example/live.mp3", EngineCondition::UnsupportedScheme },
        { "local file", "file:///etc/passwd", EngineCondition::MalformedUrl },
        { "mms", "mms://radio.example/live", EngineCondition::Opening },
        { "mms, upper case scheme", "MMS://203.0.113.9:1755/live", EngineCondition::Opening },
        { "http with query", "http://198.51.100.7:8000/play?id=7", EngineCondition::Opening },
        { "https", "https://radio.example/live.mp3", EngineCondition::Opening },
        { "rtsp", "rtsp://radio.example:554/live", EngineCondition::Opening },
        { "ipv6 host", "http://[::1]:8000/live", EngineCondition::Opening },
        { "user info", "http://user:pw@radio.example/live", EngineCondition::Opening },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::UrlParts parts;
        EXPECT_EQ(plat::checkUrl(c.url, parts), c.result);
    }
}

TEST(MediaUrl, CheckSplitsHostPortAndRest)
{
    plat::UrlParts parts;
    ASSERT_EQ(plat::checkUrl("MMS://user@Radio.Example:1755/live?x=1#top", parts), EngineCondition::Opening);
    EXPECT_EQ(parts.scheme, plat::UrlScheme::Mms);
    EXPECT_EQ(parts.schemeText, "mms");
    EXPECT_EQ(parts.authority, "user@Radio.Example:1755");
    EXPECT_EQ(parts.host, "Radio.Example");
    EXPECT_EQ(parts.port, 1755);
    EXPECT_EQ(parts.rest, "/live?x=1#top");

    ASSERT_EQ(plat::checkUrl("http://radio.example?id=3", parts), EngineCondition::Opening);
    EXPECT_EQ(parts.port, -1);
    EXPECT_EQ(parts.rest, "?id=3");

    ASSERT_EQ(plat::checkUrl("http://[::1]:8000/", parts), EngineCondition::Opening);
    EXPECT_EQ(parts.host, "[::1]");
    EXPECT_EQ(parts.port, 8000);
}

TEST(MediaUrl, MmsRollsOverToHttpFirstKeepingPortAndPath)
{
    using List = std::vector<std::string>;
    struct Case {
        const char* name;
        const char* url;
        List tried;
    };
    const Case cases[] = {
        { "explicit port", "mms://203.0.113.9:8080/live?id=2",
            List { "mmsh://203.0.113.9:8080/live?id=2", "mmst://203.0.113.9:8080/live?id=2",
                "mmsu://203.0.113.9:8080/live?id=2" } },
        { "no port", "mms://radio.example/live",
            List { "mmsh://radio.example/live", "mmst://radio.example/live", "mmsu://radio.example/live" } },
        { "upper-case scheme", "MMS://radio.example/",
            List { "mmsh://radio.example/", "mmst://radio.example/", "mmsu://radio.example/" } },
        { "an explicit MMS protocol is kept", "mmst://radio.example/live",
            List { "mmst://radio.example/live" } },
        { "http as it is", "http://radio.example:8000/a.m3u", List { "http://radio.example:8000/a.m3u" } },
        { "rtsp as it is", "rtsp://radio.example/live", List { "rtsp://radio.example/live" } },
        { "malformed: nothing", "mms:/radio.example/live", List {} },
        { "empty: nothing", "", List {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(plat::protocolRollover(c.url), c.tried);
    }
}

} // namespace
