// AES-128 in CBC mode with PKCS#7 padding, as HLS encrypts whole segments, decrypted
// as the bytes arrive (nettle, which GnuTLS, libcurl's TLS, loads already).
// One per segment; used by HlsSource on its thread; unit-tested on its own.
#pragma once

#include <array>
#include <cstdint>
#include <nettle/aes.h>
#include <string>
#include <string_view>

namespace plat {

class HlsDecryptor {
public:
    HlsDecryptor(const std::array<uint8_t, 16>& key, const std::array<uint8_t, 16>& iv);

    // Appends the plaintext of what can be decrypted so far to `out`; the last block
    // is held back until finish(), which alone knows it carries the padding.
    void feed(std::string_view cipher, std::string& out);
    // Appends the last block without its padding. False when the segment was no whole
    // number of blocks or its padding is broken (a wrong key reads as broken padding).
    [[nodiscard]] bool finish(std::string& out);

private:
    aes128_ctx m_context;
    uint8_t m_iv[16];
    std::string m_pending; // not yet decrypted: a part block, or the held last block
};

} // namespace plat
