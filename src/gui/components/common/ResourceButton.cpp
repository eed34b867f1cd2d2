/*
 * Draws price tags over a button and keeps them in step with the amounts and flags stored per
 * resource type. Amounts and flags are only stored and marked invalid; the next draw brings the
 * row into line with amounts_, and each tag then picks its pictures from the table of looks.
 * Label, styles and width belong to the inner button, which exists from construction. The lock and
 * the row are made in initialize, so code that can run earlier checks for the row first.
 */
#include "gui/components/common/ResourceButton.h"

#include "assets/Asset.h"
#include "assets/AtlasImage.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/sound/SoundManager.h"

namespace gui {

namespace {

constexpr double TAG_GAP = 2;
/// The padlock is drawn for larger places; here it sits at a corner of the button.
constexpr double LOCK_SCALE = 0.5;

struct TagLook {
    const char* type;
    double rightPadding;
    const char* tag;
    const char* icon;
    // Only looks with this flag switch to the grey pictures; the others look the same while
    // disabled.
    bool greys;
    bool experience = false;
};

constexpr TagLook LOOKS[] = {
    {"free", 10, "pricelabel_quorbite", "icon_quorbite", true}, {"premium", 10, "pricelabel_gold", "icon_gold", true},
    {"xp_p", 7, "mf_label_p_xp", "icon_p_xp", false, true},     {"xp_e", 7, "mf_label_e_xp", "icon_e_xp", false, true},
    {"tp", 7, "mf_label_e_xp", "icon_engram", false},
};

// Null for a type outside the table; refresh then leaves the tag as it was.
const TagLook* lookOf(const std::string& type) {
    for (const auto& look : LOOKS) {
        if (type == look.type) return &look;
    }
    return nullptr;
}

}  // namespace

ResourceComponent::ResourceComponent() : LayoutGroup(AnchorLayout{}) {}

void ResourceComponent::setAmount(double amount) {
    amount_ = amount;
    refresh();
}

void ResourceComponent::setResource(const std::string& resource) {
    resource_ = resource;
    refresh();
}

void ResourceComponent::setIsEnabled(bool enabled) {
    // The base goes first because refresh reads isEnabled().
    LayoutGroup::setIsEnabled(enabled);
    refresh();
}

void ResourceComponent::initialize() {
    LayoutGroup::initialize();
    label_ = add<Label>({.top = -1, .right = 13}, "small_bold");
    icon_ = add<AtlasImageLoader>({.top = 0, .right = 0});
    refresh();
}

void ResourceComponent::refresh() {
    // Setters may run before initialize: their values are kept, and initialize calls refresh once
    // label and icon exist.
    if (!label_) return;
    const TagLook* look = lookOf(resource_);
    if (!look) return;
    // A disabled "free" tag takes its pictures from "hud/frg_grey/" and "hud/icons_grey/"; a
    // disabled "tp" tag stays with "hud/frg/" and "hud/icons/".
    const bool grey = !isEnabled() && look->greys;
    const std::string amount = numbers::toText(amount_);
    label_->setPadding({.right = look->rightPadding, .left = 3});
    label_->setText(look->experience ? kernel::localized("ui", "experience", {amount}) : amount);
    label_->setBackgroundSkin(
        assets::Asset::getImage(std::string(grey ? "hud/frg_grey/" : "hud/frg/") + look->tag).get());
    icon_->setTextureName(std::string(grey ? "hud/icons_grey/" : "hud/icons/") + look->icon);
}

ResourceButton::ResourceButton() : LayoutGroup(AnchorLayout{}) {}

void ResourceButton::initialize() {
    LayoutGroup::initialize();
    place(*button_, {.top = 0, .bottom = 0, .left = 0});
    lock_ = make<AtlasImageLoader>("hud/icons/lock_icon");
    // Outside the layout the lock keeps the fixed position given below.
    lock_->setIncludeInLayout(false);
    lock_->setScale(LOCK_SCALE);
    lock_->setPosition(-20, -10);
    lock_->setTouchable(false);
    addChild(*lock_);
    row_ = add<LayoutGroup>({.top = -TAGS_RISE, .right = -tagsOverhang_}, HorizontalLayout{.gap = TAG_GAP});
    row_->setTouchable(false);
}

void ResourceButton::dispose() {
    lock_ = nullptr;
    row_ = nullptr;
    amounts_.clear();
    enabled_.clear();
    LayoutGroup::dispose();
}

void ResourceButton::setTagsOverhang(double overhang) {
    tagsOverhang_ = overhang;
    // Before initialize the overhang is only stored, and the row is created with it.
    if (row_) row_->setLayoutData({.top = -TAGS_RISE, .right = -overhang});
}

void ResourceButton::setLabel(const std::string& label) {
    button_->setLabel(label);
    // A width set by an earlier validate would otherwise outlast the old text.
    button_->setWidth(AUTO);
    button_->validate();
}

void ResourceButton::setIsEnabled(bool enabled) {
    if (enabled == isEnabled()) return;
    LayoutGroup::setIsEnabled(enabled);
    button_->setIsEnabled(enabled);
    invalidate(Invalid::Data);
}

// Passes the flags on to the button. Changes that concern only the tags or the lock call
// LayoutGroup::invalidate instead and so leave the button out.
void ResourceButton::invalidate(Invalid flags) {
    LayoutGroup::invalidate(flags);
    if (button_) button_->invalidate(flags);
}

void ResourceButton::validate() {
    // A width that the layout gives is the button's, also when its label would take more: the label then shrinks
    // to fit rather than run over what stands beside the button.
    const double width = explicitWidth();
    if (isSet(width) && width > 0) {
        // Validated first so that the comparison sees the button's current width: given 120 by the
        // layout and measuring 150, it is set to 120.
        button_->validate();
        if (button_->width() != width) button_->setWidth(width);
    }
    LayoutGroup::validate();
}

void ResourceButton::resource(const std::string& type, double amount) {
    // Keeps a flag that was set earlier: after enable("free", false), an amount of 50 appears
    // grey. The flag also outlasts the removal of the amount.
    enabled_.try_emplace(type, true);
    if (amount == 0) {
        if (!amounts_.find(type)) return;
        amounts_.erase(type);
        return LayoutGroup::invalidate(Invalid::Data);
    }
    if (const double* known = amounts_.find(type); known && *known == amount) return;
    amounts_.set(type, amount);
    LayoutGroup::invalidate(Invalid::Data);
}

void ResourceButton::enable(const std::string& type, bool enabled) {
    enabled_[type] = enabled;
    if (amounts_.find(type)) LayoutGroup::invalidate(Invalid::Data);
}

ResourceButton& ResourceButton::setShowLock(bool show) {
    if (std::exchange(showLock_, show) != show) LayoutGroup::invalidate(Invalid::Data);
    return *this;
}

ResourceButton& ResourceButton::setShowResourcesWhenDisabled(bool show) {
    if (std::exchange(showResourcesWhenDisabled_, show) != show) LayoutGroup::invalidate(Invalid::Data);
    return *this;
}

std::vector<ResourceComponent*> ResourceButton::tags() const {
    std::vector<ResourceComponent*> found;
    if (!row_) return found;
    for (const auto& child : row_->children()) found.push_back(dynamic_cast<ResourceComponent*>(child.get()));
    return found;
}

void ResourceButton::draw() {
    if (isInvalid(Invalid::Data) && row_) {
        lock_->setVisible(showLock_ && !isEnabled());
        if (showLock_) {
            kernel::SoundManager::instance().playFX(isEnabled() ? "btn_unlock" : "btn_lock",
                                                    kernel::SoundManager::GUI_GROUP);
        }
        row_->setVisible(isEnabled() || showResourcesWhenDisabled_);
        // tags() returns its own vector, so removing children from the row does not disturb this
        // loop.
        for (auto* tag : tags()) {
            if (!amounts_.find(tag->name())) row_->removeChild(*tag, true);
        }
        for (const auto& type : amounts_.keys()) {
            // A tag is found again by the name it got when made, and keeps its place in the row;
            // new ones are appended.
            auto* tag = dynamic_cast<ResourceComponent*>(row_->childByName(type));
            if (!tag) {
                const auto made = make<ResourceComponent>();
                made->setName(type);
                made->setResource(type);
                row_->addChild(*made);
                tag = made.get();
            }
            // A missing entry would read as false and grey the tag; resource() adds the entry
            // before it stores an amount.
            tag->setIsEnabled(enabled_[type]);
            tag->setAmount(amounts_.get(type));
        }
    }
    LayoutGroup::draw();
}

}  // namespace gui
