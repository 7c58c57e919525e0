// AES-128-CBC of HLS segments; see hls_decrypt.h.
#include "platform/media/stream/hls_decrypt.h"

#include <cstring>
#include <nettle/cbc.h>

namespace plat {

namespace {

constexpr size_t block = AES_BLOCK_SIZE;

} // namespace

// The IV is copied because decrypting changes it: `m_iv` carries the CBC chain from one call to
// the next, which ties an object to one segment.
HlsDecryptor::HlsDecryptor(const std::array<uint8_t, 16>& key, const std::array<uint8_t, 16>& iv)
{
    aes128_set_decrypt_key(&m_context, key.data());
    std::memcpy(m_iv, iv.data(), block);
}

void HlsDecryptor::feed(std::string_view cipher, std::string& out)
{
    m_pending.append(cipher);
    // Without this return, `size() - 1` below would wrap around for an empty buffer.
    if (m_pending.empty())
        return;
    // Everything but the last whole or part block.
    size_t ready = (m_pending.size() - 1) / block * block;
    // With 16 bytes pending nothing is ready, with 32 the first 16 are, and with 33 the first 32.
    if (ready == 0)
        return;
    size_t at = out.size();
    out.resize(at + ready);
    cbc_decrypt(&m_context, reinterpret_cast<nettle_cipher_func*>(aes128_decrypt), block, m_iv, ready,
        reinterpret_cast<uint8_t*>(out.data() + at), reinterpret_cast<const uint8_t*>(m_pending.data()));
    m_pending.erase(0, ready);
}

bool HlsDecryptor::finish(std::string& out)
{
    // An empty segment has no padding to check and counts as success.
    if (m_pending.empty())
        return true;
    if (m_pending.size() != block)
        return false;
    uint8_t plain[block];
    cbc_decrypt(&m_context, reinterpret_cast<nettle_cipher_func*>(aes128_decrypt), block, m_iv, block, plain,
        reinterpret_cast<const uint8_t*>(m_pending.data()));
    m_pending.clear();
    // The last byte gives the padding's length, 1 to 16, and each padding byte must repeat it. A 4
    // keeps 12 bytes of the block; a 16 means the block is all padding and adds nothing.
    uint8_t padding = plain[block - 1];
    if (padding == 0 || padding > block)
        return false;
    for (size_t i = block - padding; i < block; ++i)
        if (plain[i] != padding)
            return false;
    out.append(reinterpret_cast<const char*>(plain), block - padding);
    return true;
}

} // namespace plat
