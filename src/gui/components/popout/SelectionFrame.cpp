/*
 * Builds a column of top buttons, main part and bottom buttons, and grows it from the centre of an
 * item's box to a place kept within optional limits. The column is made once from the subclass
 * hooks; update() asks for fresh buttons, while validateHeight() lays out the kept ones again.
 * While the frame is open, a stage listener hides it on a touch that begins outside, and a
 * listener on the main part tells a tap from a pull. The stage and tutorial registrations outlive
 * a single call, so hiding and disposing both undo them.
 */
#include "gui/components/popout/SelectionFrame.h"

#include "gui/components/tutorial/TutorialComponents.h"
#include "gui/components/tutorial/TutorialScreen.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tween.h"

namespace gui {

namespace {

constexpr double INSET = 5;
constexpr double GROW_SECONDS = 0.5;
constexpr double TOP_OFFSET = 8;

/// A touch on a tutorial's overlay, as the tap that turns its tip, is the tutorial's and not a touch beside the frame:
/// a tip that starts while the frame is already open, after its screen was built without the tutorial flag, would
/// otherwise close the frame that it talks about.
bool onATutorial(const Touch& touch) {
    return std::any_of(touch.chain.begin(), touch.chain.end(),
                       [](const Ref<DisplayObject>& object) { return dynamic_cast<TutorialScreen*>(object.get()); });
}

// Validates first, so that the height belongs to the current content and not to an earlier layout.
double heightOf(Control& control) {
    control.validate();
    return control.height();
}

}  // namespace

SelectionFrame::SelectionFrame(Layout bottomButtonLayout, Layout topButtonLayout)
    : LayoutGroupLocaled(AnchorLayout{}), topButtonLayout_(topButtonLayout), bottomButtonLayout_(bottomButtonLayout) {
    setIncludeInLayout(false);
}

void SelectionFrame::dispose() {
    TutorialComponents::instance().removeContainer(*this);
    listenToStage(false);
    if (main_) main_->onTouch.remove(bind(this, &SelectionFrame::followMainTouch));
    tween::killTweensOf(*this);
    // Hidden buttons are kept in the lists but have no row as parent, so both lists are disposed
    // of here and not left to the display tree.
    std::vector<Ref<Control>> buttons = topButtons_;
    buttons.insert(buttons.end(), bottomButtons_.begin(), bottomButtons_.end());
    for (const auto& button : buttons) {
        if (!button->isDisposed()) button->dispose();
    }
    topButtons_.clear();
    bottomButtons_.clear();
    onAction.dispose();
    onMove.dispose();
    onHide.dispose();
    LayoutGroupLocaled::dispose();
}

void SelectionFrame::initialize() {
    LayoutGroupLocaled::initialize();
    setVisible(false);
    auto background = make<LayoutGroup>(AnchorLayout{});
    background->add<AtlasImageLoader>({.top = 7.5, .right = -2.5, .bottom = -5, .left = -2.5},
                                      "hud/bkg/monster_frame_shadow", SCALED);
    background->add<AtlasImageLoader>(fill(), "hud/bkg/mf_selected_frame", SCALED);
    setBackgroundSkin(background);
    column_ = add<LayoutGroup>(fill(INSET), VerticalLayout{.horizontalAlign = HAlign::Justify});
    column_->setBackgroundSkin(make<AtlasImageLoader>("hud/bkg/monster_frame", SCALED));
    topRow_ = column_->add<LayoutGroup>(topButtonLayout_);
    main_ = generateMain();
    column_->addChild(*main_);
    main_->onTouch.add(bind(this, &SelectionFrame::followMainTouch));
    bottomRow_ = column_->add<LayoutGroup>(bottomButtonLayout_);
    // Comes last, because update() fills both rows and measures the main part.
    update();
}

// Takes the old buttons out only where they still stand in this row, then adds the fresh ones that
// are visible and take part in the layout. The others stay in the list, so validateHeight() can
// add them once they are shown.
void SelectionFrame::fillRow(LayoutGroup& row, std::vector<Ref<Control>>& buttons,
                             const std::vector<Ref<Control>>& fresh) {
    for (const auto& button : buttons) {
        if (button->parent() == &row) row.removeChild(*button);
    }
    buttons = fresh;
    for (const auto& button : buttons) {
        if (button->visible() && button->includeInLayout()) row.addChild(*button);
    }
    row.validate();
}

void SelectionFrame::update() {
    TutorialComponents::instance().removeContainer(*this);
    // Before initialize() there is no column to fill; initialize() calls this method itself.
    if (!column_) return;
    fillRow(*topRow_, topButtons_, generateTopButtons());
    fillRow(*bottomRow_, bottomButtons_, generateBottomButtons());
    // The column is as high as its three parts: rows of 20 and 30 around a main part of 115 give
    // 165.
    column_->setHeight(heightOf(*topRow_) + heightOf(*main_) + heightOf(*bottomRow_));
}

void SelectionFrame::validateHeight() {
    if (!main_ || main_->parent() != column_.get()) return;
    double height = heightOf(*main_);
    for (auto [row, buttons] : {std::pair{topRow_.get(), &topButtons_}, std::pair{bottomRow_.get(), &bottomButtons_}}) {
        if (buttons->empty()) continue;
        // The row is emptied and filled again in list order, so a button that comes back takes its
        // old place and not the end of the row.
        row->removeChildren();
        for (const auto& button : *buttons) {
            if (button->visible() && button->includeInLayout()) row->addChild(*button);
        }
        height += heightOf(*row);
    }
    if (height > 0) column_->setHeight(height);
}

void SelectionFrame::show(double componentX, double componentY, double componentWidth, double componentHeight) {
    tween::killTweensOf(*this);
    setVisible(true);
    // The frame takes its target scale before it is measured; the scale of 0 it grows from is set
    // only after the goal is known.
    setScale(targetScale);
    validate();
    const double frameWidth = width();
    const double frameHeight = height();
    // Centred on the item: for an item at x 100 with width 80 and a frame 120 wide, left is 100 -
    // 20 = 80. A maxX of 190 moves it to 70, and a minX of 75, applied last, to 75.
    double left = componentX - (frameWidth - componentWidth) * 0.5;
    if (!std::isnan(maxX)) left = std::min(maxX - frameWidth, left);
    if (!std::isnan(minX)) left = std::max(minX, left);
    const double topRow = topRow_ && topRow_->numChildren() > 0 ? topRow_->height() * targetScale : 0;
    // The main part, not the whole frame, is centred on the item, so the top row and the offset
    // are taken off. At scale 1, an item at y 200 with height 100, a main part of 120 and a top
    // row of 30 give 200 - 10 - 30 - 8 = 152.
    double top =
        componentY - (main_->height() * targetScale - componentHeight) * 0.5 - topRow - TOP_OFFSET * targetScale;
    if (!std::isnan(maxY)) top = std::min(maxY - frameHeight, top);
    if (!std::isnan(minY)) top = std::max(minY, top);

    setScale(0);
    setPosition(componentX + componentWidth * 0.5, componentY + componentHeight * 0.5);
    tween::to(
        *this, GROW_SECONDS, {tween::x(left), tween::y(top), tween::scale(targetScale)},
        {.ease = tween::easeOut(tween::Curve::Elastic).with(1, 0.4), .onComplete = bind(this, &SelectionFrame::grown)});
    if (stage()) listenToStage(true);
}

void SelectionFrame::grown() {
    // Runs when the growth is complete, so the tutorial gets the frame at its final place and
    // size.
    TutorialComponents::instance().addContainer(*this);
}

void SelectionFrame::hide() {
    tween::killTweensOf(*this);
    TutorialComponents::instance().removeContainer(*this);
    setVisible(false);
    // Forgetting the touch keeps its later end from counting as a tap. onHide runs last, so a
    // listener may show the frame again without this method undoing it.
    touchId_ = NO_TOUCH;
    listenToStage(false);
    onHide.execute();
}

// Follows one finger from its start on the main part. Its end is a tap unless it was cancelled,
// left the box or became a pull.
void SelectionFrame::followMainTouch(TouchEvent& event) {
    if (touchId_ == NO_TOUCH) {
        if (const Touch* began = event.touch(*main_, TouchPhase::Began)) {
            touchId_ = began->id;
            touchStart_ = began->location(*main_);
        }
        return;
    }
    const Touch* touch = event.touchById(touchId_);
    if (!touch) {
        touchId_ = NO_TOUCH;
        return;
    }
    if (touch->phase == TouchPhase::Moved) {
        // Leaving the box is checked before the distance, so one quick jump out of it reports
        // neither a pull nor a tap.
        const Rect box = main_->boundsIn(nullptr);
        const Point at = touch->position;
        if (at.x < box.x || at.y < box.y || at.x > box.x + box.width || at.y > box.y + box.height) {
            touchId_ = NO_TOUCH;
            return;
        }
        const Point local = touch->location(*main_);
        // The distance is in the main part's own points, per axis: from x 30, a move to 40 may
        // still be a tap and one to 41 is a pull. Without a listener for pulls, the touch stays a
        // possible tap.
        if (onMove.numCallbacks() > 0 &&
            (std::abs(local.x - touchStart_.x) > MOVE_DISTANCE || std::abs(local.y - touchStart_.y) > MOVE_DISTANCE)) {
            touchId_ = NO_TOUCH;
            const Touch copy = *touch;
            onMove.execute(copy);
        }
    } else if (touch->phase == TouchPhase::Ended) {
        touchId_ = NO_TOUCH;
        if (!touch->cancelled) onAction.execute(mainTouchAction);
    }
}

void SelectionFrame::listenToStage(bool listen) {
    // Removes the listener from the stage it was added to, which stage() may no longer return, and
    // so also keeps a repeated show() from registering twice.
    if (auto* stage = listened_.get()) stage->onTouch.remove(bind(this, &SelectionFrame::onStageTouch));
    listened_ = nullptr;
    if (!listen || !stage()) return;
    listened_ = stage();
    stage()->onTouch.add(bind(this, &SelectionFrame::onStageTouch));
}

void SelectionFrame::onStageTouch(TouchEvent& event) {
    if (tutorial) return;
    for (const auto& touch : event.touches()) {
        // Returns at the first such touch, so several fingers in one event hide the frame and run
        // onHide only once.
        if (touch.phase == TouchPhase::Began && !touch.isTouching(*this) && !onATutorial(touch)) return hide();
    }
}

}  // namespace gui
