// Payload tokens of pointer-carrying messages; see message_payload.h. UI thread only.
#include "platform/core/message_payload.h"

#include "platform/core/handle_counter.h"
#include "platform/core/process_state.h"

#include <unordered_map>

namespace plat {

namespace {

struct Bound {
    PayloadKind kind;
    const void* object;
};

std::unordered_map<Lparam, Bound>& bindings()
{
    static ProcessState<std::unordered_map<Lparam, Bound>> table;
    return table.get();
}

} // namespace

PayloadBinding::PayloadBinding(PayloadKind kind, const void* object)
    : m_token(static_cast<Lparam>(newHandle()))
{
    bindings()[m_token] = Bound { kind, object };
}

PayloadBinding::~PayloadBinding() { bindings().erase(m_token); }

const void* payloadFor(Lparam token, PayloadKind kind)
{
    auto it = bindings().find(token);
    if (it == bindings().end() || it->second.kind != kind)
        return nullptr;
    return it->second.object;
}

} // namespace plat
