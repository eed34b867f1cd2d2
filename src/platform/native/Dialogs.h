#pragma once

#include <vector>

#include "platform/native/Extension.h"
#include "platform/native/services.h"

namespace native {

/// A message with a row of options, shown above everything else. It can be shown again after it has closed.
struct Alert final : public virtual Object {
    /// The index reported for an alert that was cancelled or dismissed.
    static constexpr int NO_OPTION = -1;

    enum class OptionStyle { Negative = 1, Neutral = 2, Positive = 3 };

    struct Option {
        std::string label;
        OptionStyle style = OptionStyle::Positive;
    };

    std::string title;
    std::string message;
    std::string theme = "traditional";
    std::vector<Option> options;
    /// Whether the back key, or a tap beside the alert, closes it.
    bool cancelable = true;

    /// With the index of the option chosen.
    Event<int> onClosed;
};

/// Shows alerts without blocking the loop.
class Dialogs : public Extension {
public:
    /// The alert is held until it closes. Showing one that is showing does nothing.
    virtual void show(Alert& alert) = 0;
    /// Closes the alert, if it is showing, with `NO_OPTION`.
    virtual void dismiss(Alert& alert) = 0;
};

}  // namespace native
