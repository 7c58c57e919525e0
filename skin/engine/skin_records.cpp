// The do-nothing callbacks that stand in for ones an application did not supply.
#include "skin/engine/skin_records.h"

void skinNothing(int32_t, int32_t, int32_t) { }
void skinNothingMessage(int32_t, int32_t, int32_t, int32_t) { }
void skinNothingAfterPaint(int32_t, int32_t) { }

SkinCallback skinCallbackOrNothing(SkinCallback callback) { return callback ? callback : skinNothing; }
SkinMessageHook skinCallbackOrNothing(SkinMessageHook hook) { return hook ? hook : skinNothingMessage; }
SkinAfterPaintHook skinCallbackOrNothing(SkinAfterPaintHook hook)
{
    return hook ? hook : skinNothingAfterPaint;
}

int32_t SkinControlTable::count(SkinKind kind) const
{
    int32_t result = 0;
    std::apply(
        [&](const auto&... arrays) {
            ((static_cast<SkinKind>(std::decay_t<decltype(arrays)>::value_type::kind) == kind
                     ? void(result = static_cast<int32_t>(arrays.size()))
                     : void()),
                ...);
        },
        m_arrays);
    return result;
}
