// The HTTP reader's rules; see icy_protocol.h.
#include "platform/media/stream/icy_protocol.h"

#include <algorithm>
#include <cctype>

namespace plat {

namespace {

// A stream that puts more audio than this between two metadata blocks is no station
// we know of: its head is refused.
constexpr int64_t longestMetaint = 1 << 20;

bool endsWith(std::string_view text, std::string_view tail)
{
    // The size test must come first: for a tail longer than the text, the unsigned subtraction
    // would wrap and substr would throw.
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// A decimal number of at most 18 digits; false for anything else.
bool parseCount(std::string_view text, int64_t& value)
{
    text = trimmed(text);
    // The limit on digits stands in for an overflow check, since 18 nines still fit an int64_t. A
    // sign fails the digit test below, so no field can pass for the -1 that means a length was not
    // given.
    if (text.empty() || text.size() > 18)
        return false;
    value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

bool isKeyChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; }

// The length of the `key='` that starts at `at`, or 0 when none starts there.
size_t keyAt(std::string_view text, size_t at)
{
    // The cast matters here and in the other character tests: a byte above 127 may be a negative
    // char, which the cctype functions don't accept.
    if (at >= text.size() || !std::isalpha(static_cast<unsigned char>(text[at])))
        return 0;
    size_t end = at;
    while (end < text.size() && isKeyChar(text[end]))
        ++end;
    // At the end of the text this substr is empty rather than out of range, so a key that is cut
    // off gives 0. For "StreamUrl='" the result is 11: nine letters and the two closing
    // characters.
    if (text.substr(end, 2) != "='")
        return 0;
    return end + 2 - at;
}

} // namespace

bool parseHttpHead(std::string_view head, HttpHead& out)
{
    out = HttpHead {};
    size_t lineEnd = head.find('\n');
    std::string_view statusLine = trimmed(head.substr(0, lineEnd));
    size_t space = statusLine.find(' ');
    if (space == std::string_view::npos)
        return false;
    std::string_view protocol = statusLine.substr(0, space);
    if (protocol != "ICY" && protocol.substr(0, 7) != "HTTP/1.")
        return false;
    // Exactly three characters after the first space are taken. With two spaces before "200" they
    // are " 20", which parses as 20 and fails the lower bound of 100.
    std::string_view code = statusLine.substr(space + 1, 3);
    int64_t status = 0;
    if (code.size() != 3 || !parseCount(code, status) || status < 100)
        return false;
    out.status = static_cast<int>(status);

    // Walks the head line by line; the last line needs no newline. A line without a colon is
    // skipped, and a field that is repeated keeps its last value.
    while (lineEnd != std::string_view::npos) {
        size_t start = lineEnd + 1;
        lineEnd = head.find('\n', start);
        std::string_view line
            = head.substr(start, lineEnd == std::string_view::npos ? head.npos : lineEnd - start);
        // Only the first colon splits, so an address in Location keeps its own colons.
        size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        std::string name = lowered(trimmed(line.substr(0, colon)));
        std::string_view value = trimmed(line.substr(colon + 1));
        if (name == "content-type") {
            out.contentType = lowered(trimmed(value.substr(0, value.find(';'))));
        } else if (name == "location") {
            // Unlike the other text fields, this one keeps its case, because paths may depend on
            // it.
            out.location = std::string(value);
        } else if (name == "transfer-encoding") {
            out.transferEncoding = lowered(value);
        } else if (name == "content-encoding") {
            out.contentEncoding = lowered(value);
        } else if (name == "content-length") {
            if (!parseCount(value, out.contentLength))
                return false;
        } else if (name == "icy-metaint") {
            if (!parseCount(value, out.metaint) || out.metaint > longestMetaint)
                return false;
        }
    }
    return true;
}

bool isAudioResponse(const HttpHead& head, std::string_view firstBytes)
{
    // Compares whole values, already in lower case from parseHttpHead, so a list such as "gzip,
    // chunked" is refused too.
    if ((!head.transferEncoding.empty() && head.transferEncoding != "identity"
            && head.transferEncoding != "chunked")
        || (!head.contentEncoding.empty() && head.contentEncoding != "identity"))
        return false;
    const std::string& type = head.contentType;
    if (type.compare(0, 5, "text/") == 0 || endsWith(type, "+xml") || endsWith(type, "/xml"))
        return false;
    static const char* const listTypes[] = {
        "audio/x-mpegurl",
        "audio/mpegurl",
        "application/x-mpegurl",
        "application/vnd.apple.mpegurl",
        "audio/x-scpls",
        "audio/scpls",
        "video/x-ms-asf",
        "video/x-ms-asx",
        "audio/x-ms-asx",
        "video/x-ms-wax",
        "audio/x-ms-wax",
        "video/x-ms-wvx",
        "application/x-mms-framed",
        "application/vnd.ms.wms-hdr.asfv1",
        "application/smil",
        "audio/x-pn-realaudio",
        "application/ram",
        "application/json",
    };
    for (const char* listType : listTypes)
        if (type == listType)
            return false;

    // What a playlist or a page starts with, after a byte-order mark and blanks.
    std::string_view body = firstBytes;
    if (body.substr(0, 3) == "\xEF\xBB\xBF")
        body.remove_prefix(3);
    size_t blanks = 0;
    while (blanks < body.size() && isBlank(body[blanks]))
        ++blanks;
    // Blanks alone are no audio, but an empty body passes: isStreamingAudioHead gives no bytes and
    // relies on the tests above alone.
    if (blanks > 0 && blanks == body.size())
        return false;
    body.remove_prefix(blanks);
    if (!body.empty() && (body[0] == '#' || body[0] == '[' || body[0] == '<'))
        return false;
    size_t letters = 0;
    while (letters < body.size() && std::isalpha(static_cast<unsigned char>(body[letters])))
        ++letters;
    return !(letters > 0 && body.substr(letters, 3) == "://");
}

bool isStreamingAudioHead(const HttpHead& head)
{
    return head.status >= 200 && head.status <= 299 && head.metaint > 0 && isAudioResponse(head, {});
}

// A piece may end anywhere, even inside a size line: m_state, m_line and m_left carry the position
// to the next call. True means only that the framing holds so far; done() tells whether the body
// is complete.
bool ChunkedDecoder::feed(std::string_view in, std::string& out)
{
    size_t at = 0;
    while (at < in.size()) {
        switch (m_state) {
        case State::Done:
            return true;
        case State::Broken:
            return false;
        case State::Data: {
            // The minimum is taken in 64 bits and never exceeds what is left of the input, so the
            // cast loses nothing even for a huge chunk.
            size_t take = static_cast<size_t>(std::min<uint64_t>(m_left, in.size() - at));
            out.append(in.substr(at, take));
            at += take;
            m_left -= take;
            if (m_left == 0)
                m_state = State::DataEnd;
            break;
        }
        case State::Size:
        case State::DataEnd: {
            char c = in[at++];
            if (c != '\n') {
                // Keeps m_line from growing without end when no newline comes.
                if (m_line.size() >= 256) {
                    m_state = State::Broken;
                    return false;
                }
                m_line.push_back(c);
                break;
            }
            // This is a view into m_line, so the line may be cleared only after its last use.
            std::string_view line = trimmed(m_line);
            if (m_state == State::DataEnd) {
                // The blank line that closes a chunk's data.
                m_state = line.empty() ? State::Size : State::Broken;
                m_line.clear();
                break;
            }
            // Drops a chunk extension: "1A;name=x" leaves "1A", which is 1 * 16 + 10 = 26 bytes.
            line = trimmed(line.substr(0, line.find(';')));
            uint64_t size = 0;
            // Fifteen hex digits stay below 2^60, so the sum can't overflow.
            bool ok = !line.empty() && line.size() <= 15;
            for (char digit : line) {
                if (!ok || !std::isxdigit(static_cast<unsigned char>(digit))) {
                    ok = false;
                    break;
                }
                size = size * 16
                    + static_cast<uint64_t>(std::isdigit(static_cast<unsigned char>(digit))
                            ? digit - '0'
                            : std::tolower(static_cast<unsigned char>(digit)) - 'a' + 10);
            }
            m_line.clear();
            if (!ok)
                m_state = State::Broken;
            else if (size == 0)
                m_state = State::Done;
            else {
                // Never zero here, as a zero size ends the body, so each pass through Data takes
                // at least one byte.
                m_left = size;
                m_state = State::Data;
            }
            break;
        }
        }
    }
    return m_state != State::Broken;
}

bool parseIcyMetadata(std::string_view block, std::string& title, bool& hasTitle)
{
    hasTitle = false;
    // A block of padding alone becomes empty and is valid, with no title. Stripping also makes a
    // closing quote the last byte, which the search below tests for.
    while (!block.empty() && (block.back() == '\0' || isBlank(block.back())))
        block.remove_suffix(1);
    size_t at = 0;
    while (at < block.size()) {
        size_t key = keyAt(block, at);
        if (key == 0)
            return false;
        size_t valueStart = at + key;
        // The value ends at the quote that closes the block or comes before the next
        // pair: titles themselves may hold quotes and semicolons.
        size_t valueEnd = std::string_view::npos;
        size_t next = std::string_view::npos;
        // In "StreamTitle='A';B';StreamUrl='';" the quote after A is passed over, because "B'"
        // starts no pair. The one after B comes before "StreamUrl='", so the title is "A';B".
        for (size_t quote = block.find('\'', valueStart); quote != std::string_view::npos;
             quote = block.find('\'', quote + 1)) {
            // Tested first, so that the look at the byte after the quote stays inside the block.
            if (quote + 1 == block.size()) {
                valueEnd = quote;
                next = block.size();
                break;
            }
            if (block[quote + 1] == ';' && (quote + 2 == block.size() || keyAt(block, quote + 2) > 0)) {
                valueEnd = quote;
                next = quote + 2;
                break;
            }
        }
        if (valueEnd == std::string_view::npos)
            return false;
        // The length from keyAt includes "='", hence the 2 taken off. An empty value still counts
        // as a title, so a station can clear the one before.
        if (lowered(block.substr(at, key - 2)) == "streamtitle") {
            title = std::string(block.substr(valueStart, valueEnd - valueStart));
            hasTitle = true;
        }
        at = next;
    }
    return true;
}

} // namespace plat
