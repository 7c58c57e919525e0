// AES-128-CBC of HLS segments against what `openssl enc -aes-128-cbc` made of a
// one-block message (with PKCS#7's block of padding), fed in pieces of many sizes, and
// the ways a segment fails to decrypt.
#include "platform/media/stream/hls_decrypt.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace std::string_literals;

std::array<uint8_t, 16> bytes(const std::string& text)
{
    std::array<uint8_t, 16> out {};
    for (size_t i = 0; i < 16 && i < text.size(); ++i)
        out[i] = static_cast<uint8_t>(text[i]);
    return out;
}

// Key, IV, and the first cipher block of "Single block msg".
const auto messageKey = bytes("\x06\xa9\x21\x40\x36\xb8\xa1\x5b\x51\x2e\x03\xd5\x34\x12\x00\x06"s);
const auto messageIv = bytes("\x3d\xaf\xba\x42\x9d\x11\x3b\x8e\x02\x76\x86\x0f\xdc\x29\x00\x41"s);
const std::string messageCipher = "\x53\xab\x8d\xb8\x6a\x18\xf5\xef\x5e\xd4\x25\x8f\x92\x78\xca\x68"s;

TEST(MediaHlsDecrypt, WholeAndInPieces)
{
    // The message's block, then the block of padding (16 x 0x10) PKCS#7 adds to a
    // whole block, chained on the first.
    std::string padding = "\x22\xb5\xc0\x16\xaa\x25\x07\xfc\x5c\xed\x31\x5e\x6d\xbe\x48\x0a"s;
    std::string cipher = messageCipher + padding;
    for (size_t piece : { size_t(1), size_t(5), size_t(16), size_t(17), size_t(32) }) {
        SCOPED_TRACE(piece);
        plat::HlsDecryptor decryptor(messageKey, messageIv);
        std::string plain;
        for (size_t at = 0; at < cipher.size(); at += piece)
            decryptor.feed(std::string_view(cipher).substr(at, piece), plain);
        EXPECT_LE(plain.size(), 16u) << "the last block is held back";
        ASSERT_TRUE(decryptor.finish(plain));
        EXPECT_EQ(plain, "Single block msg");
    }
}

TEST(MediaHlsDecrypt, Failures)
{
    struct Case {
        const char* name;
        std::string cipher;
        std::array<uint8_t, 16> key;
        bool ok;
    };
    const Case cases[] = {
        { "empty", "", messageKey, true },
        { "no whole block", messageCipher.substr(0, 15), messageKey, false },
        { "a block and a bit", messageCipher + "x", messageKey, false },
        { "no padding: the last byte of the message is 'g'", messageCipher, messageKey, false },
        { "the wrong key", messageCipher, bytes("0123456789abcdef"), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::HlsDecryptor decryptor(c.key, messageIv);
        std::string plain;
        decryptor.feed(c.cipher, plain);
        EXPECT_EQ(decryptor.finish(plain), c.ok);
    }
}

} // namespace
