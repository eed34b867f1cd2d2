#include "gui/components/settings/ChangeNamePopup.h"

#include "gui/components/common/LevelComponent.h"
#include "gui/components/text/MultiLineLabel.h"
#include "gui/theme/Fonts.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "platform/controls/TextInput.h"

namespace gui {
namespace {

constexpr double GAP = 10;
constexpr double FIELD_WIDTH = 150;
constexpr double FIELD_HEIGHT = 24;
constexpr auto FIELD_BACKGROUND = "hud/bkg/monster_frame";

}  // namespace

ChangeNamePopup::ChangeNamePopup(bool tutorial) : PopupWithUser({}, true, false), tutorial_(tutorial) {
    addStyleName("top");
    closableByOverlay_ = false;
}

void ChangeNamePopup::dispose() {
    if (isDisposed()) return;
    watchPerson(nullptr);
    PopupWithUser::dispose();
}

const std::string& ChangeNamePopup::nameInput() const {
    static const std::string none;
    return field_ ? field_->text() : none;
}

void ChangeNamePopup::initialize() {
    PopupWithUser::initialize();
    setLayout(VerticalLayout{.gap = GAP, .padding = Insets::all(GAP), .horizontalAlign = HAlign::Center});

    auto row = add<LayoutGroup>(HorizontalLayout{.gap = GAP, .verticalAlign = VAlign::Middle});
    picture_ = row->add<ProfileImageComponent>();
    field_ = row->add<TextInput>();
    field_->setName("change-name-field");
    field_->setSize(FIELD_WIDTH, FIELD_HEIGHT);
    field_->setMaxChars(MAXIMUM);
    field_->setPadding(Insets::all(4));
    field_->setBackgroundSkin(make<AtlasImageLoader>(FIELD_BACKGROUND, SCALED));
    field_->onChange.add(bind(this, &ChangeNamePopup::checkLength));
    field_->onEnter.add(bind(this, &ChangeNamePopup::enterPressed));
    field_->onFocusIn.add(bind(this, &ChangeNamePopup::focused));

    hint_ = add<Label>("small_bold_red");
    hint_->setVisible(false);
    quote_ = make<MultiLineLabel>("small_bold", HAlign::Center);
    place(*quote_, percent(100));

    localesChanged();
    fill();
}

void ChangeNamePopup::localesChanged() {
    setTitle(localized("ui", "changeNamePopupTitle"));
    setActionLabel(localized("ui", "buttonLabelAccept"));
    if (!hint_) return;
    showHint();
    quote_->setText(localized("ui", std::string("changeNameQuote_") + (tutorial_ ? "tutorial" : "default")));
}

void ChangeNamePopup::userUpdate() {
    watchPerson(user() ? &user()->person() : nullptr);
    fill();
}

void ChangeNamePopup::watchPerson(kernel::PersonVO* person) {
    if (person_ == person) return;
    if (person_) person_->radio.remove(bind(this, &ChangeNamePopup::fill));
    person_ = person;
    if (person_) person_->radio.add(bind(this, &ChangeNamePopup::fill));
}

void ChangeNamePopup::fill() {
    if (!field_) return;
    picture_->setPerson(person_.get());
    // Setting the same text again reports no change, so the check runs here as well.
    if (!tutorial_ && person_) field_->setText(person_->name());
    checkLength();
}

bool ChangeNamePopup::acceptable() const {
    // Counted as the server counts it, so that Accept never sends a name that it refuses without a word. What is sent
    // stays as typed.
    return kernel::PlayerName::length(nameInput()) >= kernel::PlayerName::MINIMUM && Fonts::draw(nameInput());
}

void ChangeNamePopup::checkLength() {
    if (!hint_) return;
    const bool enabled = acceptable();
    setActionEnabled(enabled);
    hint_->setVisible(!enabled);
    showHint();
}

void ChangeNamePopup::showHint() {
    // A name is shown to everyone in the game's fonts, and shown for good: one with a sign that they lack would show a
    // box in its place, so it is refused here, where it can still be changed.
    if (!Fonts::draw(nameInput())) {
        hint_->setText(localized("ui", "changeNameUndrawableHint"));
        return;
    }
    // A name long enough only with its spaces is told why it is still too short.
    const bool spacesOnly = !acceptable() && text::length(nameInput()) >= MINIMUM;
    hint_->setText(
        localizedCount("ui", spacesOnly ? "changeNameBlankHint" : "changeNameLessSignsHint", MINIMUM, {MINIMUM}));
}

void ChangeNamePopup::enterPressed() {
    if (acceptable()) onAction.execute();
}

void ChangeNamePopup::focused() {
    if (person_ && field_->text() == person_->name()) field_->selectAll();
}

}  // namespace gui
