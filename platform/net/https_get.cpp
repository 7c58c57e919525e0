// HTTPS GET over libcurl; see https_get.h.
#include "platform/net/https_get.h"

#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace plat {

namespace {

// A directory answer redirects at most to another of its servers.
constexpr long maxRedirects = 3;

// What the two callbacks share with httpsGet() through their user pointer. The request is
// borrowed, which holds because curl_easy_perform() blocks until the transfer is over.
struct Transfer {
    const HttpsRequest* request = nullptr;
    std::string body;
    bool tooLarge = false;
};

size_t writeBody(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    // Tested before appending, so the body never passes the cap: with 90 bytes held and a cap of
    // 100, a block of 20 is refused whole.
    if (transfer->body.size() + bytes > transfer->request->maxBytes) {
        transfer->tooLarge = true;
        return 0; // makes libcurl stop with a write error
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// A nonzero return makes libcurl end with CURLE_ABORTED_BY_CALLBACK, which failureFor() turns into
// Cancelled. An empty `cancelled` lets the transfer run on.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* transfer = static_cast<Transfer*>(user);
    const auto& cancelled = transfer->request->cancelled;
    return cancelled && cancelled() ? 1 : 0;
}

HttpsFailure failureFor(CURLcode code, const Transfer& transfer)
{
    switch (code) {
    case CURLE_OK:
        return HttpsFailure::None;
    case CURLE_OPERATION_TIMEDOUT:
        return HttpsFailure::Timeout;
    case CURLE_ABORTED_BY_CALLBACK:
        return HttpsFailure::Cancelled;
    case CURLE_FILESIZE_EXCEEDED:
        return HttpsFailure::TooLarge;
    case CURLE_WRITE_ERROR:
        // libcurl reports the same code for any refused write, so the flag set by writeBody() is
        // what tells the size cap apart.
        return transfer.tooLarge ? HttpsFailure::TooLarge : HttpsFailure::NoNetwork;
    // Also the code for a redirect to a scheme outside the allowed list, hence grouped with the
    // TLS failures.
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return HttpsFailure::Insecure;
    // Takes in whatever is not listed, from a failed name lookup to more than maxRedirects
    // redirects.
    default:
        return HttpsFailure::NoNetwork;
    }
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

} // namespace

HttpsResponse httpsGet(const HttpsRequest& request)
{
    // Once per process; libcurl's global set-up is not safe to race.
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    HttpsResponse response;
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    // The response still holds its defaults here: NoNetwork and status 0.
    if (!easy)
        return response;
    Transfer transfer;
    transfer.request = &request;
    CURL* handle = easy.get();
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, maxRedirects);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, request.userAgent.c_str());
    curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_2TLS));
    curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, ""); // whatever libcurl decodes
    // Zero, the default in HttpsRequest, does not mean at once: libcurl then uses its own connect
    // timeout, and for the total below sets no limit.
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeout.count()));
    // Stops an answer whose announced length is over the cap; writeBody() catches those that
    // announce none or grow past it when decoded.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L); // a worker thread: no SIGALRM
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
    // libcurl leaves the progress callback uncalled unless this is 0, and cancelling depends on
    // it.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    // No cookie engine is ever switched on (no CURLOPT_COOKIEFILE), and the protocol
    // list above leaves file://, ftp:// and the rest out at every redirect.

    CURLcode code = curl_easy_perform(handle);
    // Read after a failure too, since a transfer can break off once the headers are in. A 404 is
    // no failure to libcurl here: it gives None, status 404 and its body.
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int32_t>(status);
    response.failure = failureFor(code, transfer);
    // A partial body is dropped, so a failed response carries no text.
    if (response.failure == HttpsFailure::None)
        response.body = std::move(transfer.body);
    return response;
}

std::string percentEncoded(std::string_view text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        // Unsigned, so that the shift below gives an index from 0 to 15 for bytes from 0x80 up as
        // well: 0xC4 becomes "%C4".
        auto byte = static_cast<unsigned char>(c);
        bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z')
            || (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0x0F];
        }
    }
    return out;
}

} // namespace plat
