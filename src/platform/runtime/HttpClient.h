#pragma once

#include <memory>
#include <vector>

#include "platform/runtime/loop.h"

namespace runtime {

class Load;

/// Moves the bytes of all running loads, without blocking the loop, and keeps the cookie jar. Only `Load` uses it.
class HttpClient final : public loop::Source {
public:
    static HttpClient& instance();

    HttpClient();
    ~HttpClient() override;

    void begin(Load& load);
    void abort(Load& load);

    bool poll() override;
    bool busy() const override { return !transfers_.empty(); }

private:
    struct Session;
    struct Transfer;

    bool report(Transfer& transfer);
    static void countStall(Transfer& transfer, bool progressed);
    void finish(Transfer& transfer);

    std::unique_ptr<Session> session_;
    std::vector<std::shared_ptr<Transfer>> transfers_;
};

}  // namespace runtime
