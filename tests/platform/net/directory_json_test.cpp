// The readers of the directory's answers, on answers shaped as the directory sends them
// today (numbers as numbers), as older servers sent them (numbers as strings), and
// broken in the ways a mirror or a proxy breaks them.
#include "platform/net/directory_json.h"

#include <gtest/gtest.h>

namespace {

using plat::DirectoryFailure;
using plat::DirectoryStation;

// In C++20 a u8 literal is made of char8_t and does not convert to std::string, so its bytes are
// copied one by one. This keeps the JSON input in UTF-8 whatever encoding the plain literals have.
std::string utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

// Parses a body, checks the outcome and hands back the stations. The check sits in here, so a
// failure is reported at this helper's line; callers that loop add SCOPED_TRACE to show which body
// it was.
std::vector<DirectoryStation> parsed(
    const std::string& body, DirectoryFailure expected = DirectoryFailure::None)
{
    std::vector<DirectoryStation> stations;
    EXPECT_EQ(plat::parseStations(body, stations), expected);
    return stations;
}

TEST(DirectoryJson, CurrentAnswerGivesEveryField)
{
    // The answer holds pairs that are easy to mix up: changeuuid looks like stationuuid but must
    // not be taken for it, and url_resolved wins over url when both are usable. Keys the reader
    // has no field for, and a null such as geo_lat, do no harm.
    auto stations = parsed(utf8(u8R"([{"changeuuid":"4f7e4097-4354-11e8-b74d-52543be04c81",
        "stationuuid":"96062A7B-0601-11e8-ae97-52543be04c81","name":"中国之声",
        "url":"http://old.example/live","url_resolved":"https://new.example/live.aac",
        "tags":"news,talk","countrycode":"CN","codec":"AAC","bitrate":64,"votes":5018,
        "lastcheckok":1,"clickcount":2880,"clicktrend":40,"geo_lat":null}])"));
    // ASSERT, not EXPECT: going on with an empty vector would make stations[0] undefined
    // behaviour.
    ASSERT_EQ(stations.size(), 1u);
    const DirectoryStation& s = stations[0];
    // The identifier was sent with capitals ("96062A7B") and is stored in lower case, so that one
    // station compares equal however a server writes it.
    EXPECT_EQ(s.stationUuid, "96062a7b-0601-11e8-ae97-52543be04c81");
    // The plain literal is GBK, as in the DirectoryText tests, while the body was UTF-8; the
    // comparison therefore also covers the conversion.
    EXPECT_EQ(s.name, "中国之声");
    EXPECT_EQ(s.url, "https://new.example/live.aac");
    EXPECT_EQ(s.codec, "AAC");
    EXPECT_EQ(s.bitrate, 64);
    EXPECT_EQ(s.countryCode, "CN");
    EXPECT_EQ(s.votes, 5018);
    EXPECT_EQ(s.clickCount, 2880);
    EXPECT_TRUE(s.lastCheckOk);
}

// A field of an unexpected type falls back to 0, false or an empty text, and the rest of the entry
// is still used. One odd field must not cost the station, let alone the whole answer.
TEST(DirectoryJson, FieldsOfTheWrongTypeCountAsMissing)
{
    struct Case {
        const char* name;
        std::string entry; // one object, without the brackets
        int32_t votes;
        int32_t bitrate;
        bool lastCheckOk;
        const char* stationName;
        const char* url;
    };
    // Counts are accepted as numbers or as strings of bare digits: "10" gives 10, but "+7" gives
    // 0. Values are held within int32_t from zero up, so -5 becomes 0 and 1e20 becomes 2147483647.
    // For lastcheckok, "1" and true count as yes, "yes" does not. A url_resolved that is no string
    // or has a local scheme gives way to url.
    const Case cases[] = {
        { "older server: numbers as strings",
            R"({"name":"Old","url":"http://a.example/","votes":"10","bitrate":"128","lastcheckok":"1"})", 10,
            128, true, "Old", "http://a.example/" },
        { "name a number, votes an object",
            R"({"name":42,"url":"http://a.example/","votes":{"n":1},"bitrate":[128],"lastcheckok":"yes"})", 0,
            0, false, "", "http://a.example/" },
        { "negative and huge counts", R"({"name":"N","url":"http://a.example/","votes":-5,"bitrate":1e20})",
            0, 2147483647, false, "N", "http://a.example/" },
        { "lastcheckok as true", R"({"name":"T","url":"http://a.example/","lastcheckok":true})", 0, 0, true,
            "T", "http://a.example/" },
        { "url_resolved not a string: url", R"({"name":"U","url_resolved":["x"],"url":"mms://m.example/s"})",
            0, 0, false, "U", "mms://m.example/s" },
        { "url_resolved local: url",
            R"({"name":"L","url_resolved":"file:///etc/passwd","url":"http://a.example/"})", 0, 0, false, "L",
            "http://a.example/" },
        { "digits with a sign", R"({"name":"S","url":"http://a.example/","votes":"+7"})", 0, 0, false, "S",
            "http://a.example/" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto stations = parsed("[" + c.entry + "]");
        // This ASSERT leaves the whole test, not just the row, so after a failure here the rows
        // that follow are not run.
        ASSERT_EQ(stations.size(), 1u);
        EXPECT_EQ(stations[0].votes, c.votes);
        EXPECT_EQ(stations[0].bitrate, c.bitrate);
        EXPECT_EQ(stations[0].lastCheckOk, c.lastCheckOk);
        EXPECT_EQ(stations[0].name, c.stationName);
        EXPECT_EQ(stations[0].url, c.url);
    }
}

TEST(DirectoryJson, EntriesWithoutAStreamAddressAreSkipped)
{
    // Elements that are no objects, and objects without a usable address in either field, are
    // passed over one by one. The call still reports None, and the good entry at the very end is
    // still reached.
    auto stations = parsed(R"([null, 5, "x", [],
        {"name":"no address"},
        {"name":"file","url":"file:///dev/snd","url_resolved":"file:///dev/snd"},
        {"name":"data","url_resolved":"data:audio/mpeg;base64,AAAA"},
        {"name":"device","url":"v4l2:///dev/video0"},
        {"name":"kept","url":"rtsp://cam.example/live"}])");
    ASSERT_EQ(stations.size(), 1u);
    EXPECT_EQ(stations[0].name, "kept");
}

