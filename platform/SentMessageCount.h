#pragma once
// A count kept beside the window layer's message queues (WindowQueue.cpp).

#include <cstdint>

namespace plat {

// How many messages sent from other threads or processes have run on the
// calling thread's windows so far. A waiting loop compares two readings to
// tell a wake-up that only ran such sends from one that brought posted work.
std::uint64_t SentMessagesRun();

} // namespace plat
