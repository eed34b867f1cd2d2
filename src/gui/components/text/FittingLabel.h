#pragma once

#include <optional>

#include "gui/toolkit.h"

namespace gui {

/// A one-line text in a box of a width that its layout gives, such as a name on a plate or a number on a badge. A text
/// wider than the box, in the letters of its style, is set in smaller ones rather than run out of it.
class FittingLabel final : public Label {
public:
    using Label::Label;

protected:
    void draw() override;

private:
    std::optional<double> styleSize_;
};

}  // namespace gui
