// The failure path of QUORLIN_CHECK; see check.h.
#include "platform/core/check.h"

#include <cstdio>
#include <cstdlib>

namespace plat {

void checkFailed(const char* condition, const char* file, int line)
{
    // stderr is unbuffered; one call keeps the line whole beside other threads' output.
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, condition);
    std::abort();
}

} // namespace plat
