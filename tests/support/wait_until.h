#pragma once

#include <chrono>
#include <thread>

namespace versanto::test {

// Polls `condition` until it holds or `within` has passed, and says whether it held. For state
// that another process or thread changes; widget tests use QTest::qWaitFor, which also runs the
// event loop while it waits. The deadline is generous on purpose: it only bounds a failing test,
// so a loaded machine does not turn a slow pass into a failure.
template <typename Condition>
bool waitUntil(Condition condition, std::chrono::milliseconds within = std::chrono::seconds(5))
{
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace versanto::test
