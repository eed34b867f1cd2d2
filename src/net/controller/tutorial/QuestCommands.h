#pragma once

#include "platform/mvc/Command.h"

namespace net {

/// Once neither a tutorial nor a story is open, unmaps the messages that only they need.
class CheckTutorialsAndStoriesDoneCommand final : public mvc::Command<> {
public:
    void execute() override;
};

}  // namespace net
