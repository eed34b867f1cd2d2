/*
 * Runs the collection screen inside a small module, with the test playing the kernel: it sends the
 * responses and counts the requests that come back. open() brings up the screen and delivers the
 * user, then answer() delivers the leveling data, training points, flags and monsters, from which
 * the entries in the grid are built. Offers arrive separately through RESPONSE_PRODUCTS and
 * complete entries that already exist. The tests then use the screen's signals, its frame, its
 * filters or real taps, and check the messages that result.
 */
#include "assets/Asset.h"
#include "gui/components/collection/MonsterCollectionFrame.h"
#include "gui/components/collection/MonsterCollectionScreen.h"
#include "gui/components/common/ResourceButton.h"
#include "gui/components/lists/ItemRendererList.h"
#include "gui/components/monster/CollectionEntry.h"
#include "gui/components/monster/CollectionFilter.h"
#include "gui/components/monster/MonsterItemRenderer.h"
#include "gui/components/tutorial/TutorialButton.h"
#include "gui/model/ValueProxy.h"
#include "gui/view/collection/MonsterCollectionScreenMediator.h"
#include "gui/view/core/ScreenMediator.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/playerMessages.h"
#include "kernel/vo/common/BalanceVO.h"
#include "kernel/vo/common/SettingsVO.h"
#include "kernel/vo/monster/MonsterLevelingVO.h"
#include "kernel/vo/shop/ProductItemVO.h"
#include "kernel/vo/shop/ProductVO.h"
#include "kernel/vo/shop/RequestProductsVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "platform/runtime/Xml.h"
#include "support/gui/GuiFixture.h"
#include "support/gui/builtContent.h"
#include "support/gui/monsters.h"

namespace gui {
namespace {

using kernel::ElementE;
using kernel::KernelNotifications;
using kernel::OwnershipE;

/// The screen stack and the collection's command, as the GUI module has them.
class CollectionModule final : public mvc::Module {
public:
    explicit CollectionModule(DisplayLayers& layers) : Module("MODULE_COLLECTION"), layers_(layers) {}

private:
    // Joining the kernel scope connects the module to the kernel messages that the tests send and
    // count. The proxy is mapped ahead of the mediator and the commands, so it is in place before
    // either of them can run.
    void onInit() override {
        joinScope(mvc::KERNEL_SCOPE);
        mapProxy<ValueProxy>();
        mediate<ScreenMediator>(layers_->screenLayer());
        mapCollectionCommands(*this);
    }

    // Holds the layers for as long as the module lives, since the mediator works on the screen
    // layer.
    Ref<DisplayLayers> layers_;
};

class MonsterCollectionTest : public support::GuiFixture {
protected:
    MonsterCollectionTest() {
        support::installBuiltAtlases(*this, {"monstercards", "monsterdetails"});
        // Magmaul has no file here; it appears only as the boss that the list leaves out.
        for (const char* sku : {"Cindercub", "Sproutle", "Puddlefin", "Zapkit", "Pyrowing", "Mossgolem"})
            writePackageFile(std::string("data/xml/monsters/") + sku + ".xml", "<monster/>");
        // Watching has to start before open(), because the screen sends its first requests while
        // it opens and the tests count from zero.
        messages->watch(KernelNotifications::REQUEST_LOADER, KernelNotifications::RELEASE_LOADER,
                        KernelNotifications::REQUEST_TRAINING_POINTS, KernelNotifications::REQUEST_MONSTER_COLLECTION,
                        KernelNotifications::REQUEST_NEW_FLAGS, KernelNotifications::REQUEST_PRODUCTS,
                        KernelNotifications::CALCULATE_CURRENT_TRAINING_PROGRESS, KernelNotifications::ADD_NEW_FLAG,
                        KernelNotifications::BUY_PRODUCT_CHECK, KernelNotifications::HEAL_MONSTER_INSTANTLY_CHECK,
                        KernelNotifications::UPGRADE_MONSTER_CHECK, KernelNotifications::REMOVE_ACTIVE_HINT);
        // The request for the details screen is a GUI message sent within the module, so it is
        // watched there and not among the kernel's messages.
        messages->watchInside(*collection, GUINotifications::SHOW_MONSTER_DETAILS_SCREEN);
        // Level 5 reaches all the numbered unlock levels of the offers below, which run from 1 to
        // 4.
        person->setLevel(5);
    }

