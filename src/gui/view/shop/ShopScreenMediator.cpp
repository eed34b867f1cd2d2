/*
 * Opens the shop and fills it in steps: the tags are requested first, their arrival requests the
 * products, and the product reply is sorted into sections. The store's packs come separately, from
 * the billing provider. While the screen is open its mediator answers SHOW_SHOP_SCREEN in place of
 * the command, and its removal sends HIDE_SHOP_SCREEN to hand the message back.
 */
#include "gui/view/shop/ShopScreenMediator.h"

#include "kernel/interfaces/IBillingProvider.h"
#include "kernel/messages/LoaderRequest.h"
#include "kernel/utils/LocalDevice.h"
#include "kernel/vo/common/BalanceVO.h"
#include "kernel/vo/shop/BillingProductVO.h"
#include "kernel/vo/shop/ProductVO.h"
#include "kernel/vo/shop/RequestProductsVO.h"

namespace gui {

using kernel::KernelNotifications;

void ShowShopScreenCommand::execute(const std::string& tag) {
    sendKernel(KernelNotifications::REQUEST_LOADER, ShopScreenMediator::LOADER_HOLDER);
    // If the command stayed mapped, a second message would build another shop while the open one
    // also scrolls to the tag.
    unmap(GUINotifications::SHOW_SHOP_SCREEN);
    add<ShopScreenMediator>(ShopScreen::SCREEN_ID, *make<ShopScreen>(tag));
}

void HideShopScreenCommand::execute() {
    map<ShowShopScreenCommand>(GUINotifications::SHOW_SHOP_SCREEN);
}

void ShopScreenMediator::onRegister() {
    ScreenMediatorBase::onRegister();
    ShopScreen& screen = view();
    screen.onBillingPurchase.add(bind(this, &ShopScreenMediator::buyInStore));
    if (auto* billing = kernel::LocalDevice::billing()) {
        // A late answer finds the mediator gone and is dropped with it.
        billing->requestProducts(bind(
            this, [this](const std::optional<kernel::BillingProducts>& packs) { view().setBillingProducts(packs); }));
    } else {
        // With no billing provider there is no callback to wait for, so the screen is told at once
        // that there are no packs.
        screen.setBillingProducts(std::nullopt);
    }
    screen.onPurchase.add(bind(this, &ShopScreenMediator::buy));
    addHandler(GUINotifications::SHOW_SHOP_SCREEN,
               bind(this, [this](const std::string& tag) { view().selectTagExternal(tag); }));
    addKernelHandler(KernelNotifications::RESPONSE_SHOP_TAGS, bind(this, &ShopScreenMediator::onTags));
    addKernelHandler(KernelNotifications::RESPONSE_PRODUCTS, bind(this, &ShopScreenMediator::onProducts));
    sendKernel(KernelNotifications::REQUEST_SHOP_TAGS, std::string(FILTER));
}

void ShopScreenMediator::onRemove() {
    view().onBillingPurchase.remove(bind(this, &ShopScreenMediator::buyInStore));
    view().onPurchase.remove(bind(this, &ShopScreenMediator::buy));
    send(GUINotifications::HIDE_SHOP_SCREEN);
    ScreenMediatorBase::onRemove();
}

void ShopScreenMediator::onTags(const std::vector<std::string>& tags) {
    // Once the view has tags, a later list neither resets the sections nor requests the products
    // again.
    if (view().hasTags()) return;
    view().setTags(tags);
    sendKernel(KernelNotifications::REQUEST_PRODUCTS, kernel::RequestProductsVO{kernel::ComplexityE::HIGH, tags});
}

// Every screen's product replies come here; each only replaces the sections of the tags that it carries.
void ShopScreenMediator::onProducts(const kernel::ProductMap& products) {
    OrderedMap<std::string, std::vector<Ref<kernel::ProductVO>>> byTag;
    for (const auto& [sku, product] : products) {
        if (!product || !product->price()) continue;
        // A product with an empty filter belongs to every shop; one with a filter other than
        // FILTER is left out.
        if (!product->filter.empty() && product->filter != FILTER) continue;
        // Groups are filled in the order of the reply, and the stable sort below keeps that order
        // for products with equal sorting numbers.
        if (!byTag.contains(product->tag())) byTag.set(product->tag(), {});
        byTag.set(product->tag(), byTag.get(product->tag())).push_back(product);
    }
    for (auto [tag, group] : byTag) {
        // The order is that of the numbers as text, so 10 comes before 9.
        std::stable_sort(group.begin(), group.end(), [](const auto& a, const auto& b) {
            return std::to_string(a->sorting) < std::to_string(b->sorting);
        });
        view().setProducts(tag, group);
    }
    // A section that this reply leaves without products, and that has never had any, says there are none.
    for (const auto& tag : view().tags()) {
        if (byTag.contains(tag)) continue;
        view().setEmptyIfNeverFilled(tag);
    }
    // Released after any reply, even one with nothing for this shop, so an empty answer does not
    // keep the loader up.
    sendKernel(KernelNotifications::RELEASE_LOADER, std::string(LOADER_HOLDER));
}

void ShopScreenMediator::buyInStore(kernel::BillingProductVO* pack) {
    if (auto* billing = kernel::LocalDevice::billing(); billing && pack) billing->purchase(*pack);
}

void ShopScreenMediator::buy(kernel::ProductVO* product) {
    // The command behind this message takes an IProduct pointer, hence the cast to the base type;
    // it casts back to ProductVO itself.
    send(GUINotifications::SHOW_BUY_PRODUCT_POPUP, static_cast<kernel::IProduct*>(product));
}

}  // namespace gui
