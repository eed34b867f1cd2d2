#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/mvc/Proxy.h"

namespace net {

/// The mini-games that the player has not yet seen explained, so that the first start of each comes with its tutorial.
class MiniGameProxy final : public mvc::Proxy {
public:
    /// The ids from the bootstrap.
    void setup(std::vector<std::string> notSeen) { notSeen_ = std::move(notSeen); }
    /// Reports to the server in every case.
    void mark(const std::string& id, bool done = true);
    bool wasSeen(const std::string& id) const { return !notSeen_ || !lists::contains(*notSeen_, id); }

private:
    void onRemove() override { notSeen_.reset(); }

    std::optional<std::vector<std::string>> notSeen_;
};

}  // namespace net
