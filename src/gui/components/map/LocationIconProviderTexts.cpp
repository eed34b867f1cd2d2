// The layers of `LocationIconProvider` that tell about the location: the plates of the stage's number and of the level
// that opens it, the padlock, the "new" sign, the clock of a rest, and their texts.

#include "assets/Asset.h"
#include "assets/AtlasImage.h"
#include "assets/Scale.h"
#include "gui/components/common/ClockComponent.h"
#include "gui/components/map/LocationIconArt.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/vo/user/UserVO.h"
#include "kernel/vo/world/StageVO.h"
#include "platform/display/MovieClip.h"

namespace gui {
namespace {

using namespace locationIcon;

/// The round plate of a stage's number, right of the picture, and the box that centres the number on it.
constexpr Point NUMBER_AT = {100 * S, 25 * S};
constexpr double NUMBER_PLATE_SCALE = 2 * S;
constexpr Point NUMBER_PLATE_ART_SIZE = {114, 119};
constexpr double NUMBER_BOX_SCALE = 0.8;
/// The number sits a little above the plate's centre.
constexpr double NUMBER_LIFT = -1;
/// The room on the right of the number as it fades in at an unlock: most for the narrow "1" and "11".
constexpr double NARROW_NUMBER_PADDING = 2.5;
constexpr double TWO_DIGIT_PADDING = 1;
constexpr double ONE_DIGIT_PADDING = 0.5;

/// The "new" sign: a board as wide as its text on a stick, centred on the icon's left edge.
constexpr double NEW_SIGN_Y = 25 * S;
constexpr double NEW_STICK_SCALE = 0.5;
constexpr double NEW_BOARD_TOP = 2;
constexpr double NEW_BOARD_HEIGHT = 10;
constexpr double NEW_TEXT_Y = 23 * S;
constexpr double NEW_TEXT_SCALE = 0.666;
constexpr double NEW_TEXT_PADDING = 5;

/// On the picture's lower left: the padlock over the level plate, whose text leaves room on its left for the padlock;
/// or, while the location rests, the clock and its countdown.
constexpr Point PADLOCK_AT = {-5 * S, 45 * S};
constexpr Point LEVEL_PLATE_AT = {5 * S, 60 * S};
constexpr Point LEVEL_TEXT_AT = {5 * S, 58 * S};
constexpr double LEVEL_TEXT_PADDING_LEFT = 20;
constexpr double LEVEL_TEXT_PADDING_RIGHT = 5;
constexpr Point CLOCK_AT = {-5 * S, 58 * S};
constexpr Point COUNTDOWN_AT = {18 * S, 60 * S};

/// At an unlock the padlock springs open, then fades after the plate and the level text have gone.
constexpr double PADLOCK_SPRING_DELAY = 0.1;
constexpr double PADLOCK_FADE_DELAY = 0.9;
constexpr double PADLOCK_FADE_TIME = 0.5;

double numberPadding(const std::string& number) {
    if (number == "1" || number == "11") return NARROW_NUMBER_PADDING;
    return text::length(number) >= 2 ? TWO_DIGIT_PADDING : ONE_DIGIT_PADDING;
}

}  // namespace

void LocationIconProvider::buildSigns(LayoutGroup& inner) {
    numberBkg_ = image(inner, "map/environment/stage_info_circle", NUMBER_PLATE_SCALE, NUMBER_AT.x, NUMBER_AT.y);
    newSign_ = make<LayoutGroup>(AnchorLayout{});
    newSign_->setY(NEW_SIGN_Y);
    newSign_->setVisible(false);
    const auto stick =
        newSign_->add<AtlasImageLoader>({.top = 0, .bottom = 0, .centerX = 0}, "map/environment/new_stick");
    stick->setScale(NEW_STICK_SCALE);
    newSign_->add<AtlasImageLoader>({.top = NEW_BOARD_TOP, .right = 0, .left = 0}, "map/environment/new_sign", SCALED)
        ->setHeight(NEW_BOARD_HEIGHT);
    inner.addChild(*newSign_);
}

void LocationIconProvider::refreshSigns() {
    auto* location = this->location();
    auto* combat = asCombat(location);
    auto* stage = asStage(location);
    const bool open = !isLocked(*location);
    if (stage && showUnlock_) {
        fadeIn(*numberBkg_, TEXT_FADE_DELAY, TEXT_FADE_TIME);
    } else {
        numberBkg_->setVisible(stage && open);
    }
    if (!combat) {
        newSign_->setVisible(false);
        return;
    }
    if (newLabel_) {
        newLabel_->validate();
        newSign_->setWidth(newLabel_->width());
    }
    newSign_->setX(-newSign_->width() / 2);
    if (showUnlock_ && combat->displaysNew()) {
        fadeIn(*newSign_, TEXT_FADE_DELAY, TEXT_FADE_TIME);
    } else {
        newSign_->setVisible(combat->displaysNew());
    }
}

void LocationIconProvider::buildLockAndClock(LayoutGroup& inner) {
    levelBkg_ = make<AtlasImageLoader>("", SCALED);
    levelBkg_->setPosition(LEVEL_PLATE_AT.x, LEVEL_PLATE_AT.y);
    levelBkg_->setVisible(false);
    inner.addChild(*levelBkg_);
    lock_ = make<LockComponent>();
    lock_->setPosition(PADLOCK_AT.x, PADLOCK_AT.y);
    lock_->setScale(S);
    lock_->setVisible(false);
    inner.addChild(*lock_);
    run(clockIcon_, false);
    clockIcon_ = make<display::MovieClip>(assets::Asset::getTextures("hud/movies/clock_00"), MOVIE_FPS);
    clockIcon_->setPosition(CLOCK_AT.x, CLOCK_AT.y);
    clockIcon_->setScale(S);
    clockIcon_->setVisible(false);
    inner.addChild(*clockIcon_);
}

void LocationIconProvider::refreshLockAndClock() {
    auto* location = this->location();
    auto* combat = asCombat(location);
    const bool restricted = combat && isLevelRestricted(*location);
    if (restricted) {
        const auto* user = combat->levelRestriction()->user();
        const std::string side = user ? user->person().side().pathAbbr() : "p";
        levelBkg_->setTextureName("hud/frg/mf_label_" + side + "_xp");
        if (levelLabel_ && !levelLabel_->text().empty()) {
            // The plate lies behind the text, as large as the text is on the map.
            levelLabel_->validate();
            levelBkg_->setPosition(levelLabel_->x(), levelLabel_->y());
            // At the text's scale, so that the plate's slices keep the look of the text's size.
            levelBkg_->setScale(S);
            levelBkg_->setSize(levelLabel_->width(), levelLabel_->height());
        }
    }
    if (combat && showUnlock_) {
        fadeOut(*levelBkg_, TEXT_FADE_DELAY, TEXT_FADE_TIME);
        // A padlock drawn locked springs open first; one that was never drawn locked shows open at once.
        lock_->setAlpha(1);
        lock_->setVisible(true);
        lock_->initializeNow();
        lock_->unlock(PADLOCK_SPRING_DELAY);
        if (!lock_->animating()) lock_->setLocked(false);
        fadeOut(*lock_, PADLOCK_FADE_DELAY, PADLOCK_FADE_TIME);
    } else {
        levelBkg_->setVisible(restricted);
        lock_->setVisible(restricted);
        lock_->setLocked(restricted);
    }
    const bool waits = combat && combat->wait() > 0;
    if (clockIcon_) {
        clockIcon_->setVisible(waits);
        run(clockIcon_, waits);
    }
}

void LocationIconProvider::buildLabels(LayoutGroup& inner) {
    numberBox_ = make<LayoutGroup>(AnchorLayout{});
    numberBox_->setPosition(NUMBER_AT.x, NUMBER_AT.y);
    numberBox_->setWidth(assets::Scale::floorDimension(NUMBER_PLATE_ART_SIZE.x) * NUMBER_PLATE_SCALE /
                         NUMBER_BOX_SCALE);
    numberBox_->setHeight(assets::Scale::floorDimension(NUMBER_PLATE_ART_SIZE.y) * NUMBER_PLATE_SCALE /
                          NUMBER_BOX_SCALE);
    numberBox_->setScale(NUMBER_BOX_SCALE);
    numberLabel_ = numberBox_->add<Label>(centered(0, NUMBER_LIFT), "small_bold");
    numberLabel_->setVisible(false);
    inner.addChild(*numberBox_);
    levelLabel_ = make<Label>("large_bold");
    levelLabel_->setPadding({.right = LEVEL_TEXT_PADDING_RIGHT, .left = LEVEL_TEXT_PADDING_LEFT});
    levelLabel_->setPosition(LEVEL_TEXT_AT.x, LEVEL_TEXT_AT.y);
    levelLabel_->setScale(S);
    levelLabel_->setVisible(false);
    inner.addChild(*levelLabel_);
    cooldownClock_ = make<ClockComponent>("large_bold");
    cooldownClock_->setEntities(1);
    cooldownClock_->setPosition(COUNTDOWN_AT.x, COUNTDOWN_AT.y);
    cooldownClock_->setScale(S);
    cooldownClock_->setVisible(false);
    inner.addChild(*cooldownClock_);
    newLabel_ = make<Label>("small_bold");
    newLabel_->setPadding({.top = NEW_TEXT_PADDING, .right = NEW_TEXT_PADDING, .left = NEW_TEXT_PADDING});
    newLabel_->setScale(NEW_TEXT_SCALE);
    newLabel_->setY(NEW_TEXT_Y);
    newLabel_->setVisible(false);
    inner.addChild(*newLabel_);
}

void LocationIconProvider::refreshLabels() {
    auto* location = this->location();
    auto* combat = asCombat(location);
    auto* stage = asStage(location);
    const bool open = !isLocked(*location);
    if (stage) numberLabel_->setText(text::split(stage->id(), "_").back());
    if (stage && showUnlock_) {
        numberLabel_->setPadding({.right = numberPadding(numberLabel_->text())});
        fadeIn(*numberLabel_, TEXT_FADE_DELAY, TEXT_FADE_TIME);
    } else {
        numberLabel_->setVisible(stage && open);
    }

    const bool restricted = combat && isLevelRestricted(*location);
    if (restricted) {
        levelLabel_->setText(
            kernel::localized("ui", "level", {std::to_string(combat->levelRestriction()->unlockLevel())}));
    }
    if (combat && showUnlock_) {
        fadeOut(*levelLabel_, TEXT_FADE_DELAY, TEXT_FADE_TIME);
    } else {
        levelLabel_->setVisible(restricted);
    }

    const bool waits = combat && combat->wait() > 0 && combat->waitTimer();
    cooldownClock_->setVisible(waits);
    cooldownClock_->setTimer(waits ? combat->waitTimer() : nullptr);
    // The countdown starts where the clock ends, whatever the width of the clock's pictures.
    if (clockIcon_) cooldownClock_->setX(std::max(COUNTDOWN_AT.x, clockIcon_->x() + clockIcon_->width()));

    if (!combat) {
        newLabel_->setVisible(false);
        return;
    }
    newLabel_->setText(kernel::localizedFor("ui", "new", combat->kind()));
    newLabel_->validate();
    newLabel_->setX(-newLabel_->width() / 2);
    if (newSign_) {
        newSign_->setWidth(newLabel_->width());
        newSign_->setX(-newLabel_->width() / 2);
    }
    if (showUnlock_ && combat->displaysNew()) {
        fadeIn(*newLabel_, TEXT_FADE_DELAY, TEXT_FADE_TIME);
    } else {
        newLabel_->setVisible(combat->displaysNew());
    }
}

}  // namespace gui
