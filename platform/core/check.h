// QUORLIN_CHECK: an internal precondition checked in every build (release and the
// sanitizer build define NDEBUG, which silences assert). A broken one is a fault of ours,
// not of the input: it says where on stderr and aborts, instead of going on with a state
// nothing was written for. Results the caller is documented to get ("not found", 0, -1)
// stay results; this is only for what cannot happen when the code is right.
#pragma once

namespace plat {

// Writes "<file>:<line>: check failed: <condition>" to stderr and aborts.
[[noreturn]] void checkFailed(const char* condition, const char* file, int line);

} // namespace plat

#define QUORLIN_CHECK(condition)                                                                             \
    ((condition) ? static_cast<void>(0) : ::plat::checkFailed(#condition, __FILE__, __LINE__))
