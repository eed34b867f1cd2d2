#include "gui/components/minigames/WhackAMoleScreen.h"

#include "assets/AtlasImage.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "platform/display/Container.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

constexpr double LIFE_TIMES[] = {1.6, 1.45, 1.3, 1.15, 1};
constexpr int POSITIVE_ITEMS[] = {4, 5, 6, 7, 8};
constexpr int NEGATIVE_ITEMS[] = {2, 2, 3, 3, 4};
constexpr double MARK_GROW_SECONDS = 0.2;
constexpr double MARK_FADE_SECONDS = 0.2;
constexpr double MARK_FADE_DELAY = 0.3;
constexpr double TARGET_FADE_SECONDS = 0.1;

constexpr int RANDOM_SPOT_TRIES = 20;
/// The elastic pop-in grows a symbol past its size for a moment, by somewhat less than this share of its half size on
/// each side.
constexpr double POP_OVERSHOOT = 0.5;
/// Kept free around the fight's panels, which settle by a point or two as the fight's screen lays itself out again.
constexpr double PANEL_CLEARANCE = 4;

Point centreOf(const DisplayObject& target) {
    return {target.x() + WhackAMoleScreen::IMAGE_HALF_SIZE, target.y() + WhackAMoleScreen::IMAGE_HALF_SIZE};
}

void collectPanels(const DisplayObject& object, std::vector<Rect>& bounds) {
    if (!object.visible()) return;
    if (const auto* panels = dynamic_cast<const IArenaPanels*>(&object)) {
        const std::vector<Rect> own = panels->panelBounds();
        bounds.insert(bounds.end(), own.begin(), own.end());
    }
    if (const auto* container = dynamic_cast<const display::Container*>(&object)) {
        for (const auto& child : container->children()) collectPanels(*child, bounds);
    }
}

}  // namespace

int WhackAMoleScreen::goodSymbols() const {
    return POSITIVE_ITEMS[difficulty.value() - 1];
}

double WhackAMoleScreen::lifeTime() const {
    return LIFE_TIMES[difficulty.value() - 1];
}

double WhackAMoleScreen::interval() const {
    return (time - lifeTime()) * 1000 / lists::count(sequence_);
}

bool WhackAMoleScreen::isGood(const DisplayObject& target) {
    return target.name().starts_with("1_");
}

void WhackAMoleScreen::initializeGameContent() {
    BaseMiniGameScreen::initializeGameContent();
    const int index = difficulty.value() - 1;
    for (int i = 0; i < POSITIVE_ITEMS[index]; ++i) sequence_.push_back(true);
    // Always before an existing entry, so that the last symbol to come is a good one.
    for (int i = 0; i < NEGATIVE_ITEMS[index]; ++i) {
        const int at = numbers::toInt32(std::floor(runtime::random() * lists::count(sequence_)));
        sequence_.insert(sequence_.begin() + at, false);
    }
    for (std::size_t i = 0; i < sequence_.size(); ++i) targets_.push_back(make<assets::AtlasImage>());
    listened_.assign(sequence_.size(), false);
    spots_.assign(sequence_.size(), std::nullopt);
    marks_.assign(sequence_.size(), nullptr);
    playArea_ = add<LayoutGroup>({.centerX = 0, .centerY = 0});
    onResize.add(bind(this, &WhackAMoleScreen::sizeArea));
    setInitialized();
}

// A new size is taken in by the next drawing, once the area stands where its size puts it.
void WhackAMoleScreen::draw() {
    const bool reshaped = std::exchange(reshaped_, false);
    BaseMiniGameScreen::draw();
    sizeArea();
    if (reshaped) bringShownIn();
}

// The area follows the screen's size. A layout pass may size the screen in steps, from the measure of its content to
// the size of its layer, and a turn of the device gives it a new shape during the play: the grid follows the area, so
// that no symbol comes up at a cell of the old shape, and the symbols on show move into it (`bringShownIn`).
void WhackAMoleScreen::sizeArea() {
    if (!playArea_ || actualWidth() <= 0) return;
    const Size size{actualWidth() * 2 / 3, actualHeight() * 2 / 3};
    if (areaSized_ && size == areaSize_) return;
    if (areaSized_) {
        reshaped_ = true;
        invalidate(Invalid::Layout);
    }
    areaSized_ = true;
    areaSize_ = size;
    playArea_->setWidth(size.width);
    playArea_->setHeight(size.height);
    buildTargetsOnce();
    layOutGrid();
}

