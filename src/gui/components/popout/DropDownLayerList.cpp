/*
 * Builds a drop-down from an opener button and a layer list that slides out from behind it. A tap
 * reaches DropDownButton::onTriggered, which toggles the list; open and close flip the opener's
 * state at once and start a tween on the list's y. While it runs, followSlide fits mask and
 * backgrounds to the list, and slideEnded hands control back to layOut, which sets the resting
 * positions. A touch handler on the stage closes the list when the player touches elsewhere. The
 * public texture and width fields are read in initialize, so they must be set before it.
 */
#include "gui/components/popout/DropDownLayerList.h"

#include "assets/Asset.h"
#include "assets/AtlasImage.h"
#include "gui/components/decorators/PrimaryDecorator.h"
#include "gui/components/tutorial/TutorialComponents.h"
#include "gui/utils/touches.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tween.h"

namespace gui {

namespace {

constexpr double LIST_INSET = 2;
// The plates of the backgrounds stand this far inside their pictures. The second background reaches this far under
// the first, so that no gap between the two shows what lies below the opened list.
constexpr double PLATE_MARGIN = 2;
constexpr double ARROW_STRIP = 8;
constexpr double FLAG_MIN_WIDTH = 11;
constexpr double FLAG_HEIGHT = 17;
constexpr double FLAG_RIGHT = 4;

// Makes a second picture, since a display object can have only one parent and the original stays
// on its button. Icons of other kinds, and null, give null, which makeClone skips.
Ref<DisplayObject> copyIcon(DisplayObject* icon) {
    if (const auto* image = dynamic_cast<assets::AtlasImage*>(icon))
        return make<assets::AtlasImage>(image->textureName());
    if (const auto* loader = dynamic_cast<AtlasImageLoader*>(icon)) {
        auto copy = make<AtlasImageLoader>(loader->textureName(), !loader->maintainAspectRatio());
        if (isSet(loader->explicitWidth())) copy->setWidth(loader->explicitWidth());
        if (isSet(loader->explicitHeight())) copy->setHeight(loader->explicitHeight());
        return copy;
    }
    return nullptr;
}

}  // namespace

DropDownButton::DropDownButton(const std::string& buttonHighlightId, bool down)
    : LayoutGroup(AnchorLayout{}), down_(down) {
    if (buttonHighlightId.empty()) {
        button_ = make<Button>();
    } else {
        auto tutorial = make<TutorialButton>(buttonHighlightId);
        tutorial->tutorialCloneFactory = [this] { return makeClone(); };
        tutorial->on(TRIGGERED).add(bind(this, &DropDownButton::tutorialTriggered));
        button_ = tutorial;
    }
}

void DropDownButton::dispose() {
    onTouch.remove(bind(this, &DropDownButton::followTouch));
    if (button_) button_->on(TRIGGERED).remove(bind(this, &DropDownButton::tutorialTriggered));
    onTriggered.dispose();
    LayoutGroup::dispose();
}

void DropDownButton::initialize() {
    LayoutGroup::initialize();
    // A style that the owner set through button() before this point is kept.
    if (button_->styleNames().empty()) button_->setStyleName("dropDown");
    button_->setIsEnabled(isEnabled());
    place(*button_, {.top = 0, .right = 0, .bottom = 0, .left = 0});
    arrowBackground_ =
        add<AtlasImageLoader>({.top = 0, .right = 0, .left = 0}, "hud/bkg/fi_button_open_overlay", SCALED);
    arrowContainer_ = add<LayoutGroup>(AnchorLayout{});
    arrow_ = arrowContainer_->add<AtlasImageLoader>(centered());
    counter_ = add<LayoutGroup>({.top = -1, .right = FLAG_RIGHT}, AnchorLayout{});
    counter_->setBackgroundSkin(assets::Asset::getImage("hud/bkg/flag_red").get());
    counter_->setMinWidth(FLAG_MIN_WIDTH);
    counter_->setHeight(FLAG_HEIGHT);
    counter_->setVisible(false);
    counter_->setTouchable(false);
    counterLabel_ = counter_->add<Label>({.centerX = 0, .centerY = -3}, "small_bold");
    counterLabel_->setPadding({.right = 2, .left = 1});
    onTouch.add(bind(this, &DropDownButton::followTouch));
    // A count set before the flag existed was only stored, so it is shown now, and the arrow gets
    // its first picture on the way.
    updateCounter();
}

void DropDownButton::setIsEnabled(bool enabled) {
    LayoutGroup::setIsEnabled(enabled);
    if (button_) button_->setIsEnabled(enabled);
}

void DropDownButton::setCount(double count) {
    count_ = count;
    updateCounter();
}

void DropDownButton::updateCounter() {
    if (!counter_) return;
    counter_->setVisible(!std::isnan(count_));
    if (!std::isnan(count_)) {
        // The label is measured at once, because its new width is needed for the flag. A label 7
        // wide leaves the flag at its minimum of 11, one 18 wide makes it 18.
        counterLabel_->setText(numbers::toText(numbers::round(count_)));
        counterLabel_->validate();
        counter_->setWidth(std::max(FLAG_MIN_WIDTH, counterLabel_->width()));
    }
    updateArrow();
}

std::string DropDownButton::arrowTexture() const {
    // The arrow shows the list's next move. A list that opens downward gives "down" while shut and
    // "up" while open; one that opens upward gives the reverse.
    const bool pointsDown = down_ ? closed() : opened();
    return std::string("hud/icons/icon_") + (pointsDown ? "down" : "up");
}

void DropDownButton::updateArrow() {
    if (!arrow_) return;
    arrow_->setTextureName(arrowTexture());
    const bool flag = counter_->visible();
    if (arrowDirection == "vertical") {
        arrowBackground_->setVisible(true);
        arrowContainer_->setSize(AUTO, ARROW_STRIP);
        // The flag takes at least 11 + 4 = 15 from the right edge, so a margin of 16 keeps the
        // arrow's strip clear of the narrowest one.
        arrowContainer_->setLayoutData({.top = 0, .right = flag ? 16.0 : 0.0, .left = 0});
    } else {
        arrowBackground_->setVisible(false);
        arrowContainer_->setSize(ARROW_COLUMN, AUTO);
        // The flag sits at the top right, so while it shows, the arrow's column moves to the left
        // side.
        arrowContainer_->setLayoutData(flag ? LayoutData{.top = 0, .bottom = 0, .left = 0}
                                            : LayoutData{.top = 0, .right = 0, .bottom = 0});
    }
}

// Follows one finger from its start on the opener to its end. Further fingers are ignored while
// touchId_ is set. Leaving the box gives the tap up for good, even if the finger returns, and a
// cancelled touch ends without a trigger.
void DropDownButton::followTouch(TouchEvent& event) {
    if (!isEnabled()) return;
    if (touchId_ == NO_TOUCH) {
        if (const Touch* began = event.touch(*this, TouchPhase::Began)) touchId_ = began->id;
        return;
    }
    const Touch* touch = event.touchById(touchId_);
    // The followed touch is no longer in the event, so the opener becomes free for a new one.
    if (!touch) {
        touchId_ = NO_TOUCH;
        return;
    }
    const Rect box = boundsIn(nullptr);
    const Point at = touch->position;
    if (touch->phase == TouchPhase::Moved &&
        (at.x < box.x || at.y < box.y || at.x > box.x + box.width || at.y > box.y + box.height)) {
        touchId_ = NO_TOUCH;
    } else if (touch->phase == TouchPhase::Ended) {
        touchId_ = NO_TOUCH;
        if (!touch->cancelled) onTriggered.execute();
    }
}

void DropDownButton::tutorialTriggered() {
    const auto* tutorial = dynamic_cast<TutorialButton*>(button_.get());
    // Outside the tutorial followTouch already reports the tap. Passing on the button's own
    // trigger as well would toggle the list twice, opening and shutting it with one tap.
    if (tutorial && tutorial->isInTutorial()) onTriggered.execute();
}

Ref<Control> DropDownButton::makeClone() {
    // The empty id gives the clone a plain button, so it has no clone factory or tutorial trigger
    // of its own.
    auto clone = make<DropDownButton>(std::string(), down_);
    clone->setCount(count_);
    Button& copy = clone->button();
    copy.setStyleNames(button_->styleNames());
    copy.setSize(button_->width(), button_->height());
    copy.setLabel(button_->label());
    copy.setLabelOffsetX(button_->labelOffsetX());
    copy.setLabelOffsetY(button_->labelOffsetY());
    copy.setIconOffsetX(button_->iconOffsetX());
    copy.setIconOffsetY(button_->iconOffsetY());
    for (const auto state : {ButtonState::Up, ButtonState::Disabled, ButtonState::Down}) {
        if (const auto icon = copyIcon(button_->icon(state))) copy.setIcon(state, icon);
    }
    clone->setSize(width(), height());
    return clone;
}

DropDownLayerList::DropDownLayerList(LayerList::ProviderFactory provider, int layerAmount, std::optional<Layout> layout,
                                     bool down, const std::string& buttonHighlightId)
    : LayoutGroup(AnchorLayout{}), down_(down) {
    list_ = make<LayerList>(provider, layerAmount, layout);
    // A shut list takes no input; slideEnded enables it once it is fully out.
    list_->setIsEnabled(false);
    if (!buttonHighlightId.empty()) list_->setTutorial(true);
    opener_ = make<DropDownButton>(buttonHighlightId, down);
}

void DropDownLayerList::dispose() {
    tween::killTweensOf(*this);
    if (opener_) opener_->onTriggered.remove(bind(this, &DropDownLayerList::toggle));
    listenToStage(false);
    LayoutGroup::dispose();
}

void DropDownLayerList::initialize() {
    LayoutGroup::initialize();
    background_ = make<AtlasImageLoader>(bkgTexture, SCALED);
    // The second background needs both a fixed opener width and a texture. With only one of them,
    // a single background spans the whole width.
    const bool split = !std::isnan(forcedButtonWidth) && !additionalBkgTexture.empty();
    if (split) {
        auto backgrounds = add<LayoutGroup>({.top = 0, .right = 0, .left = 0}, AnchorLayout{});
        background_->setWidth(forcedButtonWidth);
        backgrounds->place(*background_, {.left = 0});
        additionalBackground_ = backgrounds->add<AtlasImageLoader>({.left = forcedButtonWidth - PLATE_MARGIN},
                                                                   additionalBkgTexture, SCALED);
    } else {
        place(*background_, {.right = 0, .left = 0});
    }
    list_->setTouchable(false);
    // Beside a narrow opener the list keeps its own width, and the second background frames what reaches past it.
    place(*list_, split ? LayoutData{.left = LIST_INSET} : LayoutData{.right = LIST_INSET, .left = LIST_INSET});
    // The size of 1 by 1 is a placeholder until layOut or followSlide sets the real one. As a
    // sibling of the list, the mask can use the same coordinates.
    listMask_ = make<display::Quad>(1, 1, 0x000000);
    listMask_->setX(LIST_INSET);
    listMask_->setTouchable(false);
    addChild(*listMask_);
    list_->setMask(listMask_);
    opener_->onTriggered.add(bind(this, &DropDownLayerList::toggle));
    if (std::isnan(forcedButtonWidth)) {
        // The opener is placed after the list and so lies above it, which lets the list slide out
        // from behind.
        place(*opener_, {.top = 0, .right = 0, .left = 0});
    } else {
        opener_->setWidth(forcedButtonWidth);
        place(*opener_, {.top = 0, .left = 0});
    }
    // Until here wrapOpener does nothing, since the opener has no place to pass on. A decorator
    // chosen earlier was only stored and takes effect with the call below.
    built_ = true;
    wrapOpener();
}

void DropDownLayerList::toggle() {
    if (opened()) {
        close();
    } else {
        open();
    }
}

// Puts the opener into the decorator named by decorator_. Names other than "primary" and
// "secondary" give a plain PushDecorator. A wrapper that already fits is kept, so setting the same
// name again changes nothing.
void DropDownLayerList::wrapOpener() {
    if (!built_) return;
    auto* current = dynamic_cast<PushDecorator*>(opener_->parent());
    const bool wantsPrimary = decorator_ == "primary";
    const bool wantsSecondary = decorator_ == "secondary";
    if (current && dynamic_cast<PrimaryDecorator*>(current) != nullptr == wantsPrimary &&
        dynamic_cast<SecondaryDecorator*>(current) != nullptr == wantsSecondary) {
        return;
    }
    // The wrapper takes the opener's place in this group, so the layout data is read before the
    // opener moves.
    const LayoutData data = opener_->layoutData();
    if (current) {
        // The opener leaves the old wrapper first, so that the wrapper can be removed without
        // taking it along.
        current->removeChild(*opener_);
        current->removeFromParent(true);
    }
    Ref<PushDecorator> wrapper = wantsPrimary     ? Ref<PushDecorator>(make<PrimaryDecorator>(*opener_))
                                 : wantsSecondary ? Ref<PushDecorator>(make<SecondaryDecorator>(*opener_))
                                                  : make<PushDecorator>(*opener_);
    // The callout belongs to the wrapper, so each new one must be given the stored text again.
    if (!disabledCallout_.empty()) wrapper->setupDisabledCallout(disabledCallout_);
    place(*wrapper, data);
}

void DropDownLayerList::setDecorator(const std::string& decorator) {
    decorator_ = decorator;
    wrapOpener();
}

void DropDownLayerList::setDisabledCallout(const std::string& text) {
    disabledCallout_ = text;
    if (auto* current = dynamic_cast<PushDecorator*>(opener_->parent())) current->setupDisabledCallout(text);
}

void DropDownLayerList::setIsEnabled(bool enabled) {
    LayoutGroup::setIsEnabled(enabled);
    // A shut list stays disabled even when the drop-down is enabled.
    list_->setIsEnabled(enabled && opened());
    if (auto* current = dynamic_cast<ControlDecorator*>(opener_->parent())) {
        current->setIsEnabled(enabled);
    } else {
        opener_->setIsEnabled(enabled);
    }
}

double DropDownLayerList::openerHeight() const {
    return opener_->height();
}

void DropDownLayerList::draw() {
    LayoutGroup::draw();
    // During a slide layOut would throw the list to its end position against the tween, so a
    // redraw leaves the geometry to followSlide.
    if (!animating_) layOut();
}

controls::Arrangement DropDownLayerList::arrangeChildren(const controls::Room& room) {
    controls::Arrangement arrangement = LayoutGroup::arrangeChildren(room);
    // A list that opens upward lies behind the opener while it is shut and reaches below it: it takes no room there,
    // or the drop-down would be as tall as its list and a group that holds it by its bottom would lift the opener,
    // and the list that opens above it, by as much (off the top of a 4:3 screen).
    const auto* wrapper = dynamic_cast<const DisplayObject*>(opener_->parent());
    // A height fixed from outside is left as the base class arranged it. Otherwise the box ends at
    // the lower edge of the opener's wrapper, within the limits of the room.
    if (!down_ && wrapper && !isSet(room[controls::Y].fixed))
        arrangement.box.height = room[controls::Y].clamp(std::max(0.0, wrapper->y() + wrapper->height()));
    return arrangement;
}

// Sets the resting geometry, open or shut. With an opener 30 high and a list of 100 that opens
// downward, the open list stands at y 30, the background is 132 high and the mask covers 30 to
// 132. Shut, the list stands at 30 - 102 = -72, so its lower edge at 28 is behind the opener, and
// the mask has no height.
void DropDownLayerList::layOut() {
    if (!list_ || !isInitialized()) return;
    const double opener = openerHeight();
    const double list = list_->height();
    double y = 0, backgroundY = 0, backgroundHeight = opener, maskY = 0, maskHeight = 0;
    if (opened()) {
        y = down_ ? opener : -list - LIST_INSET;
        backgroundY = down_ ? 0 : y - LIST_INSET;
        backgroundHeight = opener + list + LIST_INSET;
        maskY = down_ ? opener : y;
        maskHeight = list + LIST_INSET;
    } else {
        y = down_ ? opener - (list + LIST_INSET) : LIST_INSET;
        maskY = down_ ? opener : 0;
    }
    list_->setY(y);
    background_->setY(backgroundY);
    background_->setHeight(backgroundHeight);
    listMask_->setY(maskY);
    listMask_->setSize(list_->width(), maskHeight);
    if (additionalBackground_) {
        additionalBackground_->setWidth(
            std::max(0.0, list_->width() + 2 * LIST_INSET + PLATE_MARGIN - forcedButtonWidth));
        additionalBackground_->setY(maskY);
        additionalBackground_->setHeight(maskHeight);
    }
}

// The tween's setter: every step moves the list and then fits mask and backgrounds to it.
void DropDownLayerList::setListY(double y) {
    list_->setY(y);
    followSlide();
}

// Derives the pictures from the list's current y, so they also follow a slide that is reversed
// midway. For an opener of 30 and a list of 100 opening downward, y -72 gives a background of 30
// and no mask, and y 32 gives 134 and a mask of 102.
void DropDownLayerList::followSlide() {
    const double opener = openerHeight();
    const double list = list_->height();
    const double y = list_->y();
    if (down_) {
        const double height = y + list + LIST_INSET;
        background_->setHeight(height);
        // Near the shut end this difference falls below zero, and the Back curve can carry the
        // list past its ends, so the height is held at zero or more.
        listMask_->setSize(list_->width(), std::max(0.0, height - opener - LIST_INSET));
        if (additionalBackground_) additionalBackground_->setHeight(listMask_->height() + LIST_INSET);
    } else {
        background_->setY(y - LIST_INSET);
        // For an opener of 30 and y -50, the background runs from -52 for 82 and ends at the
        // opener's lower edge. It is never shorter than the opener.
        background_->setHeight(std::max(opener, opener - y + LIST_INSET));
        listMask_->setY(y);
        listMask_->setSize(list_->width(), std::max(0.0, -y));
        if (additionalBackground_) {
            additionalBackground_->setY(listMask_->y() - LIST_INSET);
            additionalBackground_->setHeight(listMask_->height() + LIST_INSET);
        }
    }
}

void DropDownLayerList::open() {
    if (opened() || !list_) return;
    animating_ = true;
    // The state changes before the slide, so a tap midway reaches close and turns the list round.
    // The list itself takes no input until slideEnded.
    opener_->setOpened(true);
    const double list = list_->height();
    const double goal = down_ ? openerHeight() + LIST_INSET : -list - LIST_INSET;
    // Ends a slide still under way, or two tweens would pull the list to different goals.
    tween::killTweensOf(*this);
    // The time follows from the list's full height at 200 pixels a second: a list of 100 takes
    // half a second, also when it starts from midway.
    tween::to(*this, list / PIXEL_PER_SECOND,
              {tween::property<&DropDownLayerList::listY, &DropDownLayerList::setListY>(goal)},
              {.ease = tween::easeOut(tween::Curve::Back), .onComplete = bind(this, [this] { slideEnded(true); })});
}

void DropDownLayerList::close() {
    if (closed() || !list_) return;
    // Input stops before the list moves, so an entry can't be tapped while it slides away.
    list_->setIsEnabled(false);
    list_->setTouchable(false);
    animating_ = true;
    opener_->setOpened(false);
    const double list = list_->height();
    const double goal = down_ ? openerHeight() - (list + LIST_INSET) : 0;
    tween::killTweensOf(*this);
    tween::to(*this, list / PIXEL_PER_SECOND,
              {tween::property<&DropDownLayerList::listY, &DropDownLayerList::setListY>(goal)},
              {.ease = tween::easeIn(tween::Curve::Back), .onComplete = bind(this, [this] { slideEnded(false); })});
}

void DropDownLayerList::slideEnded(bool opened) {
    animating_ = false;
    if (opened) {
        // The list follows the opener's state here, as the drop-down may have been disabled during
        // the slide.
        list_->setIsEnabled(opener_->isEnabled());
        list_->setTouchable(true);
    }
    // followSlide makes this picture LIST_INSET taller than the mask. At rest it matches the mask,
    // as in layOut, so nothing of it remains once the list is shut.
    if (additionalBackground_) {
        additionalBackground_->setY(listMask_->y());
        additionalBackground_->setHeight(listMask_->height());
    }
    // setOpened leaves the arrow's picture alone, so it is turned here, when the list has arrived.
    opener_->updateArrow();
}

void DropDownLayerList::setAutoClose(bool autoClose) {
    // Off the stage only the flag changes, and addedToStage acts on it later.
    if (std::exchange(autoClose_, autoClose) == autoClose || !stage()) return;
    listenToStage(autoClose);
}

void DropDownLayerList::addedToStage() {
    LayoutGroup::addedToStage();
    if (autoClose_) listenToStage(true);
}

void DropDownLayerList::removedFromStage() {
    listenToStage(false);
    LayoutGroup::removedFromStage();
}

// Removes the old handler before adding one, so repeated calls leave a single handler. The stage
// is remembered in listened_, which lets the removal work without asking for the current stage;
// the weak reference allows for a stage that is gone.
void DropDownLayerList::listenToStage(bool listen) {
    if (auto* stage = listened_.get()) stage->onTouch.remove(bind(this, &DropDownLayerList::closeOnOutsideTouch));
    listened_ = nullptr;
    if (!listen || !stage()) return;
    listened_ = stage();
    stage()->onTouch.add(bind(this, &DropDownLayerList::closeOnOutsideTouch));
}

void DropDownLayerList::closeOnOutsideTouch(TouchEvent& event) {
    if (!background_) return;
    // The background also lies behind the opener, so a touch there counts as inside. Otherwise
    // this handler would close the list and the opener's tap would open it again.
    Rect box = background_->boundsIn(nullptr);
    if (additionalBackground_ && additionalBackground_->width() > 0) {
        const Rect more = additionalBackground_->boundsIn(nullptr);
        const double right = std::max(box.x + box.width, more.x + more.width);
        const double bottom = std::max(box.y + box.height, more.y + more.height);
        // The box grows to hold both pictures: 0 to 60 and 58 to 124 give 0 to 124. The right and
        // lower edges are worked out first, because they need the old x and y.
        box.x = std::min(box.x, more.x);
        box.y = std::min(box.y, more.y);
        box.width = right - box.x;
        box.height = bottom - box.y;
    }
    // The handler also runs while the list is shut, where close returns without effect.
    if (beganOutside(event, box)) close();
}

}  // namespace gui
