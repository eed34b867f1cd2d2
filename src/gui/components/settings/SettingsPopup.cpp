/*
 * Lets the player see the id and sign-in state and change language, sound, notifications and
 * tutorials. Setters store a record and call the matching show method, which returns early while
 * its controls do not exist; initialize builds the rows and then calls the show methods, so
 * records may come before or after it. Sound and notification handlers write into the shared
 * settings record before they raise their signal, while a language or tutorial choice is only
 * signalled. The performance switch, the copy button and the links act directly, without a signal.
 */
#include "gui/components/settings/SettingsPopup.h"

#include <cmath>

#include "assets/Scale.h"
#include "gui/components/core/LayoutGroupCallout.h"
#include "gui/components/decorators/PushDecorator.h"
#include "gui/components/minigames/BaseMiniGameScreen.h"
#include "gui/components/popout/DropDownLayerList.h"
#include "gui/components/settings/LanguageProvider.h"
#include "gui/components/settings/SliderComponent.h"
#include "kernel/log/Logger.h"
#include "kernel/log/Monitor.h"
#include "kernel/messages/playerMessages.h"
#include "kernel/startup/Versions.h"
#include "kernel/vo/common/SettingsVO.h"
#include "kernel/vo/user/LanguageVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "mobile/DynamicConfigProvider.h"
#include "platform/core/numbers.h"
#include "platform/display/Stage.h"
#include "platform/native/services.h"
#include "platform/native/system.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/Window.h"

