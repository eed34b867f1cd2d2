/*
 * Plays a story by comparing the picture its current slide wants with the one on show. If they
 * match, update() changes only the bubble; if not, a black overlay fades in, the picture is
 * swapped behind it, and the overlay fades out. When no slide is left, the last picture is faded
 * away and onHide is raised. While block_ is above zero, touches and updates are ignored, and
 * endBlend() calls update() to catch up. The screen never advances the story itself: a tap only
 * raises onNext.
 */
#include "gui/components/story/StoryScreen.h"

#include "assets/Asset.h"
#include "gui/components/tutorial/TellBubbleComponent.h"
#include "kernel/vo/quest/StoryVO.h"
#include "platform/display/Quad.h"
#include "platform/tween/Tween.h"

namespace gui {
namespace {

constexpr double SLIDE_FADE_SECONDS = 0.35;
constexpr double CLOSING_FADE_SECONDS = 0.5;
constexpr double SHORTEST_FADE_SECONDS = 0.1;
constexpr double ICON_SIZE = 50;
constexpr std::uint32_t BLACK = 0x000000;

// Where the bubble stands over a picture, and under the top edge without one.
constexpr LayoutData BUBBLE_OVER_PICTURE{.right = 20, .bottom = 10, .left = 20};
constexpr LayoutData BUBBLE_UNDER_TOP{.top = 30, .right = 90, .left = 10};

Ref<display::Quad> blackQuad(double alpha) {
    auto quad = make<display::Quad>(1, 1, BLACK);
    quad->setAlpha(alpha);
    return quad;
}

std::string withLineBreaks(const std::string& text) {
    return text::replaceAll(text, "<br>", "\n");
}

}  // namespace

StoryScreen::StoryScreen() {
    setLayout(AnchorLayout{});
    setLayoutData(fill());
}

void StoryScreen::initialize() {
    LayoutGroup::initialize();
    // Transparent, yet it makes the whole screen take touches.
    setBackgroundSkin(blackQuad(0));
    bkg_ = add<AtlasImageLoader>(fill());
    bkg_->setScaleMode(ScaleMode::Cover);
    bkg_->setVisible(false);
    bubble_ = add<TellBubbleComponent>(BUBBLE_OVER_PICTURE);
    bubble_->setShowTouchHint(true);
    bubble_->setVisible(false);
    // Added last, so that the black covers the bubble as well as the picture.
    blend_ = add<LayoutGroup>(fill());
    blend_->setBackgroundSkin(blackQuad(1));
    blend_->setAlpha(0);
    // The overlay stays in place even when transparent and must not take the taps meant for the
    // screen.
    blend_->setTouchable(false);
    onTouch.add(bind(this, &StoryScreen::handleTouch));
    // A story set before this point could not be shown, since update() returns until blend_
    // exists.
    update();
}

void StoryScreen::dispose() {
    // The fades call back into this screen, so they must end before its parts go.
    if (blend_) tween::killTweensOf(blend_.get());
    releaseAtlas();
    if (bubble_) bubble_->setIcon(nullptr);
    onTouch.remove(bind(this, &StoryScreen::handleTouch));
    onNext.removeAll();
    onHide.removeAll();
    LayoutGroup::dispose();
}

void StoryScreen::setStory(kernel::StoryVO* story) {
    story_ = story;
    update();
}

std::vector<std::string> StoryScreen::listAtlasInterest() const {
    if (!story_) return {};
    return {"assets/{X}/story_" + story_->id};
}

double StoryScreen::blendAlpha() const {
    return blend_ ? blend_->alpha() : 0;
}

// Empty means that the slide has no picture. Slide 3 of a story with the id "x" gives
// "story_x/slide_3".
std::string StoryScreen::wantedPicture() const {
    const auto* slide = story_ ? story_->currentSlide() : nullptr;
    if (!slide || !slide->bkg) return {};
    return "story_" + story_->id + "/slide_" + std::to_string(slide->id);
}

void StoryScreen::update() {
    if (!story_ || !blend_ || block_ > 0 || closed_) return;
    if (story_->currentSlide()) {
        // Two slides without a picture also match, both being empty, and so follow each other
        // without a fade.
        if (wantedPicture() == picture_) {
            updateBubble();
            return;
        }
        startBlend();
        fadeIn(SLIDE_FADE_SECONDS, bind(this, &StoryScreen::changePicture));
        return;
    }
    if (!picture_.empty()) {
        startClosing();
        return;
    }
    // Set before onHide is raised, so that a listener calling update() cannot raise it a second
    // time.
    closed_ = true;
    bubble_->setVisible(false);
    onHide.execute();
}

void StoryScreen::startBlend() {
    ++block_;
    // Forgets a finger already down, so that lifting it after the blend does not count as a tap.
    touchID_ = -1;
}

void StoryScreen::endBlend() {
    if (block_ == 0) return;
    if (--block_ == 0) update();
}

void StoryScreen::fadeIn(double fullSeconds, const Callback<>& onComplete) {
    // The time shrinks with the darkness already reached: from alpha 0.4, a fade of 0.35 seconds
    // takes 0.21. From 0.9 it would take 0.035 and is raised to 0.1.
    const double seconds = std::max(fullSeconds * (1 - blend_->alpha()), SHORTEST_FADE_SECONDS);
    tween::to(*blend_, seconds, {tween::alpha(1)}, {.onComplete = onComplete});
}

void StoryScreen::changePicture() {
    // The picture is looked up now, not when the fade began, so a slide that changed in between is
    // respected.
    picture_ = wantedPicture();
    bkg_->setTextureName(picture_);
    bkg_->setVisible(!picture_.empty());
    updateBubble();
    tween::to(*blend_, SLIDE_FADE_SECONDS, {tween::alpha(0)}, {.onComplete = bind(this, &StoryScreen::pictureShown)});
}

void StoryScreen::pictureShown() {
    endBlend();
}

void StoryScreen::startClosing() {
    closing_ = true;
    startBlend();
    // While waitForHide_ is set the fade does not start; setWaitForHide(false) starts it. The
    // block taken above holds until onLastBlendInComplete() clears it.
    if (!waitForHide_) fadeIn(CLOSING_FADE_SECONDS, bind(this, &StoryScreen::onLastBlendInComplete));
}

void StoryScreen::onLastBlendInComplete() {
    if (waitForHide_) {
        waitsForHide_ = true;
        return;
    }
    closed_ = true;
    // Everything is removed behind the black, and the atlas is given back only once its picture is
    // hidden. The overlay then fades away while onHide is raised at once, without waiting for that
    // fade.
    bkg_->setVisible(false);
    bubble_->setVisible(false);
    picture_.clear();
    releaseAtlas();
    tween::to(*blend_, CLOSING_FADE_SECONDS, {tween::alpha(0)});
    block_ = 0;
    onHide.execute();
}

void StoryScreen::setWaitForHide(bool wait) {
    if (wait == waitForHide_) return;
    waitForHide_ = wait;
    // Only the closing waits: a fade between two slides must end, or the story would hang.
    if (!closing_ || closed_ || !blend_) return;
    if (wait) {
        // The overlay stays as dark as it has become, and fadeIn() later goes on from there.
        tween::killTweensOf(blend_.get());
        return;
    }
    if (std::exchange(waitsForHide_, false)) {
        onLastBlendInComplete();
    } else {
        fadeIn(CLOSING_FADE_SECONDS, bind(this, &StoryScreen::onLastBlendInComplete));
    }
}

void StoryScreen::updateBubble() {
    const auto* slide = story_ ? story_->currentSlide() : nullptr;
    if (!slide) return;
    const std::string title = slide->title();
    bubble_->setTitle(title.empty() ? std::nullopt : std::optional(withLineBreaks(title)));
    bubble_->setDescription(withLineBreaks(slide->description()));
    bubble_->setFlag(slide->flag);
    // The picture on show decides the bubble's place, which is why changePicture() sets picture_
    // before it calls this method.
    const bool overPicture = !picture_.empty();
    bubble_->setLayoutData(overPicture ? BUBBLE_OVER_PICTURE : BUBBLE_UNDER_TOP);
    bubble_->setArrowDirection(overPicture ? "" : "up");
    if (slide->bubble.empty()) {
        bubble_->setIcon(nullptr);
    } else {
        auto icon = make<AtlasImageLoader>(slide->bubble);
        icon->setWidth(ICON_SIZE);
        icon->setHeight(ICON_SIZE);
        bubble_->setIcon(icon.get());
    }
    bubble_->setVisible(true);
}

void StoryScreen::releaseAtlas() {
    // The flag is cleared as it is read, so closing and then disposing give the interest back only
    // once.
    if (!std::exchange(holdsAtlas_, false)) return;
    assets::Asset::atlasDisinterest(listAtlasInterest());
}

void StoryScreen::handleTouch(TouchEvent& event) {
    if (block_ > 0 || closed_) {
        touchID_ = -1;
        return;
    }
    // A tap follows one finger by its id from beginning to end; other fingers are ignored
    // meanwhile. Its position is not compared, so it may slide before it lifts.
    if (touchID_ < 0) {
        if (const Touch* began = event.touch(*this, TouchPhase::Began)) touchID_ = began->id;
        return;
    }
    const Touch* followed = event.touchById(touchID_);
    if (!followed || followed->phase != TouchPhase::Ended) return;
    // Cleared before the signal, so that the next tap starts afresh whatever the listeners do.
    touchID_ = -1;
    onNext.execute();
}

}  // namespace gui