void WhackAMoleScreen::updateUser() {
    BaseMiniGameScreen::updateUser();
    buildTargetsOnce();
}

// Built once only: a further user (the tutorial popup or a server reply sends one) must not add the cells again, nor
// touch symbols that are already in play.
void WhackAMoleScreen::buildTargetsOnce() {
    if (targetsBuilt_ || !areaSized_ || !user()) return;
    targetsBuilt_ = true;
    const bool evolution = user()->person().side() == kernel::UserSideE::EVOLUTION;
    const std::string own = evolution ? "e" : "p";
    const std::string other = evolution ? "p" : "e";
    for (std::size_t i = 0; i < sequence_.size(); ++i) {
        assets::AtlasImage& target = *targets_[i];
        target.setName((sequence_[i] ? "1_" : "0_") + std::to_string(i));
        target.setTextureName("minigames/whackamole/" + (sequence_[i] ? own : other));
        target.readjustSize();
        target.setScale(IMAGE_SCALING);
        target.setAlpha(0);
        target.setTouchable(false);
        playArea_->addChild(target);
    }
    layOutGrid();
}

void WhackAMoleScreen::layOutGrid() {
    if (!targetsBuilt_) return;
    freeCells_.clear();
    const double width = areaSize_.width;
    const double height = areaSize_.height;
    const int columns = numbers::toInt32(std::floor(width / IMAGE_SIZE)) - 1;
    const int rows = numbers::toInt32(std::floor(height / IMAGE_SIZE)) - 1;
    if (columns <= 0 || rows <= 0) return;
    const double columnStep = std::floor(width / columns);
    const double rowStep = std::floor(height / rows);
    const Point first{std::ceil((columnStep - IMAGE_SIZE) / 2), std::ceil((rowStep - IMAGE_SIZE) / 2)};
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row)
            freeCells_.push_back({first.x + column * columnStep, first.y + row * rowStep});
    }
}

void WhackAMoleScreen::start() {
    BaseMiniGameScreen::start();
    const double every = interval();
    transition_ = every / 2000;
    debug("interval " + numbers::toText(every));
    onTouch.add(bind(this, &WhackAMoleScreen::touched));
    for (std::size_t i = 0; i < sequence_.size(); ++i) {
        const int index = static_cast<int>(i);
        appearances_.push_back(delayed(bind(this, [this, index] { show(index); }), index * every));
    }
}

void WhackAMoleScreen::show(int index) {
    if (!playArea_) return;
    assets::AtlasImage& target = *targets_[index];
    listened_[index] = true;
    target.setTouchable(true);
    const Point corner = takeSpot(index);
    spots_[index] = Spot{corner, areaSize_};
    tween::killTweensOf(target);
    target.setX(corner.x + IMAGE_HALF_SIZE);
    target.setY(corner.y + IMAGE_HALF_SIZE);
    target.setScale(0);
    target.setAlpha(1);
    tween::to(target, transition_, {tween::x(corner.x), tween::y(corner.y), tween::scale(IMAGE_SCALING)},
              {.ease = tween::easeOut(tween::Curve::Elastic)});
    hideTimers_[target.name()] = delayed(bind(this, [this, index] { hide(index); }), lifeTime() * 1000);
}

