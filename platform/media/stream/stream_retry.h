// How our HTTP readers (the ICY reader and the HLS reader) treat a live stream that
// broke off after it played: the same address is asked again retryAttempts times, each
// try given retryTryTime, all within retryWindow, the pause before each growing by
// retryPause; audio that flowed steadyAgain since the last recovery makes a later break
// a new run with its tries afresh. A gap shorter than stallGrace is not reported (the
// reconnection is meant to go unnoticed), and the decoder leaving the pipe full for
// readerStall counts as a stall. Redirects: at most maxRedirects hops.
#pragma once

#include <chrono>

namespace plat {

constexpr int retryAttempts = 3;
constexpr std::chrono::seconds retryWindow { 10 };
constexpr std::chrono::seconds retryTryTime { 4 };
constexpr std::chrono::seconds retryPause { 1 };
constexpr std::chrono::seconds steadyAgain { 30 };
constexpr std::chrono::milliseconds stallGrace { 700 };
constexpr std::chrono::seconds readerStall { 60 };
constexpr int maxRedirects = 5;

} // namespace plat