namespace gui {
namespace {

constexpr double GAP = 8;
constexpr double SUB_HEADER_HEIGHT = 18;
constexpr double LANGUAGE_BUTTON_WIDTH = 86;
constexpr double LOGIN_ICON = 18;
constexpr double LOGIN_GAP = 4;
constexpr double LANGUAGE_BUTTON_HEIGHT = 20;
// The most rows the opened list may have before languageGrid adds another column.
constexpr int LANGUAGE_ROWS = 6;
constexpr double LIST_MARGIN = 3;
constexpr double TUTORIAL_SWITCH_WIDTH = 27;
constexpr double TUTORIAL_SWITCH_HEIGHT = 18;
constexpr double TUTORIAL_ICON_SCALE = 0.35;
constexpr int VOLUME_STEPS = 1;
constexpr int VOLUME_MAX = 100;
constexpr auto BUTTON_STYLE = "small_primary_dark_blue";
constexpr auto LINK_STYLE = "small_primary_blue";
constexpr double LINK_WIDTH = 125;
constexpr double SCREEN_INFO_SCALE = 0.5;
constexpr auto WEBSITE_SETTING = "websiteUrl";
constexpr auto PAGE_EXTENSION = ".html";

/// The page that each link opens, and the label of its button.
constexpr std::pair<const char*, const char*> LINKS[] = {{"privacy_policy", "settingsPrivacyPolicy"},
                                                         {"tac", "settingsTerms"}};

std::string minigameIcon(const std::string& id) {
    return "monsterdetails/icons/" + id;
}

}  // namespace

SettingsPopup::SettingsPopup()
    : PopupNoFooter(localized("ui", "settingsPopupTitle"), true, true, "noFooterScrollVertically") {
    setHeaderIconName("hud/icons/icon_settings");
}

void SettingsPopup::dispose() {
    user_ = nullptr;
    settings_ = nullptr;
    languages_.clear();
    PopupNoFooter::dispose();
}

std::vector<std::string> SettingsPopup::listAtlasInterest() const {
    // The icons named by minigameIcon lie under monsterdetails, so the tutorial switches need this
    // atlas.
    return {"assets/{X}/monsterdetails"};
}

// Picks the fewest columns that keep each within LANGUAGE_ROWS, then only as many rows as those
// columns need. 13 entries give ceil(13 / 6) = 3 columns and ceil(13 / 3) = 5 rows. With 0 entries
// the maximum still gives 1 column, so the second division never divides by zero, and 0 rows.
std::pair<int, int> SettingsPopup::languageGrid(int entries) {
    const int columns = std::max(1, numbers::toInt32(std::ceil(entries / static_cast<double>(LANGUAGE_ROWS))));
    const int rows = numbers::toInt32(std::ceil(entries / static_cast<double>(columns)));
    return {columns, rows};
}

// The blocks are drawn only for a record that differs from the one held.

void SettingsPopup::setUser(kernel::UserVO* user) {
    // Only the identity counts: the same record handed over again after its fields changed draws
    // nothing. Null is stored, but showUser then returns early and the last id stays on display.
    if (user == user_) return;
    user_ = user;
    showUser();
}

void SettingsPopup::setLogin(std::optional<kernel::LoginStateVO> login) {
    // Unlike the user and the settings, the login state is a value, so it is taken and drawn on
    // every call. An empty one leaves the last icon and text standing.
    login_ = std::move(login);
    showLogin();
}

void SettingsPopup::setLanguages(std::vector<Ref<kernel::LanguageVO>> languages) {
    if (languages == languages_) return;
    languages_ = std::move(languages);
    showLanguages();
}

void SettingsPopup::setSettings(kernel::SettingsVO* settings) {
    if (settings == settings_) return;
    settings_ = settings;
    showSettings();
}

void SettingsPopup::setTutorials(std::vector<kernel::MiniTutorialVO> tutorials) {
    tutorials_ = std::move(tutorials);
    // Sorting by id makes the order of the rows independent of the order in which the records
    // arrive. It counts when rows are first built: an id that turns up only in a later call is
    // appended below the existing ones.
    std::stable_sort(tutorials_.begin(), tutorials_.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    showTutorials();
}

void SettingsPopup::initialize() {
    PopupNoFooter::initialize();
    setClipContent(true);
    setLayout(VerticalLayout{.gap = GAP, .padding = Insets::all(GAP), .horizontalAlign = HAlign::Center});
    // Each build method appends its row to the vertical layout, so the order of these calls is the
    // order from top to bottom.
    buildIdRow();
    buildLanguageRow();
    buildSoundSection();
    buildGameplaySection();
    buildLinksRow();
    buildBottomRow();
    // The opened list lies over the sections below the row, so the row is drawn above them.
    content().drawAbove(*languageRow_);
    // The fixed labels and the link buttons are built without text and only registered with their
    // keys, so this has to follow the build methods.
    localesChanged();
    showUser();
    showLogin();
    showLanguages();
    showSettings();
    showTutorials();
}

void SettingsPopup::draw() {
    // Fitted on every draw, because the popup's width, the language or the sign-in state may have
    // changed since, and ahead of the base class so that the new scale is set before it draws.
    fitLoginLabel();
    PopupNoFooter::draw();
}

void SettingsPopup::fitLoginLabel() {
    // In a long language the sign-in state makes its row wider than a 4:3 popup: the state's text shrinks instead of
    // being cut off at both sides.
    if (!loginLabel_ || !languageRow_) return;
    // Brings the measured width up to date with a text set since the last draw; the scale below is
    // worked out from it.
    loginLabel_->validate();
    const double text = loginLabel_->actualWidth();
    // Everything in the row besides the text: 86 + 8 + 18 + 4 = 116. Together with the padding on
    // both sides, a popup 250 wide leaves 250 - 16 - 116 = 118 for the text.
    const double rest = LANGUAGE_BUTTON_WIDTH + GAP + LOGIN_ICON + LOGIN_GAP;
    const double room = actualWidth() - 2 * GAP - rest;
    // A text 147.5 wide in a room of 118 gets the scale 0.8. One that fits gets 1, so a label
    // shrunk for one language grows back for a shorter one. A width or room of zero or less also
    // gives 1, which rules out a division by zero and a negative scale.
    const double scale = text > 0 && room > 0 && text > room ? room / text : 1;
    // Without this return each draw would invalidate the layout again, though nothing had changed.
    if (scale == loginLabel_->scaleX()) return;
    loginLabel_->setScale(scale);
    // Both the group around icon and label and the whole row were arranged for the old width, so
    // both are laid out again.
    if (auto* login = dynamic_cast<Control*>(loginLabel_->parent())) login->invalidate(Invalid::Layout);
    languageRow_->invalidate(Invalid::Layout);
}

Ref<LayoutGroup> SettingsPopup::subHeader(const std::string& key) {
    auto header = add<LayoutGroup>(percent(100), AnchorLayout{});
    header->setHeight(SUB_HEADER_HEIGHT);
    header->setBackgroundSkin(make<AtlasImageLoader>("hud/frg/sub_header", SCALED));
    // The label gets no text here. It is stored with its key, and localesChanged fills it now and
    // after each change of language.
    fixedTexts_.emplace_back(header->add<Label>(LayoutData{.centerX = 0, .centerY = 0}, "bold"), key);
    return header;
}

void SettingsPopup::buildIdRow() {
    auto row = add<LayoutGroup>(HorizontalLayout{
        .gap = GAP, .padding = Insets::all(3), .horizontalAlign = HAlign::Center, .verticalAlign = VAlign::Middle});
    row->setBackgroundSkin(make<AtlasImageLoader>("hud/bkg/settings_id_background", SCALED));
    idLabel_ = row->add<Label>("small_bold");
    copy_ = make<Button>(BUTTON_STYLE);
    copy_->setName("settings-copy");
    copy_->on(TRIGGERED).add(bind(this, &SettingsPopup::copyId));
    row->place(*copy_, {});
}

void SettingsPopup::buildLanguageRow() {
    auto row = add<LayoutGroup>(HorizontalLayout{.gap = GAP, .verticalAlign = VAlign::Middle});
    languageList_ = make<DropDownLayerList>(&LayerList::provide<LanguageProvider>, LanguageProvider::LAYERS,
                                            TiledRowsLayout{.gap = 0, .padding = Insets::all(LIST_MARGIN)}, true);
    languageList_->bkgTexture = "hud/bkg/dropdown_left";
    languageList_->additionalBkgTexture = "hud/bkg/dropdown_right";
    languageList_->forcedButtonWidth = LANGUAGE_BUTTON_WIDTH;
    languageList_->setName("settings-language");
    languageList_->setSize(LANGUAGE_BUTTON_WIDTH, LANGUAGE_BUTTON_HEIGHT);
    languageList_->button().setStyleName(BUTTON_STYLE);
    // The flag leads, and the label keeps clear of the arrow at the right.
    languageList_->opener().arrowDirection = "horizontal";
    languageList_->button().setIconPosition(IconPosition::Left);
    languageList_->button().setPadding({.right = DropDownButton::ARROW_COLUMN, .left = 2});
    // A choice is only signalled. The button's flag and title are set by showLanguages, from the
    // language in the list that reports itself as set.
    languageList_->list().onTrigger.add(bind(this, [this](Object* vo) {
        if (auto* language = dynamic_cast<kernel::LanguageVO*>(vo)) onChangeLanguage.execute(language);
    }));
    row->place(*languageList_, {});
    // Kept for initialize, which raises the row above the others, and for fitLoginLabel, which
    // invalidates its layout.
    languageRow_ = row;

    auto login = row->add<LayoutGroup>(HorizontalLayout{.gap = LOGIN_GAP, .verticalAlign = VAlign::Middle});
    loginIcon_ = login->add<AtlasImageLoader>(LayoutData{}, "");
    loginIcon_->setSize(LOGIN_ICON, LOGIN_ICON);
    loginLabel_ = login->add<Label>("small_bold");
}

void SettingsPopup::buildSoundSection() {
    subHeader("settingsSound");
    auto row = add<LayoutGroup>(HorizontalLayout{.gap = 2 * GAP, .verticalAlign = VAlign::Middle});
    sound_ = row->add<OnOffButton>(LayoutData{}, true);
    sound_->setName("settings-sound");
    sound_->onChange.add(bind(this, &SettingsPopup::soundToggled));
    // Builds both volume sliders. The ambient flag is captured by value, since the handler
    // outlives this call, and tells volumeReported which of the two has moved.
    const auto slider = [&](const std::string& title, bool ambient) {
        auto control = make<SliderComponent>(0, VOLUME_STEPS, VOLUME_MAX,
                                             SliderComponent::Texts{title, "ui", "percent", "generic"});
        control->setName(ambient ? "settings-ambient" : "settings-fx");
        // Disabled until showSettings has a record to take the volume from; from then on the sound
        // switch decides.
        control->setIsEnabled(false);
        control->onChange.add(bind(this, [this, ambient](bool moving) { volumeReported(ambient, moving); }));
        row->place(*control, {});
        return control;
    };
    ambient_ = slider("settingsSound_ambient", true);
    fx_ = slider("settingsSound_fx", false);
}

void SettingsPopup::buildGameplaySection() {
    subHeader("settingsGamePlay");
    auto row = add<LayoutGroup>(HorizontalLayout{.gap = 4 * GAP, .verticalAlign = VAlign::Top});
    auto left = row->add<LayoutGroup>(VerticalLayout{.gap = 4, .horizontalAlign = HAlign::Center});
    fixedTexts_.emplace_back(left->add<Label>("small_bold"), "settingsNotifications");
    notifications_ = left->add<OnOffButton>(LayoutData{}, false);
    notifications_->setName("settings-notifications");
    notifications_->onChange.add(bind(this, &SettingsPopup::notificationsToggled));
    auto right = row->add<LayoutGroup>(VerticalLayout{.gap = 4, .horizontalAlign = HAlign::Center});
    fixedTexts_.emplace_back(right->add<Label>("small_bold"), "settingsMinigames");
    // One line per game: its switch and, since four icons alone do not say which game each stands for, its name.
    tutorialRow_ = right->add<LayoutGroup>(VerticalLayout{.gap = 3, .horizontalAlign = HAlign::Left});
}

void SettingsPopup::buildLinksRow() {
    auto row = add<LayoutGroup>(HorizontalLayout{.gap = 2 * GAP, .verticalAlign = VAlign::Middle});
    for (const auto& [name, key] : LINKS) {
        // A string of its own for the handler to capture. The same text becomes the button's name,
        // by which linkButton finds it.
        const std::string page = name;
        auto button = make<Button>(LINK_STYLE);
        button->setName(page);
        button->setWidth(LINK_WIDTH);
        button->on(TRIGGERED).add(bind(this, [page] { openPage(page); }));
        row->place(*make<PushDecorator>(*button), {});
        links_.emplace_back(button, key);
    }
}

Button* SettingsPopup::linkButton(const std::string& page) const {
    for (const auto& [button, key] : links_) {
        if (button->name() == page) return button;
    }
    return nullptr;
}

void SettingsPopup::openPage(const std::string& page) {
    // Read at each tap rather than once, so an address configured after the popup was built still
    // counts.
    const std::string base = mobile::DynamicConfigProvider::getInstance().getString(WEBSITE_SETTING);
    if (base.empty()) {
        kernel::Logger::instance().log(kernel::LogLevelE::WARNING, "SettingsPopup",
                                       "No website address is configured under " + std::string(WEBSITE_SETTING));
        return;
    }
    // Nothing is put between the parts, so the configured address must end with its own separator:
    // the page tac gives the address followed directly by tac.html. On a platform that provides no
    // openUrl the tap does nothing.
    if (const auto& open = runtime::device().openUrl) open(base + page + PAGE_EXTENSION);
}

void SettingsPopup::buildBottomRow() {
    auto row = add<LayoutGroup>(HorizontalLayout{.gap = 2 * GAP, .verticalAlign = VAlign::Middle});
    screenInfo_ = row->add<LayoutGroupCallout>(LayoutData{}, HorizontalLayout{});
    auto info = make<Button>(BUTTON_STYLE, "screen info");
    // The button itself takes no touches; the callout belongs to the group around it.
    info->setTouchable(false);
    screenInfo_->setScale(SCREEN_INFO_SCALE);
    screenInfo_->place(*info, {});
    // The text is put together once, here, and so shows the sizes as they were when the popup was
    // built.
    screenInfo_->setCallout(screenInfo());
    // Staff controls start hidden and are also taken out of the layout, so that they leave no gap
    // beside the version. showUser switches both properties together for staff.
    screenInfo_->setVisible(false);
    screenInfo_->setIncludeInLayout(false);
    version_ = row->add<Label>("small");
    performance_ = row->add<LayoutGroup>(HorizontalLayout{.gap = 4, .verticalAlign = VAlign::Middle});
    performance_->add<Label>("small", "Performance Monitor:");
    performanceSwitch_ = performance_->add<OnOffButton>(LayoutData{}, false);
    performanceSwitch_->onChange.add(bind(this, &SettingsPopup::performanceToggled));
    performance_->setVisible(false);
    performance_->setIncludeInLayout(false);
}

std::string SettingsPopup::screenInfo() const {
    const runtime::Device& device = runtime::device();
    // The tablet test comes first, so a device that answered yes to both would be listed as a
    // tablet.
    const char* kind = device.isTablet() ? "tablet" : device.isPhone() ? "phone" : "other";
    const auto* stage = display::Stage::current();
    // Without a current stage its size and scale stay empty, and the rest of the text is still
    // given.
    const std::string stageSize =
        stage ? numbers::toText(stage->stageWidth()) + "×" + numbers::toText(stage->stageHeight()) : "";
    const std::string contentScale = stage ? numbers::toText(stage->contentScale()) : "";
    const runtime::Window& window = runtime::window();
    return fmt::format(
        "device:<br>kind: {}<br>dpi: {}<br>resolutions:<br>screen: {}×{}<br>stage: {}<br>scale factors:<br>screen: "
        "{}<br>content: {}",
        kind, numbers::toText(device.dpi()), window.width(), window.height(), stageSize, contentScale,
        assets::Scale::FACTOR());
}

void SettingsPopup::localesChanged() {
    setTitle(localized("ui", "settingsPopupTitle"));
    // The lists walked here are empty and the single controls null until initialize has built
    // them, so a call before that does no harm.
    for (const auto& [label, key] : fixedTexts_) label->setText(localized("ui", key));
    nameTutorials();
    if (copy_) copy_->setLabel(localized("ui", "settingsCopy"));
    for (const auto& [button, key] : links_) button->setLabel(localized("ui", key));
    if (version_) version_->setText(localized("ui", "settingsAppVersion", {kernel::Versions::APP}));
    // The id and sign-in texts are localized with values inserted, so they are composed again from
    // the records held instead of being looked up by a fixed key.
    showUser();
    showLogin();
    showLanguages();
}

bool SettingsPopup::staffControlsShown() const {
    return performance_ && performance_->visible();
}

OnOffButton* SettingsPopup::tutorialSwitch(const std::string& id) const {
    for (const auto& button : tutorialSwitches_) {
        // A switch carries its tutorial's id as its name, set in showTutorials. Null tells that
        // method that the tutorial has no line yet.
        if (button->name() == id) return button;
    }
    return nullptr;
}

void SettingsPopup::showUser() {
    // The label stands for all controls used below, since initialize builds them in one go before
    // it calls this method.
    if (!user_ || !idLabel_) return;
    const bool staff = user_->isEmployeeOrAdmin();
    performance_->setVisible(staff);
    performance_->setIncludeInLayout(staff);
    screenInfo_->setVisible(staff);
    screenInfo_->setIncludeInLayout(staff);
    // Shows the monitor's actual state to staff, which may have been switched on before the popup
    // opened; for other players the hidden switch is off.
    performanceSwitch_->setOn(staff && kernel::Monitor::active());
    idLabel_->setText(localized("ui", "settingsPlayerId", {user_->person().id()}));
}

void SettingsPopup::showLogin() {
    if (!login_ || !loginLabel_) return;
    loginIcon_->setTextureName("hud/icons/playcenter_" + login_->affiliate);
    // The state is localized first and then inserted into the text of its affiliate. Both keys
    // share the prefix settingsCenter_, so an affiliate and a state of the same name would get the
    // same text.
    const std::string state = localized("ui", "settingsCenter_" + login_->state());
    loginLabel_->setText(localized("ui", "settingsCenter_" + login_->affiliate, {state}));
}

void SettingsPopup::showLanguages() {
    // An empty list keeps whatever the button and the list showed before.
    if (languages_.empty() || !languageList_) return;
    std::vector<Ref<Object>> choices;
    for (const auto& language : languages_) {
        // The language in use goes on the button and is left out of the choices, so seven
        // languages with one set give a list of six.
        if (!language->isSet()) {
            choices.push_back(language);
            continue;
        }
        auto flag = make<AtlasImageLoader>("hud/flags/" + language->flag());
        languageList_->button().setDefaultIcon(flag);
        languageList_->button().setLabel(language->title());
    }
    const auto [columns, rows] = languageGrid(static_cast<int>(choices.size()));
    // The margins are at the sides only: the list is as high as its rows, and rows pushed down by a margin at the top
    // ended on the frame's lower rim.
    languageList_->list().setListLayout(TiledRowsLayout{.gap = 0,
                                                        .padding = Insets::sides(LIST_MARGIN),
                                                        .horizontalAlign = HAlign::Left,
                                                        .requestedColumnCount = columns});
    // Six choices make 1 column and 6 rows, 2 * 3 + 80 = 86 wide, just the width of the button,
    // and 13 * 6 = 78 high. A seventh opens a second column: 166 wide, with 4 rows and a height of
    // 52.
    languageList_->list().setSize(2 * LIST_MARGIN + LanguageProvider::WIDTH * columns, LanguageProvider::HEIGHT * rows);
    languageList_->list().setData(choices);
}

void SettingsPopup::showSettings() {
    if (!settings_ || !sound_) return;
    // Setting the values reports nothing: they are the stored ones.
    ambient_->setValue(settings_->ambientSound);
    fx_->setValue(settings_->fxSound);
    // The sliders can be moved only while sound is on; their values are shown either way.
    ambient_->setIsEnabled(settings_->sound);
    fx_->setIsEnabled(settings_->sound);
    sound_->setOn(settings_->sound);
    notifications_->setOn(settings_->notifications);
}

// Can be called again at any time: known tutorials only have their switch updated, new ones get a
// line. A line whose id is absent from a later list stays.
void SettingsPopup::showTutorials() {
    if (!tutorialRow_) return;
    for (const auto& tutorial : tutorials_) {
        if (auto* existing = tutorialSwitch(tutorial.id)) {
            // The switch is the reverse of the record: on means that the tutorial has not been
            // seen, so seen = true turns it off.
            existing->setOn(!tutorial.seen);
            continue;
        }
        auto icon = make<AtlasImageLoader>(minigameIcon(tutorial.id));
        icon->setScale(TUTORIAL_ICON_SCALE);
        auto line = tutorialRow_->add<LayoutGroup>(HorizontalLayout{.gap = 4, .verticalAlign = VAlign::Middle});
        auto button = line->add<OnOffButton>(LayoutData{}, !tutorial.seen, icon.get());
        button->setSize(TUTORIAL_SWITCH_WIDTH, TUTORIAL_SWITCH_HEIGHT);
        tutorialNames_.emplace_back(line->add<Label>("small"), tutorial);
        button->setName(tutorial.id);
        // Captures the id and not the record, because setTutorials replaces the whole vector and a
        // reference into it would dangle. The entry is looked up at the tap and sent as it is
        // held, with its seen value from before the tap.
        button->onChange.add(bind(this, [this, id = tutorial.id] {
            for (const auto& entry : tutorials_) {
                // Returns at the first match, so the loop does not go on over a vector that a
                // listener may have replaced through setTutorials.
                if (entry.id == id) return onChangeTutorial.execute(entry);
            }
        }));
        tutorialSwitches_.push_back(button);
    }
    // The labels of new lines were added without text and get it here.
    nameTutorials();
}

void SettingsPopup::nameTutorials() {
    for (const auto& [label, tutorial] : tutorialNames_)
        label->setText(miniGameTitle(tutorial.id, tutorial.side.pathAbbr(), false));
}

void SettingsPopup::soundToggled() {
    if (!settings_) return;
    settings_->sound = sound_->on();
    ambient_->setIsEnabled(settings_->sound);
    fx_->setIsEnabled(settings_->sound);
    // True is also what volumeReported sends once a slider has come to rest, so a toggle counts as
    // a finished change.
    onChangeSettings.execute(settings_.get(), true);
}

// A report counts when it leaves the stored value or the record's current one: a drag that comes back to the stored
// value must still bring the record, and so the channel, back to it.
void SettingsPopup::volumeReported(bool ambient, bool moving) {
    if (!settings_) return;
    const int value = numbers::toInt32((ambient ? ambient_ : fx_)->value());
    // A reference, so that the assignment below writes into the shared record; the stored value is
    // only read.
    int& current = ambient ? settings_->ambientSound : settings_->fxSound;
    const int stored = ambient ? settings_->lastStoredAmbientSound : settings_->lastStoredFxSound;
    // With 50 stored, a drag to 70 writes 70 and signals it. Releasing there equals the current
    // value but not the stored one, so the final report still goes out. Dragging back to 50 equals
    // the stored value but not the current 70, so it goes out too; a release at 50 after that
    // changes nothing and is dropped.
    if (value == stored && value == current) return;
    current = value;
    onChangeSettings.execute(settings_.get(), !moving);
}

void SettingsPopup::notificationsToggled() {
    if (!settings_) return;
    settings_->notifications = notifications_->on();
    // Notifications have a signal of their own, apart from the sound settings, though both pass
    // the same record.
    onChangeNotifications.execute(settings_.get());
}

void SettingsPopup::performanceToggled() {
    // Switches the monitor at once; the choice is not written into the settings record.
    kernel::Monitor::setActive(performanceSwitch_->on());
}

void SettingsPopup::copyId() {
    // Without an id the clipboard keeps what it held. Otherwise it receives the bare id, not the
    // localized sentence shown in the label.
    if (!user_ || user_->person().id().empty()) return;
    if (auto* clipboard = native::services().clipboard.get()) clipboard->setText(user_->person().id());
}

}  // namespace gui
