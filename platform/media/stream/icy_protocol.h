// The rules our own HTTP reader decides by, from bytes alone: the head of an HTTP (or
// ICY) response, whether a response
// is audio we stream ourselves or a body we read whole (a playlist, a page), and the
// StreamTitle of a metadata block. Pure functions, called by IcySource on its
// thread; no sockets here.
#pragma once

#include "platform/media/media_url.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

// The longest metadata block the protocol can announce: its length byte times 16.
constexpr size_t maxIcyMetadataBlock = 16 * 255;
// The longest response head read before the reader gives up on a server.
constexpr size_t maxHttpHead = 16384;

struct HttpHead {
    int status = 0; // the status code; "ICY 200 OK" counts as 200
    std::string contentType; // lower case, without parameters
    std::string location;
    std::string transferEncoding; // lower case
    std::string contentEncoding; // lower case
    int64_t contentLength = -1; // -1: not given
    int64_t metaint = 0; // bytes of audio between two metadata blocks; 0: none
};

// Parses a response head (the bytes before the empty line). False when it is no HTTP
// or ICY response, or a field the reader relies on is unusable (a Content-Length or
// icy-metaint that is no number in range).
bool parseHttpHead(std::string_view head, HttpHead& out);

// Whether a 2xx response is audio the reader streams itself: anything but a playlist,
// HTML, text, XML or an ASF/MMS type, unless its first body bytes look like a playlist
// or a page (they start with '#', '[', '<' or an address). A compressed body (gzip)
// or a transfer coding other than chunked counts as no audio as well.
bool isAudioResponse(const HttpHead& head, std::string_view firstBytes);

// Whether the head alone shows a stream of audio, before any body byte: a 2xx answer
// with an icy-metaint (only streaming servers send one, and with audio only) whose
// type isAudioResponse takes.
bool isStreamingAudioHead(const HttpHead& head);

// The body of a response sent with "Transfer-Encoding: chunked" (as ffmpeg's server
// sends even to an HTTP/1.0 request), one piece of the transfer at a time. A size line
// is at most 256 bytes; the trailer after the last chunk is ignored.
class ChunkedDecoder {
public:
    // Appends the body bytes in `in` to `out`. False once the framing is broken.
    bool feed(std::string_view in, std::string& out);
    // The last (empty) chunk has come.
    bool done() const { return m_state == State::Done; }

private:
    enum class State { Size, Data, DataEnd, Done, Broken };
    State m_state = State::Size;
    std::string m_line;
    uint64_t m_left = 0;
};

// Reads one metadata block (its announced length, NUL padding included). False when
// the block is no list of key='value'; pairs, which means the stream is out of step
// (a block longer or shorter than announced). `hasTitle` tells whether it names a
// StreamTitle, `title` is its bytes as sent.
bool parseIcyMetadata(std::string_view block, std::string& title, bool& hasTitle);

} // namespace plat
