#pragma once

#include <optional>
#include <string>

#include "kernel/messages/NoteVO.h"
#include "kernel/vo/fwd.h"

// The contents of the dialogs that any module may ask for.

namespace kernel {

/// An empty title or label stands for the dialog's default.
struct AlertVO {
    std::string title = {};
    std::string message = {};
    std::string actionLabel = {};
    /// Runs once, when the player presses the action button.
    Callback<> action = nullptr;
};

/// A price that the player's balance cannot pay.
struct NeedMoreCashVO {
    /// The whole price, not only what is missing.
    Ref<BalanceVO> price;
    /// Carries the purchase on, if the player agrees to make up the difference.
    NoteVO proceed;
    /// Sent if the player closes the dialog instead.
    std::optional<NoteVO> abort = std::nullopt;
};

}  // namespace kernel
