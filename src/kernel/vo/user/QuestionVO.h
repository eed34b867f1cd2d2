#pragma once

#include <optional>
#include <string>

#include "kernel/messages/NoteVO.h"

namespace kernel {

/// A question for the player, and the messages that the two answers send.
struct QuestionVO {
    /// Already localised, like the hint.
    std::string question;
    std::optional<NoteVO> confirmNote{};
    std::optional<NoteVO> denyNote{};
    std::string hint{};
};

}  // namespace kernel
