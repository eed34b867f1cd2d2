#pragma once

#include "gui/components/shop/ShopScreen.h"
#include "gui/controller/core/ShowAtlasScreenCommand.h"
#include "gui/view/core/BasicScreenMediator.h"

namespace gui {

/// Opens the shop at a section, on "SHOW_SHOP_SCREEN". While a shop is open the message only scrolls it, so the
/// command is unmapped until "HIDE_SHOP_SCREEN".
class ShowShopScreenCommand final : public ShowAtlasScreenCommand<std::string> {
public:
    void execute(const std::string& tag) override;
};

/// Lets "SHOW_SHOP_SCREEN" open a shop again.
class HideShopScreenCommand final : public mvc::Command<> {
public:
    void execute() override;
};

/// Asks for the shop's tags and products and the store's packs, hands them to the screen, and turns taps into the
/// purchase popup or a store purchase.
class ShopScreenMediator final : public BasicScreenMediator<ShopScreen> {
public:
    static constexpr auto LOADER_HOLDER = "shop-screen";
    static constexpr auto FILTER = "shop";

protected:
    std::string screenID() const override { return ShopScreen::SCREEN_ID; }
    void onRegister() override;
    void onRemove() override;

private:
    void onTags(const std::vector<std::string>& tags);
    void onProducts(const kernel::ProductMap& products);
    void buyInStore(kernel::BillingProductVO* pack);
    void buy(kernel::ProductVO* product);
};

}  // namespace gui