// A symbol comes up where nothing of the fight stands over the arena (the panels over the monsters, the skill bar, the
// buttons in the corners), nor another symbol still on show: at a free cell if one is clear, else at a clear random
// spot of the area. The panels move with the monsters and the window's shape, so this is asked at each appearance.
Point WhackAMoleScreen::takeSpot(int index) {
    const std::vector<Rect> taken = occupied(index);
    const auto clear = [&](Point corner) { return isClear(corner, taken); };
    std::vector<int> clearCells;
    for (int cell = 0; cell < lists::count(freeCells_); ++cell) {
        if (clear(freeCells_[cell])) clearCells.push_back(cell);
    }
    if (!clearCells.empty()) {
        const int pick = numbers::toInt32(std::floor(runtime::random() * lists::count(clearCells)));
        const Point corner = freeCells_[clearCells[pick]];
        freeCells_.erase(freeCells_.begin() + clearCells[pick]);
        return corner;
    }
    Point corner;
    for (int attempt = 0; attempt < RANDOM_SPOT_TRIES; ++attempt) {
        const double x = (areaSize_.width - IMAGE_SIZE) * runtime::random();
        corner = {x, (areaSize_.height - IMAGE_SIZE) * runtime::random()};
        if (clear(corner)) break;
    }
    return corner;
}

bool WhackAMoleScreen::isClear(Point corner, const std::vector<Rect>& taken) const {
    const double margin = IMAGE_HALF_SIZE * POP_OVERSHOOT + PANEL_CLEARANCE;
    const Rect spot = spotBounds({corner.x - margin, corner.y - margin}, IMAGE_SIZE + 2 * margin);
    return std::ranges::none_of(taken, [&](const Rect& other) { return spot.intersects(other); });
}

// A symbol that was up when the area took a new shape would keep the place that the old shape gave it, beyond the
// new edge or over a panel that the new shape moved. Each one on show, popping in, shrinking away or fading after a
// tap, moves at once to the clear free cell nearest to where its spot lies in proportion to the new area, or, with
// none clear, to that place itself. Its tweens and its mark move with it, so that each runs its course and ends when
// it would have, displaced as much as the symbol. No chance is drawn: the symbols to come take their spots as ever.
void WhackAMoleScreen::bringShownIn() {
    std::vector<std::pair<int, Spot>> shown;
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        const auto& target = *targets_[i];
        if (spots_[i] && spots_[i]->area != areaSize_ && target.parent() && target.alpha() > 0)
            shown.emplace_back(static_cast<int>(i), *std::exchange(spots_[i], std::nullopt));
    }
    const Point last{std::max(0.0, areaSize_.width - IMAGE_SIZE), std::max(0.0, areaSize_.height - IMAGE_SIZE)};
    for (const auto& [index, before] : shown) {
        const auto inProportion = [](double at, double from, double to) { return from > 0 ? at * to / from : at; };
        const Point wanted{
            std::clamp(inProportion(before.corner.x, before.area.width, areaSize_.width), 0.0, last.x),
            std::clamp(inProportion(before.corner.y, before.area.height, areaSize_.height), 0.0, last.y)};
        const Point corner = takeNearestSpot(index, wanted);
        spots_[index] = Spot{corner, areaSize_};
        const Point by{corner.x - before.corner.x, corner.y - before.corner.y};
        tween::shiftTweensOf(*targets_[index], {tween::x(by.x), tween::y(by.y)});
        if (const auto& sign = marks_[index]) tween::shiftTweensOf(*sign, {tween::x(by.x), tween::y(by.y)});
    }
}

Point WhackAMoleScreen::takeNearestSpot(int index, Point corner) {
    const std::vector<Rect> taken = occupied(index);
    std::optional<int> nearest;
    double nearestDistance = 0;
    for (int cell = 0; cell < lists::count(freeCells_); ++cell) {
        const Point at = freeCells_[cell];
        const double distance = std::hypot(at.x - corner.x, at.y - corner.y);
        if ((nearest && distance >= nearestDistance) || !isClear(at, taken)) continue;
        nearest = cell;
        nearestDistance = distance;
    }
    if (!nearest) return corner;
    const Point cell = freeCells_[*nearest];
    freeCells_.erase(freeCells_.begin() + *nearest);
    return cell;
}

std::vector<Rect> WhackAMoleScreen::occupied(int coming) const {
    std::vector<Rect> taken;
    if (stage()) collectPanels(*stage(), taken);
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        const auto& other = *targets_[i];
        if (static_cast<int>(i) != coming && spots_[i] && other.parent() && other.alpha() > 0)
            taken.push_back(spotBounds(spots_[i]->corner, IMAGE_SIZE));
    }
    return taken;
}

