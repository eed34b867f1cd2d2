/*
 * Builds the chest-opening screen for a chamber slot or a daily bonus and steers it until it
 * leaves the stack. The screen asks for the opening, the kernel answers with rewards, and the
 * mediator then gathers card data in a fixed chain: training points if a book was won, then
 * products, then the monster collection, whose end is setMonsters on the view. One wait flag per
 * step lets a single answer through. Separate flags record whether the screen is hidden, holds its
 * atlases or has ended, so repeated notifications do no double work.
 */
#include "gui/view/chest/ChestOpeningScreenMediator.h"

#include "gui/model/ValueProxy.h"
#include "gui/utils/GuiSounds.h"
#include "gui/view/chest/ChamberScreenMediator.h"
#include "gui/view/chest/ChestPopupMediator.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/TriggerValue.h"
#include "kernel/utils/DeviceBack.h"
#include "kernel/vo/chest/ChamberSlotVO.h"
#include "kernel/vo/chest/DailyBonusVO.h"
#include "kernel/vo/common/Restrictions.h"
#include "kernel/vo/common/RewardVO.h"
#include "kernel/vo/monster/MonsterLevelingVO.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "kernel/vo/shop/ProductItemVO.h"
#include "kernel/vo/shop/ProductVO.h"
#include "kernel/vo/shop/RequestProductsVO.h"

