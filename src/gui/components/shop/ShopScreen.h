#pragma once

#include "gui/components/core/Screen.h"
#include "platform/controls/scroll/ScrollContainer.h"

namespace gui {

class ProductListComponent;

/// The shop: one section of tiles for each product tag the game sells, and below them the packs of premium currency
/// from the device's store. It scrolls to the section that it was opened for.
class ShopScreen final : public Screen {
public:
    static constexpr auto SCREEN_ID = "billing";
    static constexpr auto STORE_TAG = "payment";
    static constexpr auto DEFAULT_TAG = "bundle";
    static constexpr double SCROLL_SECONDS = 0.5;

    explicit ShopScreen(const std::string& scrollTag = {});
    void dispose() override;

    std::vector<std::string> listAtlasInterest() const override;

    const std::vector<std::string>& tags() const { return tags_; }
    /// Builds one section per tag, once.
    void setTags(std::vector<std::string> tags);
    bool hasTags() const { return tagsSet_; }
    void setProducts(const std::string& tag, std::vector<Ref<kernel::ProductVO>> products);
    /// Shows that a section has nothing on offer, unless it has had products before: other screens' replies carry
    /// only their own tags.
    void setEmptyIfNeverFilled(const std::string& tag);
    /// Null when the store is not available.
    void setBillingProducts(const std::optional<std::vector<Ref<kernel::BillingProductVO>>>& packs);
    /// Scrolls to the section over half a second.
    void selectTagExternal(const std::string& tag);
    const std::string& scrollTag() const { return scrollTag_; }

    /// Null when there is no section of that tag.
    ProductListComponent* section(const std::string& tag) const;
    ProductListComponent& billingList() const { return *billingList_; }
    ScrollContainer& scroller() const { return *scroller_; }

    void registerRewardAnimationParticipants() override;
    void unregisterRewardAnimationParticipants() override;

    Signal<kernel::BillingProductVO*> onBillingPurchase;
    Signal<kernel::ProductVO*> onPurchase;

protected:
    void initialize() override;
    void draw() override;

private:
    void scrollToTag(double seconds);
    void handlePurchase(Object* vo, DisplayObject* tile);
    void showDescription(Object* vo, DisplayObject* tile);
    void connect(ProductListComponent& section);
    /// Gives each section the width of the screen, so that a narrow one shows fewer columns rather than cut rows.
    void fitSections();

    std::string scrollTag_ = DEFAULT_TAG;
    std::vector<std::string> tags_;
    bool tagsSet_ = false;
    Ref<ScrollContainer> scroller_;
    Ref<LayoutGroup> productsGroup_;
    Ref<ProductListComponent> billingList_;
};

}  // namespace gui
