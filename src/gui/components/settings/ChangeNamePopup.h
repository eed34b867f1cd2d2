#pragma once

#include "gui/components/core/Popup.h"
#include "kernel/utils/PlayerName.h"

namespace controls {
class TextInput;
}  // namespace controls

namespace gui {

class MultiLineLabel;
class ProfileImageComponent;

/// Lets the player choose the name that other players see. It has no close button and ignores the back key and taps
/// beside it: it goes when the server has taken a new name, or when the player accepts the name unchanged.
class ChangeNamePopup final : public PopupWithUser {
public:
    /// Fewest and most characters of a name that the server takes, counted in code points without the blanks around
    /// them. The field holds at most `MAXIMUM` with its blanks, so it never holds too many.
    static constexpr int MINIMUM = static_cast<int>(kernel::PlayerName::MINIMUM);
    static constexpr int MAXIMUM = static_cast<int>(kernel::PlayerName::MAXIMUM);

    /// In tutorial mode the field starts empty and keeps what the player typed, whatever the person's name becomes.
    explicit ChangeNamePopup(bool tutorial);
    void dispose() override;

    bool tutorial() const { return tutorial_; }
    /// What the player typed.
    const std::string& nameInput() const;
    TextInput& field() const { return *field_; }
    Label& hint() const { return *hint_; }

protected:
    void initialize() override;
    void userUpdate() override;
    void localesChanged() override;

private:
    void fill();
    void checkLength();
    void showHint();
    void enterPressed();
    void focused();
    bool acceptable() const;
    void watchPerson(kernel::PersonVO* person);

    bool tutorial_;
    Weak<kernel::PersonVO> person_;
    Ref<ProfileImageComponent> picture_;
    Ref<TextInput> field_;
    Ref<Label> hint_;
    Ref<MultiLineLabel> quote_;
};

}  // namespace gui