    // Runs before the members and the base fixture are destroyed, so the module shuts down while
    // its layers and the message recorder still exist.
    ~MonsterCollectionTest() override { collection->dispose(); }

    // Puts a home screen on the stack first, so there is something beneath the collection to
    // return to when a test removes it. On return the user has been answered, but leveling data,
    // flags and monsters are still outstanding until answer() is called.
    MonsterCollectionScreen& open() {
        collection->send(GUINotifications::ADD_SCREEN, {"home", make<LayoutGroup>()});
        settle();
        collection->send(GUINotifications::SHOW_MONSTER_COLLECTION_SCREEN);
        settle();
        auto* screen = find<MonsterCollectionScreen>();
        // Throws because the ASSERT macros return without a value and so cannot be used in a
        // function that returns a reference.
        if (!screen) throw std::runtime_error("no collection screen");
        messages->sendKernel(KernelNotifications::RESPONSE_USER, user.get());
        return *screen;
    }

    // The leveling object goes first, because the screen asks for the other three only after
    // receiving it. The monsters go last, so that the flags and points are known when the entries
    // are built.
    void answer(const kernel::MonsterList& monsters) {
        messages->sendKernel(KernelNotifications::RESPONSE_MONSTER_LEVELING_OBJECT, levels.get());
        messages->sendKernel(KernelNotifications::RESPONSE_TRAINING_POINTS, kernel::TrainingPoints{});
        messages->sendKernel(KernelNotifications::RESPONSE_NEW_FLAGS, flags.get());
        messages->sendKernel(KernelNotifications::RESPONSE_MONSTER_COLLECTION, monsters);
        settle();
    }

    // The sorting number is the place in the catalogue. It orders monsters among the owned and
    // among the free ones, not across the two groups.
    Ref<kernel::MonsterVO> monster(const std::string& sku, OwnershipE owner, int sorting,
                                   ElementE element = ElementE::FIRE) const {
        auto made = support::sampleMonster(sku, owner, element);
        made->sorting = sorting;
        return made;
    }

    // Makes one item for each sku, all with the same unlock level. One sku gives a single offer,
    // several give a bundle, and the list treats the two differently.
    Ref<kernel::ProductVO> product(const std::string& sku, const std::vector<std::string>& monsters, int unlockLevel,
                                   kernel::CurrencyE currency = kernel::CurrencyE::FREE) const {
        auto made = make<kernel::ProductVO>(sku);
        made->setTag("monster");
        made->setPrice(make<kernel::BalanceVO>(currency, 250));
        for (const auto& id : monsters) {
            auto item = make<kernel::ProductItemVO>("monster", id, 1, user.get());
            item->levelRestriction().setUnlockLevel(unlockLevel);
            made->addItem(*item);
        }
        return made;
    }

    // The cast is to a reference, so an element of another type throws and fails the test instead
    // of being skipped.
    static std::vector<std::string> skus(const std::vector<Ref<Object>>& shown) {
        std::vector<std::string> result;
        for (const auto& item : shown) result.push_back(dynamic_cast<CollectionEntry&>(*item).monster->sku());
        return result;
    }

