// Compiled by ctest, not by the build: a kinds list whose record lacks its traits line
// must not compile. With QUORLIN_KIND_HAS_TRAITS the sample kind has its line and the
// file compiles; without it the compiler stops at describedKind()'s static_assert,
// whose message the test looks for.
#include "skin/engine/skin_kind_traits.h"

#include <string>
#include <tuple>
#include <utility>

struct SkinSample {
    static constexpr SkinKind kind = static_cast<SkinKind>(skinKindCount);
    std::string id;
    SkinRect rect;
};

#ifdef QUORLIN_KIND_HAS_TRAITS
template <>
inline constexpr SkinKindTraits skinKindTraits<SkinSample> { .paint = paintLabelControl,
    .find = &SkinLookup::findLabel,
    .paintOrder = skinKindCount + 2,
    .accessible = &labelAccess };
#endif

using KindsWithSample
    = decltype(std::tuple_cat(std::declval<SkinKindRecords>(), std::declval<std::tuple<SkinSample>>()));
static_assert(describedKinds(static_cast<KindsWithSample*>(nullptr)));