namespace gui {
namespace {

using kernel::KernelNotifications;
using kernel::RewardVO;

constexpr auto MONSTER_TAG = "monster";

// An empty reward list gives false. Types are compared as text, and one match with one of the
// given types is enough.
bool holds(const kernel::RewardList& rewards, std::initializer_list<std::string_view> types) {
    return std::ranges::any_of(rewards, [&](const Ref<RewardVO>& reward) {
        return std::ranges::find(types, std::string_view(reward->type())) != types.end();
    });
}

// Gives the first monster item in the product's own order, or null. The pointer is not owning, so
// it is good while the product keeps the item.
const kernel::ProductItemVO* monsterItemOf(const kernel::ProductVO& product) {
    for (const auto& item : product.items()) {
        if (item->type() == MONSTER_TAG) return item;
    }
    return nullptr;
}

}  // namespace

void ShowChestOpeningScreenCommand::execute(kernel::ChamberSlotVO* slot) {
    // Thrown before the loader is requested, so a call without a slot leaves no loader held and no
    // screen on the stack.
    if (!slot) throw std::invalid_argument("SHOW_CHEST_OPENING_SCREEN without a slot");
    sendKernel(KernelNotifications::REQUEST_LOADER, LOADER_HOLDER);
    const auto screen = make<ChestOpeningScreen>();
    screen->setSlot(slot);
    // The value is read once, when the screen is built. A change made while the screen is open
    // reaches it through handleShorten instead.
    screen->setShorten(proxy<ValueProxy>().shortenChestOpening);
    add<ChestOpeningScreenMediator>(ChestOpeningScreen::SCREEN_ID, *screen);
}

void ShowBonusChestOpeningScreenCommand::execute(kernel::DailyBonusVO* bonus) {
    if (!bonus) throw std::invalid_argument("SHOW_BONUS_CHEST_OPENING_SCREEN without a bonus");
    // Its own holder name keeps this loader request apart from that of a slot; handleScreenShown
    // picks the same name again when it repeats the claim.
    sendKernel(KernelNotifications::REQUEST_LOADER, LOADER_HOLDER);
    const auto screen = make<ChestOpeningScreen>();
    screen->setBonus(bonus);
    screen->setShorten(proxy<ValueProxy>().shortenChestOpening);
    add<ChestOpeningScreenMediator>(ChestOpeningScreen::SCREEN_ID, *screen);
}

void ShortenChestOpeningCommand::execute(const std::string& shorten) {
    // Exactly "1" turns shortening on; "0", "true" and an empty text turn it off. handleShorten
    // applies the same test for the open screen, so the two must stay alike.
    proxy<ValueProxy>().shortenChestOpening = shorten == "1";
}

void ChestOpeningScreenMediator::onRegister() {
    // The opening cannot be left, but the back key is the screen's: it answers with a hint rather than go unheard.
    kernel::DeviceBack::addScreen(view());
    GuiSounds::playAmbient(AMBIENT_SOUND);
    auto& screen = view();
    screen.onOpenSlot.add(bind(this, &ChestOpeningScreenMediator::openSlot));
    screen.onOpenBonus.add(bind(this, &ChestOpeningScreenMediator::openBonus));
    screen.onDone.add(bind(this, &ChestOpeningScreenMediator::end));
    screen.onReward.add(bind(this, &ChestOpeningScreenMediator::reward));
    screen.onPopped.add(bind(this, &ChestOpeningScreenMediator::popped));
    using K = KernelNotifications;
    addKernelHandler(K::CHEST_REWARDS_RECEIVED, bind(this, &ChestOpeningScreenMediator::handleRewards));
    addKernelHandler(K::RESPONSE_MONSTER_LEVELING_OBJECT,
                     bind(this, [this](kernel::MonsterLevelingVO* levels) { view().setLevels(levels); }));
    addKernelHandler(K::RESPONSE_TRAINING_POINTS, bind(this, &ChestOpeningScreenMediator::handleTrainingPoints));
    addKernelHandler(K::RESPONSE_PRODUCTS, bind(this, &ChestOpeningScreenMediator::handleProducts));
    addKernelHandler(K::RESPONSE_MONSTER_COLLECTION, bind(this, &ChestOpeningScreenMediator::handleCollection));
    addKernelHandler(K::SHOW_NEED_MORE_CASH, bind(this, &ChestOpeningScreenMediator::handleNeedMoreCash));
    addKernelHandler(K::OPEN_CHEST_ABORT, bind(this, &ChestOpeningScreenMediator::handleAbort));
    addKernelHandler(K::OPEN_CHEST_REJECT, bind(this, &ChestOpeningScreenMediator::end));
    addHandler(GUINotifications::SHORTEN_CHEST_OPENING, bind(this, &ChestOpeningScreenMediator::handleShorten));
    MediatorWithUser::onRegister();
    addHandler(GUINotifications::SCREEN_REACTIVE, bind(this, &ChestOpeningScreenMediator::handleScreenReactive));
    addHandler(GUINotifications::SCREEN_INACTIVE, bind(this, &ChestOpeningScreenMediator::handleScreenInactive));
    addHandler(GUINotifications::SCREEN_SHOWN, bind(this, &ChestOpeningScreenMediator::handleScreenShown));
    addHandler(GUINotifications::SCREEN_HIDDEN, bind(this, &ChestOpeningScreenMediator::handleScreenHidden));
}

void ChestOpeningScreenMediator::onRemove() {
    kernel::DeviceBack::removeScreen(view());
    // handleScreenInactive has already given the atlases up when active_ is false. Without this
    // test the same interest would be withdrawn twice.
    if (active_) assets::Asset::atlasDisinterest(view().listAtlasInterest());
    lastSlot_ = nullptr;
    lastBonus_ = nullptr;
    levels_.clear();
    GuiSounds::stopAmbient(AMBIENT_SOUND);
    MediatorWithUser::onRemove();
}

void ChestOpeningScreenMediator::openSlot(kernel::ChamberSlotVO* slot) {
    // Stored before the check goes out, so that an abort arriving during the send already finds a
    // slot to compare with. handleScreenShown also needs it to repeat the check.
    lastSlot_ = slot;
    sendKernel(KernelNotifications::OPEN_CHEST_CHECK, slot);
}

void ChestOpeningScreenMediator::openBonus(kernel::DailyBonusVO* bonus) {
    lastBonus_ = bonus;
    // Read before the claim is sent, because the claim may itself change this state. Read
    // afterwards, a fresh claim could pass for an old one and end the screen before its rewards
    // are shown.
    const bool claimedAlready = bonus && bonus->supplied();
    sendKernel(KernelNotifications::CLAIM_DAILY_BONUS, bonus);
    // A claimed bonus brings no rewards, and the screen could never be left.
    if (claimedAlready) end();
}

void ChestOpeningScreenMediator::handleRewards(const kernel::RewardList& rewards) {
    // The first reward list wins. A second one, or one that comes after the end, would restart the
    // chain under cards already being shown.
    if (rewarded_ || ended_) return;
    rewarded_ = true;
    // Kept because askForMonsters looks at the rewards again, which for a training book happens in
    // a later notification.
    rewards_ = rewards;
    view().setRewards(rewards);
    if (!holds(rewards, {RewardVO::TRAINING_BOOK})) return askForMonsters();
    // Raised before the requests: if the answer comes back within the send, handleTrainingPoints
    // would otherwise find the flag down, drop the points and leave the chain standing still.
    waitsForPoints_ = true;
    sendKernel(KernelNotifications::REQUEST_MONSTER_LEVELING_OBJECT);
    sendKernel(KernelNotifications::REQUEST_TRAINING_POINTS, std::string());
}

void ChestOpeningScreenMediator::handleTrainingPoints(const kernel::TrainingPoints& points) {
    // Reads and lowers the flag in one step. Training points that this mediator did not ask for,
    // or a second answer to the same request, stop here.
    if (!std::exchange(waitsForPoints_, false)) return;
    view().setTrainingPoints(points);
    askForMonsters();
}

void ChestOpeningScreenMediator::askForMonsters() {
    if (!holds(rewards_, {RewardVO::MONSTER, RewardVO::TRAINING_BOOK})) {
        // Rewards with neither a monster nor a training book need no lookup. The view still gets
        // an empty map, so this step is answered on both paths.
        return view().setMonsters(kernel::MonsterMap());
    }
    waitsForProducts_ = true;
    sendKernel(KernelNotifications::REQUEST_PRODUCTS, {kernel::ComplexityE::HIGH, {MONSTER_TAG}});
}

void ChestOpeningScreenMediator::handleProducts(const kernel::ProductMap& products) {
    // Product answers are broadcast under a shared notification, so one requested elsewhere must
    // not start the collection step.
    if (!std::exchange(waitsForProducts_, false)) return;
    for (const auto& product : products.values()) {
        if (!product || product->tag() != MONSTER_TAG) continue;
        const auto* item = monsterItemOf(*product);
        if (!item) continue;
        const auto* restriction = product->highestLevelRestriction();
        // Storing NO_LEVEL rather than skipping the product lets handleCollection tell "sold
        // without a level" from "not sold at all", which has no entry in levels_. If two products
        // hold the same monster, the later one overwrites the level.
        levels_[item->id()] = restriction ? restriction->unlockLevel() : kernel::RestrictionByLevel::NO_LEVEL;
    }
    // Asked for after the loop, since handleCollection reads levels_ and may run within this send.
    waitsForCollection_ = true;
    sendKernel(KernelNotifications::REQUEST_MONSTER_COLLECTION, true);
}

void ChestOpeningScreenMediator::handleCollection(const kernel::MonsterList& monsters) {
    if (!std::exchange(waitsForCollection_, false)) return;
    kernel::MonsterMap map;
    for (const auto& monster : monsters) {
        map.set(monster->sku(), monster);
        const auto level = levels_.find(monster->sku());
        // Every monster of the list goes into the map, but its level changes only if it is free
        // and has a product. With an unlock level of 7 a free monster is set to 7, while one the
        // player owns keeps its level.
        if (monster->ownership != kernel::OwnershipE::FREE || level == levels_.end()) continue;
        // A product that asks for no level unlocks at once: its monster is shown at level 1.
        monster->setLevel(level->second == kernel::RestrictionByLevel::NO_LEVEL ? 1 : level->second);
        // Sent after setLevel, so the monster handed over for the calculation already carries its
        // unlock level.
        sendKernel(KernelNotifications::CALCULATE_CURRENT_TRAINING_PROGRESS, monster.get());
    }
    // Handed over once, after the loop, so the view does not see a map with some levels still
    // unset.
    view().setMonsters(map);
}

void ChestOpeningScreenMediator::handleNeedMoreCash() {
    // The loader goes but the screen stays. If it is then hidden and shown again without rewards,
    // handleScreenShown asks for the loader and sends the check once more.
    sendKernel(KernelNotifications::RELEASE_LOADER, ShowChestOpeningScreenCommand::LOADER_HOLDER);
}

void ChestOpeningScreenMediator::handleAbort(kernel::ChamberSlotVO* slot) {
    // Compared by id, so a different object for the same slot also counts. An abort for another
    // slot, or one that arrives while no slot was asked for, leaves the screen open.
    if (lastSlot_ && slot && slot->id() == lastSlot_->id()) end();
}

void ChestOpeningScreenMediator::handleShorten(const std::string& shorten) {
    view().setShorten(shorten == "1");
}

void ChestOpeningScreenMediator::reward(kernel::RewardVO* reward) {
    if (!reward) return;
    // The trigger joins both parts with a bar: type "a" and subtype "b" give "a|b".
    sendKernel(KernelNotifications::TUTORIAL_CHEST_OPENING_SHOW_REWARD,
               kernel::TriggerValue(reward->type() + "|" + reward->subType()));
}

void ChestOpeningScreenMediator::handleScreenHidden(const std::string& id) {
    if (id == ChestOpeningScreen::SCREEN_ID) hidden_ = true;
}

void ChestOpeningScreenMediator::handleScreenShown(const std::string& id) {
    // The id is tested first, so another screen being shown does not use up hidden_. The first
    // showing finds the flag down and stops, which keeps the opening already asked for by the
    // screen from being sent twice.
    if (id != ChestOpeningScreen::SCREEN_ID || !std::exchange(hidden_, false)) return;
    // Once the rewards are here the chest is gone, and nothing would release the loader again.
    if (rewarded_ || ended_) return;
    // Coming back without rewards repeats the request under the matching loader. A remembered slot
    // takes precedence over a bonus, and with neither there is nothing to ask.
    if (lastSlot_) {
        sendKernel(KernelNotifications::REQUEST_LOADER, ShowChestOpeningScreenCommand::LOADER_HOLDER);
        return sendKernel(KernelNotifications::OPEN_CHEST_CHECK, lastSlot_.get());
    }
    if (lastBonus_) {
        sendKernel(KernelNotifications::REQUEST_LOADER, ShowBonusChestOpeningScreenCommand::LOADER_HOLDER);
        sendKernel(KernelNotifications::CLAIM_DAILY_BONUS, lastBonus_.get());
    }
}

void ChestOpeningScreenMediator::handleScreenInactive(const std::string& id) {
    // The atlases are given up once per active period: a second notification finds active_ false
    // and returns. The screen's own id is tested first, so others cannot lower the flag.
    if (id != ChestOpeningScreen::SCREEN_ID || !std::exchange(active_, false)) return;
    assets::Asset::atlasDisinterest(view().listAtlasInterest());
}

void ChestOpeningScreenMediator::handleScreenReactive(const std::string& id) {
    if (id != ChestOpeningScreen::SCREEN_ID) return;
    // This answer tells the rest of the interface that the screen can be shown again, so it must
    // wait until the atlases are there.
    const Callback<> answer =
        bind(this, [this] { send(GUINotifications::SCREEN_REACTIVATED, std::string(ChestOpeningScreen::SCREEN_ID)); });
    // Still holding its atlases, as when it was covered before its own push had settled, it answers at once.
    if (std::exchange(active_, true)) return answer();
    // The callback goes along with the interest, so SCREEN_REACTIVATED is sent when the atlases
    // given up in handleScreenInactive are available again.
    assets::Asset::atlasInterest(answer, view().listAtlasInterest());
}

void ChestOpeningScreenMediator::end() {
    // The last card, a rejection, an abort and an already claimed bonus all lead here, and some
    // may follow one another. The first call does the work; the others return.
    if (std::exchange(ended_, true)) return;
    auto& screen = view();
    screen.onOpenSlot.remove(bind(this, &ChestOpeningScreenMediator::openSlot));
    screen.onOpenBonus.remove(bind(this, &ChestOpeningScreenMediator::openBonus));
    screen.onDone.remove(bind(this, &ChestOpeningScreenMediator::end));
    screen.onReward.remove(bind(this, &ChestOpeningScreenMediator::reward));
    // Nothing is left to show: the back key is the screen's beneath while this one fades out.
    kernel::DeviceBack::removeScreen(screen);
    // onPopped stays connected on purpose: the mediator has to outlive this request until the
    // screen has really left the stack, and popped then lets it go.
    send(GUINotifications::REMOVE_SCREEN, std::string(ChestOpeningScreen::SCREEN_ID));
}

void ChestOpeningScreenMediator::popped() {
    // Disconnected before unmediate, which takes the mediator off the view and so must come last.
    view().onPopped.remove(bind(this, &ChestOpeningScreenMediator::popped));
    unmediate(view());
}

void mapChestCommands(const mvc::Actor& module) {
    module.map<ShowChestOpeningScreenCommand>(GUINotifications::SHOW_CHEST_OPENING_SCREEN);
    module.map<ShowBonusChestOpeningScreenCommand>(GUINotifications::SHOW_BONUS_CHEST_OPENING_SCREEN);
    module.map<ShortenChestOpeningCommand>(GUINotifications::SHORTEN_CHEST_OPENING);
    module.map<ShowChamberScreenCommand>(GUINotifications::SHOW_CHAMBER_SCREEN);
    module.map<ShowChestPopupCommand>(GUINotifications::SHOW_CHEST_POPUP);
}

}  // namespace gui