    Ref<kernel::PersonVO> person = make<kernel::PersonVO>("7", "Kira", runtime::Xml{}, true);
    // Built from person, and collection below from the fixture's layers, so the order of these
    // members matters.
    Ref<kernel::UserVO> user = make<kernel::UserVO>(*person);
    Ref<kernel::MonsterLevelingVO> levels = make<kernel::MonsterLevelingVO>(runtime::Xml{});
    Ref<kernel::NewFlagsVO> flags = make<kernel::NewFlagsVO>();
    Ref<CollectionModule> collection = make<CollectionModule>(*layers);
};

TEST_F(MonsterCollectionTest, AsksInTurnAndListsOwnMonstersBeforeFreeOnesInCatalogueOrder) {
    auto& screen = open();
    EXPECT_EQ(messages->count(KernelNotifications::REQUEST_LOADER), 2);  // The user and the collection.
    EXPECT_EQ(messages->count(KernelNotifications::REQUEST_MONSTER_COLLECTION), 0);
    // Sent by hand to check that it sets off the three requests below. answer() sends it again
    // later, after those counts have been read.
    messages->sendKernel(KernelNotifications::RESPONSE_MONSTER_LEVELING_OBJECT, levels.get());
    EXPECT_EQ(messages->last(KernelNotifications::REQUEST_MONSTER_COLLECTION), true);
    EXPECT_EQ(messages->count(KernelNotifications::REQUEST_TRAINING_POINTS), 1);
    EXPECT_EQ(messages->count(KernelNotifications::REQUEST_NEW_FLAGS), 1);

    // Sorting 0 would put the boss ahead of the other free monsters if it were not dropped for its
    // type.
    auto boss = monster("Magmaul", OwnershipE::FREE, 0);
    boss->setType(kernel::MonsterTypeE::BOSS);
    // Sent out of order. The own ones sort to Zapkit 2 and Cindercub 5, then the free ones to
    // Puddlefin 1 and Sproutle 3, so a free monster with a lower number still follows an own one.
    answer({monster("Sproutle", OwnershipE::FREE, 3), monster("Cindercub", OwnershipE::USER, 5), boss,
            monster("Puddlefin", OwnershipE::FREE, 1), monster("Zapkit", OwnershipE::USER, 2)});
    EXPECT_EQ(skus(screen.grid().dataProvider()),
              (std::vector<std::string>{"Zapkit", "Cindercub", "Puddlefin", "Sproutle"}));
    EXPECT_EQ(messages->last(KernelNotifications::RELEASE_LOADER), MonsterCollectionScreenMediator::LOADER_HOLDER);
    // The offers are asked for once, by tag, and not once per monster.
    ASSERT_EQ(messages->count(KernelNotifications::REQUEST_PRODUCTS), 1);
    EXPECT_EQ(messages->last(KernelNotifications::REQUEST_PRODUCTS).tags, std::vector<std::string>{"monster"});

    // A free monster that nothing sells is shown at level 1 without training.
    const auto& free = dynamic_cast<CollectionEntry&>(*screen.grid().dataProvider()[2]);
    EXPECT_EQ(free.monster->level(), 1);
    EXPECT_DOUBLE_EQ(free.monster->trainingProgress(), 0);
    screenshot("monster-collection");
}

TEST_F(MonsterCollectionTest, AnEmptyCollectionStillLetsTheLoadingScreenGo) {
    auto& screen = open();
    // With no entry to build, the loader must still be released under the mediator's own holder
    // name, or the player would be stuck behind it.
    answer({});
    EXPECT_TRUE(screen.grid().dataProvider().empty());
    EXPECT_EQ(messages->last(KernelNotifications::RELEASE_LOADER), MonsterCollectionScreenMediator::LOADER_HOLDER);
}

TEST_F(MonsterCollectionTest, ProductsTakeTheSingleOfferAndLeaveOutWhatCannotBeSold) {
    auto& screen = open();
    const auto puddlefin = monster("Puddlefin", OwnershipE::FREE, 1);
    const auto sproutle = monster("Sproutle", OwnershipE::FREE, 2);
    const auto pyrowing = monster("Pyrowing", OwnershipE::FREE, 3);
    // All three are free, so the entries follow the sorting numbers: 0 is Puddlefin, 1 is Sproutle
    // and 2 is Pyrowing.
    answer({puddlefin, sproutle, pyrowing});

    kernel::ProductMap products;
    // Contains all three monsters, yet becomes the offer of none: Puddlefin takes its single offer
    // and Pyrowing ends up without a product.
    products.set("bundle", product("bundle", {"Puddlefin", "Sproutle", "Pyrowing"}, 3));
    products.set("single", product("single", {"Puddlefin"}, 3));
    // With no restriction file, the level is "none": the monster still shows level 1.
    products.set("sprout", product("sprout", {"Sproutle"}, kernel::RestrictionByLevel::NO_LEVEL));
    auto priceless = product("priceless", {"Pyrowing"}, 2);
    priceless->setPrice(nullptr);
    products.set("priceless", priceless);
    // A null product in the map has to be passed over without being read.
    products.set("withdrawn", nullptr);
    messages->sendKernel(KernelNotifications::RESPONSE_PRODUCTS, products);

    const auto& entries = screen.monsters();
    EXPECT_EQ(entries[0]->product->sku(), "single");
    // A free monster takes the unlock level of its offer, here 3, as the level it is shown at.
    EXPECT_EQ(puddlefin->level(), 3);
    EXPECT_TRUE(entries[0]->showNew);
    EXPECT_EQ(sproutle->level(), 1);
    EXPECT_EQ(entries[2]->product, nullptr);  // Its only offer has no price.
    EXPECT_EQ(pyrowing->level(), 1);
    // Matches the two monsters that got an offer, Puddlefin and Sproutle.
    EXPECT_EQ(messages->count(KernelNotifications::CALCULATE_CURRENT_TRAINING_PROGRESS), 2);

    // Another screen's answer changes nothing.
    kernel::ProductMap later;
    // This offer is single, priced and within the player's level, so it would suit Pyrowing; it is
    // ignored because this screen's own request has already been answered.
    later.set("other", product("other", {"Pyrowing"}, 1));
    messages->sendKernel(KernelNotifications::RESPONSE_PRODUCTS, later);
    EXPECT_EQ(entries[2]->product, nullptr);
}

TEST_F(MonsterCollectionTest, ANewMonsterIsNewForOneVisitAndTheFrameOffersWhatApplies) {
    auto& screen = open();
    const auto puddlefin = monster("Puddlefin", OwnershipE::FREE, 1, ElementE::WATER);
    const auto sproutle = monster("Sproutle", OwnershipE::FREE, 2, ElementE::EARTH);
    const auto own = monster("Cindercub", OwnershipE::USER, 0);
    own->setTrainingProgress(1);
    own->setEquipmentHint(true);
    // The own monster moves to the front, so entry 0 is Cindercub, 1 is Puddlefin and 2 is
    // Sproutle.
    answer({puddlefin, sproutle, own});
    kernel::ProductMap products;
    products.set("a", product("a", {"Puddlefin"}, 2, kernel::CurrencyE::PREMIUM));
    products.set("b", product("b", {"Sproutle"}, 4));
    messages->sendKernel(KernelNotifications::RESPONSE_PRODUCTS, products);
    settle();

    auto& frame = screen.frame();
    const auto& entries = screen.monsters();
    frame.setVo(entries[1]);
    EXPECT_EQ(frame.shownActions(), std::vector<std::string>{"buy"});
    // The signals are fired directly, without taps, so this checks the answer to them and not the
    // layout. Opening the frame is what marks a monster as seen: it sends the flag and clears
    // showNew on the entry.
    screen.onFrame.execute(entries[1]);
    EXPECT_EQ(messages->payloads(KernelNotifications::ADD_NEW_FLAG), std::vector<std::string>{"Puddlefin"});
    EXPECT_FALSE(entries[1]->showNew);
    screen.onBuy.execute(entries[1]);
    EXPECT_EQ(messages->count(KernelNotifications::BUY_PRODUCT_CHECK), 1);

    frame.setVo(entries[0]);
    EXPECT_EQ(frame.shownActions(), (std::vector<std::string>{"heal", "upgrade"}));
    EXPECT_TRUE(frame.healButton()->isEnabled());
    screen.onHeal.execute(entries[0]);
    EXPECT_EQ(messages->count(KernelNotifications::HEAL_MONSTER_INSTANTLY_CHECK), 1);

    // Visiting the details screen clears the hints on leaving; the new monster left unopened is marked as seen.
    collection->send(GUINotifications::SCREEN_SHOWN, "monsterDetails");
    collection->send(GUINotifications::REMOVE_SCREEN, MonsterCollectionScreen::SCREEN_ID);
    collection->send(GUINotifications::SCREEN_REACTIVATED, "home");  // What the home screen answers.
    settle();
    // Puddlefin was flagged when its frame opened and must not be flagged again on leaving; only
    // Sproutle is added.
    EXPECT_EQ(messages->payloads(KernelNotifications::ADD_NEW_FLAG),
              (std::vector<std::string>{"Puddlefin", "Sproutle"}));
    EXPECT_EQ(messages->payloads(KernelNotifications::REMOVE_ACTIVE_HINT), std::vector<std::string>{"Cindercub"});
    EXPECT_FALSE(own->equipmentHint());
}

TEST_F(MonsterCollectionTest, EachButtonOfTheFrameAsksForItsOwnActionOnce) {
    auto& screen = open();
    const auto own = monster("Cindercub", OwnershipE::USER, 0);
    // Full training brings the upgrade button into the frame; without it the second round would
    // have nothing to tap.
    own->setTrainingProgress(1);
    answer({own});
    collection->send(GUINotifications::HIDE_LOADER);  // The stack takes touches again once the loader is gone.
    // Heal is disabled at full health, so the first tap would send nothing if the sample monster
    // were not hurt.
    ASSERT_TRUE(own->HP() < own->MAXHP());
    auto& frame = screen.frame();
    using Button = std::function<display::DisplayObject*()>;
    // find is a function because the frame's buttons are to be looked up after the frame has
    // opened, not when the table is built. The three numbers are running totals: the upgrade row
    // expects 1, 1, 0 because the heal from the row before still counts.
    struct Press {
        std::string button;
        Button find;
        int heals, upgrades, details;
    };
    // Counted from the start: each tap adds one message of its own kind and nothing else.
    for (const auto& [button, find, heals, upgrades, details] :
         std::vector<Press>{{"heal", [&]() -> display::DisplayObject* { return frame.healButton(); }, 1, 0, 0},
                            {"upgrade", [&]() -> display::DisplayObject* { return frame.upgradeButton(); }, 1, 1, 0},
                            {"details", [&]() -> display::DisplayObject* { return frame.details(); }, 1, 1, 1}}) {
        // Opens the frame from the card in every round, so no round relies on the state the
        // previous button left it in.
        tapOn(*screen.grid().renderers().at(0));
        settle();
        ASSERT_TRUE(frame.visible()) << button;
        tapOn(*find());
        settle();
        EXPECT_EQ(messages->count(KernelNotifications::HEAL_MONSTER_INSTANTLY_CHECK), heals) << button;
        EXPECT_EQ(messages->count(KernelNotifications::UPGRADE_MONSTER_CHECK), upgrades) << button;
        EXPECT_EQ(messages->count(GUINotifications::SHOW_MONSTER_DETAILS_SCREEN), details) << button;
    }
}

TEST_F(MonsterCollectionTest, TheFilterShowsOneElementInTheOrderOfTheList) {
    auto& screen = open();
    answer({monster("Cindercub", OwnershipE::USER, 1, ElementE::FIRE),
            monster("Puddlefin", OwnershipE::USER, 2, ElementE::WATER),
            monster("Pyrowing", OwnershipE::USER, 3, ElementE::FIRE)});
    auto& filters = screen.filters();
    const auto& toggles = filters.entries();
    // The toggles are taken by position, and the check below makes sure that the fire one is where
    // it is expected.
    auto& fire = *toggles[4];
    auto& earth = *toggles[3];
    ASSERT_EQ(fire.filter, ElementE::FIRE);
    EXPECT_TRUE(filters.select(fire));
    // Selecting only changes the filter; handing the screen its own list again applies it.
    // monsters() keeps the full list, which is why the last step can bring back all three.
    screen.setMonsters(screen.monsters());
    EXPECT_EQ(skus(screen.grid().dataProvider()), (std::vector<std::string>{"Cindercub", "Pyrowing"}));
    // Choosing the toggle that is already selected reports no change.
    EXPECT_FALSE(filters.select(fire));
    filters.select(earth);
    screen.setMonsters(screen.monsters());
    EXPECT_TRUE(screen.grid().dataProvider().empty());
    int selected = 0;
    for (const auto& toggle : toggles) selected += toggle->selected ? 1 : 0;
    // Selecting earth must have switched fire off, so exactly one toggle stays selected.
    EXPECT_EQ(selected, 1);
    // The first toggle lifts the filter, so fire and water monsters are shown together again.
    filters.select(*toggles[0]);
    screen.setMonsters(screen.monsters());
    EXPECT_EQ(screen.grid().dataProvider().size(), 3U);
}

}  // namespace
}  // namespace gui