Rect WhackAMoleScreen::spotBounds(Point corner, double side) const {
    const Point from = playArea_->localToGlobal(corner);
    const Point to = playArea_->localToGlobal({corner.x + side, corner.y + side});
    return {from.x, from.y, to.x - from.x, to.y - from.y};
}

void WhackAMoleScreen::hide(int index) {
    assets::AtlasImage& target = *targets_[index];
    hideTimers_.erase(target.name());
    // A good symbol can still be hit while it shrinks; a bad one no longer.
    if (!sequence_[index]) {
        target.setTouchable(false);
        listened_[index] = false;
    }
    const Point centre = centreOf(target);
    tween::to(target, transition_, {tween::x(centre.x), tween::y(centre.y), tween::scale(0)},
              {.ease = tween::easeIn(tween::Curve::Elastic), .onComplete = bind(this, [this, index] {
                                                                 targets_[index]->setTouchable(false);
                                                                 targets_[index]->setAlpha(0);
                                                                 listened_[index] = false;
                                                             })});
}

void WhackAMoleScreen::touched(TouchEvent& event) {
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        if (!listened_[i] || !targets_[i]->touchable() || !event.touch(*targets_[i])) continue;
        return hit(static_cast<int>(i));
    }
}

void WhackAMoleScreen::hit(int index) {
    const Ref<assets::AtlasImage> target = targets_[index];
    debug("touch down on " + target->name());
    target->setTouchable(false);
    listened_[index] = false;
    tween::killTweensOf(*target);
    if (const auto timer = hideTimers_.find(target->name()); timer != hideTimers_.end()) {
        cancelDelayed(timer->second);
        hideTimers_.erase(timer);
    }
    const bool good = isGood(*target);
    hits_ += good ? 1 : -1;
    mark(index, good);
    tween::to(*target, TARGET_FADE_SECONDS, {tween::alpha(0)}, {.onComplete = bind(this, [this, target] {
                                                                    if (playArea_)
                                                                        playArea_->removeChild(*target, true);
                                                                })});
}

void WhackAMoleScreen::mark(int index, bool good) {
    const assets::AtlasImage& target = *targets_[index];
    auto sign = make<assets::AtlasImage>(std::string("minigames/whackamole/") + (good ? "tick" : "cross"));
    marks_[index] = sign;
    sign->readjustSize();
    sign->setTouchable(false);
    const Point centre = centreOf(target);
    sign->setX(centre.x);
    sign->setY(centre.y);
    sign->setScale(0);
    playArea_->addChild(*sign);
    // The mark grows out of the symbol's centre over its box, and fades away.
    tween::to(*sign, MARK_GROW_SECONDS, {tween::x(target.x()), tween::y(target.y()), tween::scale(1)},
              {.ease = tween::easeOut(tween::Curve::Back)});
    tween::to(*sign, MARK_FADE_SECONDS, {tween::alpha(0)},
              {.delay = MARK_FADE_DELAY, .onComplete = bind(this, [this, sign] {
                                             if (playArea_) playArea_->removeChild(*sign, true);
                                         })});
}

void WhackAMoleScreen::publishResult(double) {
    onTouch.remove(bind(this, &WhackAMoleScreen::touched));
    for (std::size_t i = 0; i < listened_.size(); ++i) listened_[i] = false;
    debug("hits " + std::to_string(hits_));
    debug("needed " + std::to_string(goodSymbols()));
    BaseMiniGameScreen::publishResult(hits_ < 1 ? 0.0 : static_cast<double>(hits_) / goodSymbols());
}

void WhackAMoleScreen::dispose() {
    onResize.remove(bind(this, &WhackAMoleScreen::sizeArea));
    onTouch.remove(bind(this, &WhackAMoleScreen::touched));
    for (const auto& target : targets_) tween::killTweensOf(*target);
    for (const auto& [name, timer] : hideTimers_) cancelDelayed(timer);
    for (const int timer : appearances_) cancelDelayed(timer);
    hideTimers_.clear();
    appearances_.clear();
    sequence_.clear();
    listened_.clear();
    freeCells_.clear();
    spots_.clear();
    marks_.clear();
    BaseMiniGameScreen::dispose();
}

}  // namespace gui
