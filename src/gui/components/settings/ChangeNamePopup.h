#pragma once

#include "gui/components/core/Popup.h"
#include "kernel/utils/TextLimits.h"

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
    /// Fewest characters of a name, counted in 16-bit text units without the blanks around them, and most, counted as
    /// the field counts them: in characters, as the client cuts the names of players that the server sends.
    static constexpr int MINIMUM = 2;
    static constexpr int MAXIMUM = static_cast<int>(kernel::TextLimits::PLAYER_NAME);

    /// In tutorial mode the field starts empty and keeps what the player typed, whatever the person's name becomes.
    explicit ChangeNamePopup(bool tutorial);
    void dispose() override;

    bool tutorial() const { return tutorial_; }
    /// What the player typed.
    const std::string& nameInput() const;
    TextInput& field() const { return *field_; }
    Label& hint() const { return *hint_; }

    /// The name's length in 16-bit text units, as the server counts it.
    static int textUnits(const std::string& name);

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
