#pragma once

#include <stdexcept>

namespace impact {

/// Ends a turn's effects early, because a team's only monster has been knocked out.
class TurnCanceledError : public std::runtime_error {
public:
    TurnCanceledError() : runtime_error("The turn was canceled by a knock-out.") {}
};

}  // namespace impact