TEST(DirectoryJson, BrokenBytesAndControlsInNamesAreCleaned)
{
    // A Latin-1 byte inside an otherwise UTF-8 answer, and escapes for NUL, ESC and a
    // line break: the answer is still read, the names come out clean.
    auto stations = parsed("[{\"name\":\"Caf\xe9 \\u0000\\u001b[2J\\nFM\",\"url\":\"http://a.example/\"},"
                           "{\"name\":\"\\ud83d\\udcfb Radio\",\"url\":\"http://b.example/\"}]");
    ASSERT_EQ(stations.size(), 2u);
    // The byte E9 is not valid UTF-8 here and becomes "?". The blank after it, the NUL and the ESC
    // shrink to a single blank, "[2J" remains as ordinary text, and the line break turns into
    // another blank.
    EXPECT_EQ(stations[0].name, "Caf? [2J FM");
    EXPECT_EQ(stations[1].name, "? Radio");
}

// Malformed covers both broken JSON (cut off, trailing comma, an HTML page) and sound JSON whose
// outermost value is no array. An empty array is neither: it is a good answer with no stations, as
// the last line checks.
TEST(DirectoryJson, WhatIsNotAStationListIsMalformed)
{
    const char* bodies[]
        = { "", "<html>502 Bad Gateway</html>", R"({"name":"x"})", R"([{"name":"x")", "[1,2,]", "\"text\"" };
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        // The returned list is dropped on purpose, since the expectation on the failure code is
        // made inside parsed.
        parsed(body, DirectoryFailure::Malformed);
    }
    EXPECT_TRUE(parsed("[]").empty());
}

// Stations past the cap are left out without an error: the call still gives None. The last name
// kept is "s99", so it is the first hundred, in the order sent, that stay.
TEST(DirectoryJson, AHugeArrayIsCapped)
{
    std::string body = "[";
    for (int i = 0; i < 5000; ++i)
        body += std::string(i ? "," : "") + R"({"name":"s)" + std::to_string(i)
            + R"(","url":"http://a.example/"})";
    body += "]";
    auto stations = parsed(body);
    ASSERT_EQ(stations.size(), plat::directoryMaxStations);
    EXPECT_EQ(stations.back().name, "s99");
}

TEST(DirectoryJson, ServerListKeepsOnlyTheDirectorysOwnHosts)
{
    std::vector<std::string> names;
    ASSERT_EQ(plat::parseServerNames(R"([{"ip":"2a01:4f8::1","name":"de1.api.radio-browser.info"},
        {"ip":"1.2.3.4","name":"DE1.api.radio-browser.info"},
        {"ip":"1.2.3.5","name":"fi1.api.radio-browser.info"},
        {"name":"evil.example"}, {"name":"api.radio-browser.info.evil.example"},
        {"name":"a..api.radio-browser.info"}, {"name":"x/y.api.radio-browser.info"},
        {"name":"127.0.0.1:8080@de1.api.radio-browser.info"}, {"name":5}, "de2.api.radio-browser.info"])",
                  ".api.radio-browser.info", names),
        DirectoryFailure::None);
    EXPECT_EQ(
        names, (std::vector<std::string> { "de1.api.radio-browser.info", "fi1.api.radio-browser.info" }));
    names.clear();
    EXPECT_EQ(plat::parseServerNames("{}", ".api.radio-browser.info", names), DirectoryFailure::Malformed);
}

// One station object is passed to each call in turn, so the later checks also show what a call
// does to values left by an earlier one.
TEST(DirectoryJson, ClickAnswer)
{
    DirectoryStation station;
    EXPECT_EQ(plat::parseClickAnswer(R"({"ok":true,"message":"retrieved station url",
        "stationuuid":"96062a7b-0601-11e8-ae97-52543be04c81","name":"One\r\n","url":"http://a.example/"})",
                  station),
        DirectoryFailure::None);
    EXPECT_EQ(station.stationUuid, "96062a7b-0601-11e8-ae97-52543be04c81");
    // The name goes through the same cleaning as in a station list: the line break at its end is
    // trimmed, not turned into a blank.
    EXPECT_EQ(station.name, "One");
    EXPECT_EQ(station.url, "http://a.example/");
    // "ok" being false is an answer, not a broken one, so it gives NoMatch and not Malformed.
    EXPECT_EQ(plat::parseClickAnswer(R"({"ok":false,"message":"station not found"})", station),
        DirectoryFailure::NoMatch);
    // "ok" is also accepted as the text "true". A local address does not make the call fail but
    // leaves url empty, replacing the one from the first answer, so None alone does not promise an
    // address to play.
    EXPECT_EQ(plat::parseClickAnswer(R"({"ok":"true","url":"file:///etc/passwd"})", station),
        DirectoryFailure::None);
    EXPECT_EQ(station.url, "");
    EXPECT_EQ(plat::parseClickAnswer("[]", station), DirectoryFailure::Malformed);
}

} // namespace
