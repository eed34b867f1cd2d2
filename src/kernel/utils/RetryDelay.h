#pragma once

#include <algorithm>

namespace kernel {

/// How long to wait before trying again something that failed on its way to a server: a quarter of a second at
/// first, twice as long after each further failure, and never more than a minute and a bit. Server calls and content
/// downloads wait alike, so that neither floods a server that is down or a link that has gone.
class RetryDelay {
public:
    static constexpr int FIRST_MS = 250;
    static constexpr int MAX_MS = 64'000;

    /// The wait before this retry; the next one waits longer.
    int next() {
        const int delay = delay_;
        delay_ = std::min(delay_ * 2, MAX_MS);
        return delay;
    }
    /// The wait that `next` will give.
    int peek() const { return delay_; }
    /// Whether the waits have grown as long as they will.
    bool atMost() const { return delay_ == MAX_MS; }
    void reset() { delay_ = FIRST_MS; }

private:
    int delay_ = FIRST_MS;
};

}  // namespace kernel
