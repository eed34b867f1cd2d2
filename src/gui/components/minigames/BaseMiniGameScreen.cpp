#include "gui/components/minigames/BaseMiniGameScreen.h"

#include <fmt/format.h>

#include "gui/components/common/ClockComponent.h"
#include "gui/utils/backdrops.h"
#include "kernel/log/Logger.h"
#include "kernel/time/TimerVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "platform/runtime/Clock.h"

namespace gui {
namespace {

constexpr auto TEXTS = "miniGames";
/// The backdrop draws nothing (black, added) and yet takes every touch of the screen.
constexpr double BACKDROP_ALPHA = 0.1;

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

}  // namespace

std::string miniGameTitle(const std::string& gameId, const std::string& side, bool sideFirst) {
    const std::string sided = "title_" + side + "_" + gameId;
    const std::string plain = "title_" + gameId;
    const auto& texts = kernel::ResourceManager::getInstance();
    const std::string& first = sideFirst ? sided : plain;
    return localized(TEXTS, texts.hasProperty(TEXTS, first) ? first : (sideFirst ? plain : sided));
}

BaseMiniGameScreen::BaseMiniGameScreen() : constructedAt_(runtime::now()) {}

void BaseMiniGameScreen::constructed() {
    LayoutGroupLocaled::constructed();
    debug("construct " + gameId() + " minigame screen");
}

std::string BaseMiniGameScreen::gameId() const {
    throw std::logic_error("You have to overwrite the getter 'gameId' in " + className() + "!");
}

void BaseMiniGameScreen::dispose() {
    onInitialized.removeAll();
    onResult.removeAll();
    onUnplayable.removeAll();
    if (clock_) clock_->setTimer(nullptr);
    dropCountdown();
    combatMonster = nullptr;
    turnActionResult = nullptr;
    position_.reset();
    user_ = nullptr;
    history_.clear();
    LayoutGroupLocaled::dispose();
}

void BaseMiniGameScreen::initialize() {
    LayoutGroupLocaled::initialize();
    debug("initialize");
    setLayout(AnchorLayout{});
    setLayoutData(fill());
    const auto backdrop = makeBlackBackdrop(BACKDROP_ALPHA);
    backdrop->setBlendMode(display::BlendMode::Add);
    setBackgroundSkin(backdrop);
    initializeGameContent();
    clock_ = add<ClockComponent>({.top = 0, .centerX = 0}, "large_bold");
    clock_->setEntities(1);
    // The tutorial popup bears the game's title itself; the clock's copy would show behind it. It shows at the start.
    clock_->setVisible(!tutorial);
    updatePosition();
    updateUser();
    gameInitialized_ = true;
    if (contentInitialized_) initializedOnce();
}

void BaseMiniGameScreen::initializeGameContent() {
    debug(fmt::format("initialize game content with difficulty {}", difficulty.value()));
}

void BaseMiniGameScreen::setPosition(Point position) {
    position_ = position;
    updatePosition();
}

void BaseMiniGameScreen::updatePosition() {
    debug("update position");
}

void BaseMiniGameScreen::setUser(kernel::UserVO* user) {
    user_ = user;
    updateUser();
}

std::string BaseMiniGameScreen::sideLetter() const {
    return user_ ? user_->person().side().pathAbbr() : kernel::UserSideE().pathAbbr();
}

void BaseMiniGameScreen::updateUser() {
    if (!clock_ || !user_) return;
    debug("update user");
    clock_->setEmptyText(miniGameTitle(gameId(), sideLetter(), true));
}

void BaseMiniGameScreen::setInitialized() {
    contentInitialized_ = true;
    debug("initialized");
    if (gameInitialized_) initializedOnce();
}

void BaseMiniGameScreen::initializedOnce() {
    onInitialized.execute();
}

int BaseMiniGameScreen::timeLeft() const {
    return countdown_ ? std::max(countdown_->count(), 0) : 0;
}

void BaseMiniGameScreen::start() {
    debug("start");
    dropCountdown();
    countdown_ = kernel::TimerVO::countdown(time);
    countdown_->onComplete.add(bind(this, &BaseMiniGameScreen::timeOver));
    if (clock_) {
        clock_->setTimer(countdown_);
        clock_->setVisible(true);
    }
}

void BaseMiniGameScreen::timeOver() {
    debug("time over");
    publishResult(0);
}

void BaseMiniGameScreen::displayResult(const std::string& text) {
    debug("display result: " + text);
    if (clock_) clock_->setEmptyText(text);
}

void BaseMiniGameScreen::publishResult(double result) {
    debug("publish result: " + numbers::toText(result));
    // The countdown runs on, so that the grade shows once it has ended.
    if (countdown_) countdown_->onComplete.remove(bind(this, &BaseMiniGameScreen::timeOver));
    auto& logger = kernel::Logger::instance();
    if (std::isnan(result)) {
        logger.log(kernel::LogLevelE::WARNING, "BaseMiniGameScreen", "received NaN result\n" + joined(history_));
        return onResult.execute(0.0);
    }
    if (result < 0 || result > 1) {
        logger.log(kernel::LogLevelE::WARNING, "BaseMiniGameScreen",
                   "received result outside of limits\n" + joined(history_));
        return onResult.execute(numbers::clamp(result, 0, 1));
    }
    onResult.execute(result);
}

void BaseMiniGameScreen::debug(const std::string& message) {
    const double seconds = (runtime::now() - constructedAt_) / 1000;
    history_.push_back(fmt::format("{:.1f}s: {}", seconds, message));
}

void BaseMiniGameScreen::dropCountdown() {
    if (!countdown_) return;
    countdown_->onComplete.remove(bind(this, &BaseMiniGameScreen::timeOver));
    countdown_->dispose();
    countdown_ = nullptr;
}

}  // namespace gui
