#pragma once

#include "platform/display/FrameScheduler.h"
#include "platform/display/TextField.h"

namespace runtime {
struct KeyEvent;
}

namespace display {

/// One line of text that the user edits while it has the focus. Its owner gives and takes the focus; it also goes
/// when the editor leaves the stage or another editor gets it.
class TextEditor final : public TextField, public Animatable {
public:
    using TextField::TextField;
    void dispose() override;

    /// The most code points that the user can enter; 0 is no limit.
    int maxChars() const { return maxChars_; }
    void setMaxChars(int maxChars) { maxChars_ = maxChars; }

    bool hasFocus() const;
    void setFocus();
    void clearFocus();

    void selectAll();
    /// Puts the caret nearest to an x of the editor's own coordinates.
    void placeCaret(double x);

    void paint(Painter& painter) override;
    void advanceTime(double seconds) override;

    /// Raised by the user's edits, not by `setText`.
    Event<> onChange;
    Event<> onEnter;
    Event<> onFocusIn;
    Event<> onFocusOut;

protected:
    void removedFromStage() override { clearFocus(); }

private:
    void insert(const std::string& typed);
    void handleKey(runtime::KeyEvent& event);
    void erase(int direction);
    void replaceSelection(std::u32string_view replacement);
    void moveCaret(int index);
    /// The ends of the selection in ascending order, kept within the text.
    std::pair<int, int> selection() const;
    double scrollOffset() const;

    int maxChars_ = 0;
    int caret_ = 0;
    int anchor_ = 0;
    double blinkTime_ = 0;
};

}  // namespace display
