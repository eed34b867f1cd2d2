#pragma once

#include "gui/toolkit.h"

namespace gui {

/// One price tag: an amount and the icon of its resource ("free", "premium", "xp_p", "xp_e" or "tp"), greyed while
/// disabled.
class ResourceComponent : public LayoutGroup {
public:
    ResourceComponent();

    double amount() const { return amount_; }
    void setAmount(double amount);
    const std::string& resource() const { return resource_; }
    void setResource(const std::string& resource);
    void setIsEnabled(bool enabled) override;
    std::string text() const { return label_ ? label_->text() : std::string(); }

protected:
    void initialize() override;

private:
    void refresh();

    double amount_ = 0;
    std::string resource_;
    Ref<Label> label_;
    Ref<AtlasImageLoader> icon_;
};

/// A button with what its action costs in small tags above its top-right corner, one per resource. Listeners of
/// TRIGGERED register on it; decorators treat it as a button.
class ResourceButton : public LayoutGroup {
public:
    /// How far the row of tags reaches past the button's right edge.
    static constexpr double TAGS_OVERHANG = 10;
    /// How far the row of tags rises above the button's top edge: a button stacked beneath another needs that much
    /// room above it, or its tags lie on the other button.
    static constexpr double TAGS_RISE = 13;
    /// The gap between two buttons stacked one beneath the other: it leaves the lower one's tags a strip of their own,
    /// with air above them, so that a price is seen to belong to the button beneath it even while the button above
    /// shows no price of its own.
    static constexpr double STACKED_GAP = TAGS_RISE + 5;

    ResourceButton();
    void dispose() override;

    Button& button() const { return *button_; }
    const std::vector<std::string>& styleNames() const override { return button_->styleNames(); }
    void setStyleNames(std::vector<std::string> names) override { button_->setStyleNames(std::move(names)); }
    const std::string& label() const { return button_->label(); }
    /// The button takes the natural width of the new label.
    void setLabel(const std::string& label);
    void setIsEnabled(bool enabled) override;
    void invalidate(Invalid flags = Invalid::All) override;
    void validate() override;

    /// An amount of 0 takes the resource's tag away.
    void resource(const std::string& type, double amount);
    /// Greys the tag of one resource, or shows it normally again.
    void enable(const std::string& type, bool enabled);
    bool showLock() const { return showLock_; }
    ResourceButton& setShowLock(bool show);
    bool showResourcesWhenDisabled() const { return showResourcesWhenDisabled_; }
    ResourceButton& setShowResourcesWhenDisabled(bool show);
    /// How far the tags reach past the button's right edge: `TAGS_OVERHANG`, or less for a button at the side of a
    /// card, whose frame the tags keep within.
    double tagsOverhang() const { return tagsOverhang_; }
    void setTagsOverhang(double overhang);

    /// The tags, in the order of the row.
    std::vector<ResourceComponent*> tags() const;
    bool lockShown() const { return lock_ && lock_->visible(); }
    bool tagsShown() const { return row_ && row_->visible(); }

protected:
    void initialize() override;
    void draw() override;

    OrderedMap<std::string, double> amounts_;
    std::map<std::string, bool> enabled_;

private:
    Ref<Button> button_ = make<Button>();
    Ref<AtlasImageLoader> lock_;
    Ref<LayoutGroup> row_;
    bool showLock_ = false;
    bool showResourcesWhenDisabled_ = false;
    double tagsOverhang_ = TAGS_OVERHANG;
};

}  // namespace gui
