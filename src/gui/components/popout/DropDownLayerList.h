#pragma once

#include "gui/components/core/LayerList.h"
#include "gui/components/tutorial/TutorialButton.h"
#include "platform/display/Quad.h"

namespace gui {

class PushDecorator;

/// The opener of a drop-down: a button with an arrow that points where the next tap moves the list, and a number on
/// a red flag.
class DropDownButton final : public LayoutGroup {
public:
    /// The width of the arrow's column when it stands at the side.
    static constexpr double ARROW_COLUMN = 24;

    DropDownButton(const std::string& buttonHighlightId, bool down);
    void dispose() override;

    double count() const { return count_; }
    /// NaN hides the flag.
    void setCount(double count);
    Button& button() const { return *button_; }
    bool opened() const { return opened_; }
    void setOpened(bool opened) { opened_ = opened; }
    bool closed() const { return !opened_; }
    bool down() const { return down_; }
    void setIsEnabled(bool enabled) override;
    /// Turns the arrow to where the next tap moves the list.
    void updateArrow();
    std::string arrowTexture() const;
    bool flagShown() const { return counter_ && counter_->visible(); }
    std::string flagText() const { return counterLabel_ ? counterLabel_->text() : std::string(); }

    /// "vertical", or any other text for an arrow column at the side.
    std::string arrowDirection = "vertical";
    /// The opener was tapped.
    Signal<> onTriggered;

protected:
    void initialize() override;

private:
    static constexpr int NO_TOUCH = -1;

    void updateCounter();
    void followTouch(TouchEvent& event);
    void tutorialTriggered();
    Ref<Control> makeClone();

    double count_ = numbers::NOT_SET;
    bool down_;
    bool opened_ = false;
    Ref<Button> button_;
    Ref<AtlasImageLoader> arrowBackground_;
    Ref<LayoutGroup> arrowContainer_;
    Ref<AtlasImageLoader> arrow_;
    Ref<LayoutGroup> counter_;
    Ref<Label> counterLabel_;
    int touchId_ = NO_TOUCH;
};

/// A layer list that slides out of its opener, below or above it, and back in on a second tap, when its owner closes
/// it or when the player touches the screen anywhere else. Only the part outside the opener shows.
class DropDownLayerList final : public LayoutGroup {
public:
    static constexpr double PIXEL_PER_SECOND = 200;

    DropDownLayerList(LayerList::ProviderFactory provider, int layerAmount, std::optional<Layout> layout,
                      bool down = true, const std::string& buttonHighlightId = {});
    void dispose() override;

    Button& button() const { return opener_->button(); }
    LayerList& list() const { return *list_; }
    /// The picture behind the opener and the open list, and the second one beside a narrow opener, if any.
    const AtlasImageLoader* background() const { return background_.get(); }
    const AtlasImageLoader* additionalBackground() const { return additionalBackground_.get(); }
    DropDownButton& opener() const { return *opener_; }
    void setIsEnabled(bool enabled) override;
    /// "primary", "secondary", or a plain press.
    const std::string& decorator() const { return decorator_; }
    void setDecorator(const std::string& decorator);
    double count() const { return opener_->count(); }
    void setCount(double count) { opener_->setCount(count); }
    bool opened() const { return opener_->opened(); }
    bool closed() const { return opener_->closed(); }
    bool autoClose() const { return autoClose_; }
    void setAutoClose(bool autoClose);
    const std::string& disabledCallout() const { return disabledCallout_; }
    void setDisabledCallout(const std::string& text);
    bool animating() const { return animating_; }
    void open();
    void close();

    std::string bkgTexture = "hud/bkg/monster_frame";
    std::string additionalBkgTexture;
    double forcedButtonWidth = numbers::NOT_SET;

protected:
    void initialize() override;
    void draw() override;
    void addedToStage() override;
    void removedFromStage() override;
    controls::Arrangement arrangeChildren(const controls::Room& room) override;

private:
    void toggle();
    void wrapOpener();
    void layOut();
    void followSlide();
    void slideEnded(bool opened);
    void closeOnOutsideTouch(TouchEvent& event);
    void listenToStage(bool listen);
    double listY() const { return list_->y(); }
    void setListY(double y);
    double openerHeight() const;

    bool down_;
    std::string decorator_ = "push";
    bool autoClose_ = true;
    std::string disabledCallout_;
    bool animating_ = false;
    bool built_ = false;
    Ref<AtlasImageLoader> background_;
    Ref<AtlasImageLoader> additionalBackground_;
    Ref<LayerList> list_;
    Ref<display::Quad> listMask_;
    Ref<DropDownButton> opener_;
    Weak<display::Stage> listened_;
};

}  // namespace gui
