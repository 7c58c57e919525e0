// One HTTPS GET through libcurl, for the station directory client's worker thread:
// HTTPS only (redirects too), the system's CA store and proxy variables, no cookies,
// bounded in time and in size. Blocks until the answer is in, fails or is cancelled;
// never call it on the UI thread. Only this unit and https_get.cpp see libcurl.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace plat {

enum class HttpsFailure {
    None, // an answer came (any status: see HttpsResponse::status)
    NoNetwork, // the name does not resolve, the connection is refused or unreachable
    Timeout,
    TooLarge,
    Insecure, // TLS or certificate refused, or a redirect to something but https
    Cancelled,
};

struct HttpsRequest {
    std::string url; // https://...
    std::string userAgent;
    std::chrono::milliseconds connectTimeout { 0 };
    std::chrono::milliseconds totalTimeout { 0 };
    size_t maxBytes = 0; // of the body, after any content decoding
    // Polled while the transfer runs (at least once a second); true aborts it.
    std::function<bool()> cancelled;
};

struct HttpsResponse {
    HttpsFailure failure = HttpsFailure::NoNetwork;
    int32_t status = 0; // the HTTP status of the last answer, 0 when none came
    std::string body;
};

HttpsResponse httpsGet(const HttpsRequest& request);

// `text` percent-encoded for a query value or a path segment (everything but ASCII
// letters, digits and - . _ ~).
std::string percentEncoded(std::string_view text);

} // namespace plat
