// Messages whose lParam is a pointer in Win32 (WM_CREATE, WM_SETTEXT, WM_GETTEXT)
// carry a 32-bit payload token here instead: the sender binds an object for the
// duration of its sendMessage, the receiver looks the token up by kind. Tokens come
// from the handle counter, so a stale or foreign lParam finds nothing.
#pragma once

#include "platform/core/handles.h"

#include <cstdint>
#include <string>

namespace plat {

// What WM_NCCREATE and WM_CREATE carry; the position and size are in the parent's
// coordinates, as given to createWindow.
struct CreateStruct {
    void* createParam = nullptr;
    Hwnd parent = 0;
    uint32_t style = 0;
    uint32_t exStyle = 0;
    std::string className;
    std::string windowName; // GBK
    int32_t x = 0;
    int32_t y = 0;
    int32_t cx = 0;
    int32_t cy = 0;
};

enum class PayloadKind : uint32_t {
    CreateStruct = 1, // const CreateStruct
    Text, // const std::string, the text of WM_SETTEXT
    TextBuffer, // std::string, filled by WM_GETTEXT
    Custom, // anything two parties agree on
    Integer, // int32_t, written by the receiver (the two positions of EM_GETSEL)
    AccessibleTree // AccessibleNode, the root filled by WM_GETACCESSIBLETREE
};

// Binds `object` to a fresh token for as long as the binding lives.
class PayloadBinding {
public:
    PayloadBinding(PayloadKind kind, const void* object);
    ~PayloadBinding();
    PayloadBinding(const PayloadBinding&) = delete;
    PayloadBinding& operator=(const PayloadBinding&) = delete;
    Lparam token() const { return m_token; }

private:
    Lparam m_token;
};

// The bound object, or null when the token is not bound or of another kind.
const void* payloadFor(Lparam token, PayloadKind kind);

inline const CreateStruct* createStructFrom(Lparam token)
{
    return static_cast<const CreateStruct*>(payloadFor(token, PayloadKind::CreateStruct));
}
inline const std::string* textFrom(Lparam token)
{
    return static_cast<const std::string*>(payloadFor(token, PayloadKind::Text));
}
inline std::string* textBufferFrom(Lparam token)
{
    // The binding of a text buffer was made from a writable string.
    return const_cast<std::string*>(
        static_cast<const std::string*>(payloadFor(token, PayloadKind::TextBuffer)));
}

inline int32_t* integerFrom(Lparam token)
{
    // The binding of an integer was made from a writable variable.
    return const_cast<int32_t*>(static_cast<const int32_t*>(payloadFor(token, PayloadKind::Integer)));
}

} // namespace plat
