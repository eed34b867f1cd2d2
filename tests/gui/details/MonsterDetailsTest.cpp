/*
 * Exercises the monster details screen, the monster popup and the equipment widgets they are made
 * of, from the messages they send to the place of their parts on the stage. A small module joins
 * the kernel's messages to the screen stack and the details commands. The fixture's open helper
 * brings up the screen and answers its requests for the user, the levels and the training points.
 * Some tests use that screen and others put a single widget on the stage. A parameterised fixture
 * repeats the layout tests at three stage widths. Tests that change the language set the shared
 * resource manager back to English at their end.
 */
#include <set>

#include "gui/components/common/ClockComponent.h"
#include "gui/components/common/ResourceButton.h"
#include "gui/components/core/LayerList.h"
#include "gui/components/decorators/PrimaryDecorator.h"
#include "gui/components/details/MonsterDetailsScreen.h"
#include "gui/components/details/MonsterPopup.h"
#include "gui/components/details/MonsterSkillPopup.h"
#include "gui/components/details/detailsWidgets.h"
#include "gui/components/equipment/MonsterEquipmentComponent.h"
#include "gui/components/equipment/MonsterEquipmentDetailsComponent.h"
#include "gui/components/equipment/MonsterEquipmentListComponent.h"
#include "gui/components/equipment/MonsterEquipmentUnlockAnimation.h"
#include "gui/components/generic/combat/CombatActivityCallout.h"
#include "gui/components/monster/MonsterHealthPointsBar.h"
#include "gui/components/tutorial/TutorialButton.h"
#include "gui/model/ValueProxy.h"
#include "gui/view/core/ScreenMediator.h"
#include "gui/view/details/MonsterDetailsScreenMediator.h"
#include "kernel/messages/KernelNotifications.h"
#include "kernel/messages/playerMessages.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/vo/common/BalanceVO.h"
#include "kernel/vo/equipment/MonsterItemVO.h"
#include "kernel/vo/equipment/MonsterSkillVO.h"
#include "kernel/vo/equipment/MonsterTalentVO.h"
#include "kernel/vo/monster/MonsterLevelingVO.h"
#include "kernel/vo/monster/MonsterRequests.h"
#include "kernel/vo/shop/ProductItemVO.h"
#include "kernel/vo/shop/ProductVO.h"
#include "kernel/vo/shop/RequestProductsVO.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Xml.h"
#include "support/gui/GuiFixture.h"
#include "support/gui/LayoutCheck.h"
#include "support/gui/builtContent.h"
#include "support/gui/monsters.h"

namespace gui {
namespace {

using kernel::ComplexityE;
using kernel::KernelNotifications;
using kernel::OwnershipE;

/// The screen stack and the details commands, as the GUI module has them.
class DetailsModule final : public mvc::Module {
public:
    explicit DetailsModule(DisplayLayers& layers) : Module("MODULE_DETAILS"), layers_(layers) {}

private:
    void onInit() override {
        // The kernel scope is joined first, so that kernel messages such as
        // INITIALIZE_MONSTER_PREVIEW, sent by the fixture, find the commands mapped below.
        joinScope(mvc::KERNEL_SCOPE);
        mapProxy<ValueProxy>();
        mediate<ScreenMediator>(layers_->screenLayer());
        mapDetailsCommands(*this);
    }

    Ref<DisplayLayers> layers_;
};

class MonsterDetailsTest : public support::GuiFixture {
protected:
    // The width is passed on to the stage, so a derived fixture can run the same helpers on
    // another window shape.
    explicit MonsterDetailsTest(double stageWidth = 446) : GuiFixture(stageWidth) {
        support::installBuiltAtlases(*this, {"monstercards", "monsterdetails"});
        // Recording starts in the constructor, before a screen can be opened, so the counts in the
        // tests include what is sent while opening.
        messages->watch(KernelNotifications::REQUEST_USER_MONSTERS, KernelNotifications::REQUEST_FREE_MONSTERS,
                        KernelNotifications::TUTORIAL_MONSTER_DETAILS_SCREEN,
                        KernelNotifications::EQUIP_MONSTER_EQUIPMENT, KernelNotifications::UNEQUIP_MONSTER_EQUIPMENT,
                        KernelNotifications::CHANGE_MONSTER_EQUIPMENT, KernelNotifications::ADD_NEW_FLAG,
                        KernelNotifications::REQUEST_PRODUCTS, KernelNotifications::BUY_PRODUCT_CHECK,
                        KernelNotifications::REMOVE_ACTIVE_HINT);
        // These notifications are exchanged inside the details module, so they are watched on the
        // module itself and not on the kernel.
        messages->watchInside(*details, GUINotifications::MONSTER_DETAILS_COMPLETE, GUINotifications::SHOW_SKILL_POPUP,
                              GUINotifications::SHOW_BUY_PRODUCT_POPUP);
    }

    // The body of a destructor runs before the members are destroyed, so the module is taken down
    // while the user, the levels and the layers that its screens use still exist.
    ~MonsterDetailsTest() override { details->dispose(); }

    // Opens the details over an empty home screen, as the stack needs a screen to return to, and
    // gives back the screen that is found. The product is optional, and without it the screen
    // starts with none.
    MonsterDetailsScreen& open(kernel::MonsterVO& monster, kernel::ProductVO* product = nullptr) {
        details->send(GUINotifications::ADD_SCREEN, {"home", make<LayoutGroup>()});
        settle();
        messages->sendKernel(KernelNotifications::INITIALIZE_MONSTER_PREVIEW, {&monster, product});
        settle();
        auto* screen = find<MonsterDetailsScreen>();
        if (!screen) throw std::runtime_error("no details screen");
        // Sent once the screen has been built and can listen. The levels are read from the member
        // here, so a test that needs prices replaces them before it calls open.
        messages->sendKernel(KernelNotifications::RESPONSE_USER, user.get());
        messages->sendKernel(KernelNotifications::RESPONSE_MONSTER_LEVELING_OBJECT, levels.get());
        messages->sendKernel(KernelNotifications::RESPONSE_TRAINING_POINTS, kernel::TrainingPoints{});
        settle();
        return *screen;
    }

    // Adds a skill to the monster under its sku and returns it for further changes. Filling the
    // map is not enough to announce the skill: the tests follow this call with setComplexity,
    // invalidate or validateNowIfNeeded on the monster.
    static Ref<kernel::MonsterSkillVO> skill(kernel::MonsterVO& monster, const std::string& sku, int minLevel,
                                             bool equipped) {
        auto made = make<kernel::MonsterSkillVO>(sku, &monster);
        made->setMinLevel(minLevel);
        made->configured = true;
        made->setEquipped(equipped);
        monster.skills().set(sku, made);
        return made;
    }

    /// A monster whose equipment has come: Tackle and Ember worn, Scorch free to take, Geyser locked.
    Ref<kernel::MonsterVO> detailedMonster() {
        auto monster = support::sampleMonster();
        skill(*monster, "Tackle", 1, true);
        skill(*monster, "Ember", 1, true);
        // Scorch at level 3 has to be free and Geyser at level 10 locked, so the tests depend on
        // the sample monster having a level from 3 to 9.
        skill(*monster, "Scorch", 3, false)->setNewUnseen(true);
        skill(*monster, "Geyser", 10, false);
        // High complexity marks the equipment as known, which is why opening this monster sends no
        // request. Validating at once clears the pending change before a screen starts to watch.
        monster->setComplexity(ComplexityE::HIGH);
        monster->validateNowIfNeeded();
        return monster;
    }

    // An unpriced product has no price object at all, which is the case that the choice of a
    // product must pass over. The item inside it names the monster that is sold.
    Ref<kernel::ProductVO> product(const std::string& sku, const std::string& monster, bool priced) const {
        auto made = make<kernel::ProductVO>(sku);
        made->setTag("monster");
        if (priced) made->setPrice(make<kernel::BalanceVO>(kernel::CurrencyE::FREE, 250));
        made->addItem(*make<kernel::ProductItemVO>("monster", monster, 1, user.get()));
        return made;
    }

    // The order of these members matters, because the user is built from the person above it.
    Ref<kernel::PersonVO> person = make<kernel::PersonVO>("7", "Kira", runtime::Xml{}, true);
    Ref<kernel::UserVO> user = make<kernel::UserVO>(*person);
    Ref<kernel::MonsterLevelingVO> levels = make<kernel::MonsterLevelingVO>(runtime::Xml{});
    Ref<DetailsModule> details = make<DetailsModule>(*layers);
};

TEST_F(MonsterDetailsTest, AMonsterWithoutItsEquipmentIsAskedForAndCompletesOnceTheListsAreBuilt) {
    auto monster = support::sampleMonster();
    auto& screen = open(*monster);
    ASSERT_EQ(messages->count(KernelNotifications::REQUEST_USER_MONSTERS), 1);
    const auto request = messages->last(KernelNotifications::REQUEST_USER_MONSTERS);
    // The request names the one monster by its own id, Cindercub-1, while the tutorial and the
    // hint messages below use the name of its kind, Cindercub.
    EXPECT_EQ(std::get<std::vector<std::string>>(request.source), std::vector<std::string>{"Cindercub-1"});
    EXPECT_EQ(request.complexity, ComplexityE::HIGH);
    EXPECT_EQ(messages->last(KernelNotifications::TUTORIAL_MONSTER_DETAILS_SCREEN).text, "Cindercub");
    EXPECT_EQ(messages->last(KernelNotifications::REMOVE_ACTIVE_HINT), "Cindercub");
    EXPECT_EQ(messages->count(GUINotifications::MONSTER_DETAILS_COMPLETE), 0);
    EXPECT_EQ(screen.skills().list().data().size(), 8u);  // Empty frames until the equipment is known.

    // The equipment is filled in first and the complexity raised last, since raising it tells the
    // screen that the lists can be built.
    skill(*monster, "Tackle", 1, true);
    monster->talents().set("KeenEye", make<kernel::MonsterTalentVO>("KeenEye", monster.get()));
    monster->setComplexity(ComplexityE::HIGH);
    settle();
    EXPECT_EQ(screen.skills().equipments().size(), 1u);
    EXPECT_EQ(screen.talents().equipments().size(), 1u);
    // The monster has a skill and a talent but no item, and a list without entries is hidden once
    // the equipment is known.
    EXPECT_FALSE(screen.items().visible());
    EXPECT_EQ(messages->count(GUINotifications::MONSTER_DETAILS_COMPLETE), 1);
    // A later change of the monster rebuilds the screen but must not report completion again, so
    // the count stays at 1.
    monster->invalidate();
    settle();
    EXPECT_EQ(messages->count(GUINotifications::MONSTER_DETAILS_COMPLETE), 1);
}

TEST_F(MonsterDetailsTest, AMonsterWithItsEquipmentCompletesAtOnceWithoutARequest) {
    // Its complexity is high already, so completion is reported while open settles and there is
    // nothing to ask for.
    auto monster = detailedMonster();
    open(*monster);
    EXPECT_EQ(messages->count(KernelNotifications::REQUEST_USER_MONSTERS), 0);
    EXPECT_EQ(messages->count(GUINotifications::MONSTER_DETAILS_COMPLETE), 1);
}

TEST_F(MonsterDetailsTest, AFreeMonsterTakesTheFirstPricedProductThatSellsIt) {
    auto monster = support::sampleMonster("Sproutle", OwnershipE::FREE);
    auto& screen = open(*monster);
    EXPECT_EQ(messages->count(KernelNotifications::REQUEST_FREE_MONSTERS), 1);
    ASSERT_EQ(messages->count(KernelNotifications::REQUEST_PRODUCTS), 0);  // The loader sends it once it is up.

    kernel::ProductMap products;
    // The entries cover what must be passed over: a key without a product, a product without a
    // price and one that sells another monster. Only the last entry is both priced and for
    // Sproutle.
    products.set("sold_out", nullptr);
    products.set("no_price", product("no_price", "Sproutle", false));
    products.set("other", product("other", "Cindercub", true));
    products.set("sproutle", product("sproutle", "Sproutle", true));
    messages->sendKernel(KernelNotifications::RESPONSE_PRODUCTS, products);
    // The monsters owned do not include Sproutle, and the buy button below is enabled.
    messages->sendKernel(KernelNotifications::RESPONSE_USER_MONSTER_SKUS, std::vector<std::string>{"Cindercub"});
    settle();
    ASSERT_TRUE(screen.product());
    EXPECT_EQ(screen.product()->sku(), "sproutle");
    EXPECT_TRUE(screen.buyButton().visible());
    EXPECT_FALSE(screen.healButton().visible());

    EXPECT_TRUE(screen.buyButton().isEnabled());
    // The trigger stands in for a tap and leads to the buy popup of the module, not straight to a
    // purchase.
    screen.buyButton().button().trigger();
    EXPECT_EQ(messages->count(GUINotifications::SHOW_BUY_PRODUCT_POPUP), 1);
}

TEST_F(MonsterDetailsTest, EquipmentActionsSendOneMessageEachAndLeavingFlushesAndMarksWhatWasSeen) {
    auto monster = detailedMonster();
    auto& screen = open(*monster);
    auto& panel = screen.details();

    kernel::MonsterSkillVO* scorch = monster->skills().get("Scorch");
    // Selecting an equipment counts as seeing it: its mark is cleared at once and its seen id goes
    // to the kernel.
    screen.onEquipmentSelect.execute(scorch);
    EXPECT_FALSE(scorch->newUnseen());
    EXPECT_EQ(messages->last(KernelNotifications::ADD_NEW_FLAG), scorch->seenId());

    panel.setEquipment(scorch);
    EXPECT_TRUE(panel.equipButton().visible());
    EXPECT_TRUE(panel.equipButton().isEnabled());
    EXPECT_FALSE(panel.unequipButton().visible());
    // Executed on the panel directly, as its button would do. A skill without a mastery is
    // equipped at once, while the popup is kept for skills with a choice.
    panel.onEquip.execute(scorch);
    EXPECT_EQ(messages->count(KernelNotifications::EQUIP_MONSTER_EQUIPMENT), 1);
    EXPECT_EQ(messages->count(GUINotifications::SHOW_SKILL_POPUP), 0);  // It has no mastery to choose.

    kernel::MonsterSkillVO* geyser = monster->skills().get("Geyser");
    // A locked skill keeps its equip button in view but disabled, and the panel explains the lock
    // with the skill, the monster and the level needed, here 10.
    panel.setEquipment(geyser);
    EXPECT_TRUE(panel.equipButton().visible());
    EXPECT_FALSE(panel.equipButton().isEnabled());
    EXPECT_FALSE(panel.avatarInteractive());
    EXPECT_EQ(panel.activityText(),
              kernel::localized("callouts", "combatActivity_skill_locked", {geyser->title(), monster->title(), 10}));

    kernel::MonsterSkillVO* tackle = monster->skills().get("Tackle");
    screen.onUnequip.execute(tackle);
    screen.onUnequip.execute(geyser);  // Not worn: nothing to send.
    // Two calls were made, but only Tackle was worn, so one message is expected.
    EXPECT_EQ(messages->count(KernelNotifications::UNEQUIP_MONSTER_EQUIPMENT), 1);

    // A card shown after a skill's names its buttons for its own kind, which is what tutorials point at.
    EXPECT_EQ(panel.equipButton().highlightId(), "MONSTER_EQUIPMENT_FRAME_EQUIP_BUTTON_skill");
    monster->talents().set("KeenEye", make<kernel::MonsterTalentVO>("KeenEye", monster.get()));
    panel.setEquipment(monster->talents().get("KeenEye"));
    EXPECT_EQ(panel.equipButton().highlightId(), "MONSTER_EQUIPMENT_FRAME_EQUIP_BUTTON_talent");
    EXPECT_EQ(panel.unequipButton().highlightId(), "MONSTER_EQUIPMENT_FRAME_UNEQUIP_BUTTON_talent");
    // The talent is marked as new after it was put on the panel and is never selected, so its flag
    // can come only from leaving the screen.
    monster->talents().get("KeenEye")->setNewUnseen(true);
    details->send(GUINotifications::REMOVE_SCREEN, MonsterDetailsScreen::SCREEN_ID);
    details->send(GUINotifications::SCREEN_REACTIVATED, "home");  // What the home screen answers.
    settle();
    // The equipment was changed several times, yet leaving sends the change once for the whole
    // monster.
    EXPECT_EQ(messages->count(KernelNotifications::CHANGE_MONSTER_EQUIPMENT), 1);
    EXPECT_EQ(messages->last(KernelNotifications::ADD_NEW_FLAG), "Cindercub~KeenEye");
}

TEST_F(MonsterDetailsTest, AnEquipmentWithoutAnUnlockLevelSortsFirstAndIsNeverLocked) {
    auto monster = detailedMonster();
    auto unset = skill(*monster, "Spark", kernel::MonsterEquipmentVO::NO_MIN_LEVEL, false);
    // The monster was validated when it was made, so the skill added since then needs a new
    // invalidation to be taken into the lists.
    monster->invalidate();
    auto& screen = open(*monster);
    const auto& shown = screen.skills().equipments();
    ASSERT_FALSE(shown.empty());
    // The unset level sorts before level 1, so Spark comes ahead of the skills that are worn.
    EXPECT_EQ(shown.front().get(), unset.get());
    EXPECT_FALSE(unset->isLocked());
    MonsterEquipmentComponent icon(unset.get());
    stage->addChild(icon);
    icon.validate();
    EXPECT_FALSE(icon.lockShown());
    EXPECT_TRUE(icon.cornersColoured());
    // The icon lives on the stack, so it has to leave the stage before the end of the scope
    // destroys it.
    icon.removeFromParent();
}

TEST_F(MonsterDetailsTest, TheTalentHeadingNamesTheTalentWornAsSoonAsItIsPutOn) {
    auto monster = detailedMonster();
    auto keenEye = make<kernel::MonsterTalentVO>("KeenEye", monster.get());
    monster->talents().set("KeenEye", keenEye);
    monster->invalidate();
    auto& screen = open(*monster);
    ASSERT_EQ(screen.talents().equipments().size(), 1u);
    // While no talent is worn, the heading shows the general text of its kind.
    EXPECT_EQ(screen.talents().subTitle(), kernel::localized("ui", "subTitleMonster_talent"));
    // Equipping marks the talent alone; its monster does not change.
    keenEye->setEquipped(true);
    settle();
    EXPECT_EQ(screen.talents().subTitle(), keenEye->title());
    // Taking the talent off must bring the general text back, which shows that the heading follows
    // the talent in both directions.
    keenEye->setEquipped(false);
    settle();
    EXPECT_EQ(screen.talents().subTitle(), kernel::localized("ui", "subTitleMonster_talent"));
}

TEST_F(MonsterDetailsTest, AnUnlockedSkillShowsItsBadgesInBothLooksAndAnItemNoElement) {
    auto monster = support::sampleMonster();
    auto skill = make<kernel::MonsterSkillVO>("FlameRush", monster.get());
    skill->setElement(kernel::ElementE::FIRE);
    skill->setMiniGame("rapidclicking");
    skill->setNewUnseen(true);
    // The item is given no element and is not marked as new, so it checks that neither badge
    // appears where it does not belong.
    auto item = make<kernel::MonsterItemVO>("StarweaveVest", monster.get());
    const struct {
        kernel::MonsterEquipmentVO* equipment;
        int lockedParts;
        bool element;
    } cases[] = {{skill.get(), 6, true}, {item.get(), 4, false}};
    // The animation holds a locked and an unlocked look. The locked one is checked by its number
    // of parts and the unlocked one by its badges, which must agree with the equipment.
    for (const auto& row : cases) {
        auto animation = make<MonsterEquipmentUnlockAnimation>(*row.equipment);
        stage->addChild(*animation);
        animation->validate();
        ASSERT_TRUE(animation->locked() && animation->unlocked());
        EXPECT_EQ(animation->locked()->numChildren(), row.lockedParts);
        auto& unlocked = dynamic_cast<MonsterEquipmentComponent&>(*animation->unlocked());
        EXPECT_EQ(!unlocked.elementTexture().empty(), row.element);
        EXPECT_EQ(unlocked.newShown(), row.equipment->newUnseen());
        animation->removeFromParent(true);
    }
}

TEST_F(MonsterDetailsTest, ThePopupListsWornSkillsByLevelThenSkuAndLeavesOutKindsThatNothingIsWornOf) {
    auto monster = detailedMonster();
    // Bite shares level 1 with Ember and Tackle, so the sku has to decide the order. Scorch and
    // Geyser are not worn and stay out of the list.
    skill(*monster, "Bite", 1, true);
    // The indicator bobs at a progress of exactly 1 and stops at 0.99 below, so the value marks
    // the edge of a complete training.
    monster->setTrainingProgress(1);
    monster->validateNowIfNeeded();
    details->send(GUINotifications::SHOW_MONSTER_POPUP, monster.get());
    settle();
    auto* popup = find<MonsterPopup>();
    ASSERT_TRUE(popup);
    screenshot("monster-popup");
    EXPECT_EQ(messages->count(KernelNotifications::REQUEST_USER_MONSTERS), 0);  // It is complete already.
    // Talents and items have no section, as the monster wears none.
    EXPECT_EQ(popup->sections(), (std::vector<std::string>{"attributes", "skill"}));
    EXPECT_EQ(popup->entriesOf("skill"), (std::vector<std::string>{"Bite", "Ember", "Tackle"}));
    EXPECT_TRUE(popup->indicatorBobs());
    monster->setTrainingProgress(0.99);
    settle();
    EXPECT_FALSE(popup->indicatorBobs());

    // The card explains the monster, its element and its rarity.
    EXPECT_EQ(popup->nameText(), monster->title());
    EXPECT_EQ(popup->infoIcon().callout(), monster->description());
    EXPECT_EQ(popup->elementIcon().callout(),
              kernel::localized("callouts", "element_" + std::to_string(monster->EL().value()), {monster->title()}));
    EXPECT_EQ(popup->rarityIcon().callout(),
              kernel::localized("callouts", "rarity_" + std::to_string(monster->rarity().value()), {monster->title()}));

    // A worn skill explains itself as in a fight, once however often it is tapped.
    const auto skillList = [popup] {
        // Collects the lists of the popup depth first and picks the first whose first entry is a
        // skill, so the search does not depend on where the section stands. It returns null if
        // there is none.
        std::vector<LayerList*> lists;
        std::function<void(display::DisplayObject&)> collect = [&](display::DisplayObject& object) {
            if (auto* list = dynamic_cast<LayerList*>(&object)) lists.push_back(list);
            if (auto* container = dynamic_cast<display::Container*>(&object))
                for (int i = 0; i < container->numChildren(); ++i) collect(container->childAt(i));
        };
        collect(*popup);
        // The check for empty data comes first, because front() on an empty list is undefined.
        const auto found = std::find_if(lists.begin(), lists.end(), [](LayerList* list) {
            return !list->data().empty() && dynamic_cast<kernel::MonsterSkillVO*>(list->data().front().get());
        });
        return found == lists.end() ? nullptr : *found;
    };
    auto* skills = skillList();
    ASSERT_TRUE(skills);
    const Rect bounds = *skills->getBoundsOf(*skills->data().front());
    // The middle of the first entry is turned into stage coordinates, since taps are given in
    // those.
    const Point center = skills->localToGlobal({bounds.x + bounds.width / 2, bounds.y + bounds.height / 2});
    support::tap(center);
    settle();
    ASSERT_TRUE(find<CombatActivityCallout>());
    screenshot("monster-popup-skill-callout");
    support::tap(center);
    settle();
    int callouts = 0;
    // Counts on the whole stage, because a callout need not be a child of the popup. The
    // comparison adds 1 for a callout and 0 for anything else.
    std::function<void(display::DisplayObject&)> count = [&](display::DisplayObject& object) {
        callouts += dynamic_cast<CombatActivityCallout*>(&object) != nullptr;
        if (auto* container = dynamic_cast<display::Container*>(&object))
            for (int i = 0; i < container->numChildren(); ++i) count(container->childAt(i));
    };
    count(*stage);
    EXPECT_LE(callouts, 1) << "the second tap opens no second callout";

    // An icon follows its own equipment, though the monster does not change: Tackle, locked now, is taken off.
    const auto tackle = monster->skills().get("Tackle");
    // Tackle stays worn while it is locked. With level 99 it sorts last, and it was last by sku
    // before, so it keeps index 2.
    tackle->setMinLevel(99);
    settle();
    // The list is looked up again after the change instead of relying on the earlier pointer.
    skills = skillList();
    ASSERT_TRUE(skills);
    ASSERT_EQ(popup->entriesOf("skill").back(), "Tackle");
    auto& icon = dynamic_cast<MonsterPopupEquipmentProvider&>(skills->providerAt(2));
    // A worn skill keeps its coloured picture even when it is locked. Once it is taken off, the
    // same icon has to change to the grey one.
    EXPECT_EQ(icon.texturesOf(1), (std::vector<std::string>{tackle->atlasName() + "/Tackle"}));
    tackle->setEquipped(false);
    settle();
    EXPECT_EQ(icon.texturesOf(1), (std::vector<std::string>{"monsterdetails/skill_grey/Tackle"}));

    auto wild = support::sampleMonster("Sproutle", OwnershipE::FREE);
    details->send(GUINotifications::SHOW_MONSTER_POPUP, wild.get());
    settle();
    ASSERT_EQ(messages->count(KernelNotifications::REQUEST_FREE_MONSTERS), 1);
    // A free monster is asked for through its own request, with the user's side left out.
    EXPECT_FALSE(messages->last(KernelNotifications::REQUEST_FREE_MONSTERS).useUserSide);
}

TEST_F(MonsterDetailsTest, ThePopupOfAMonsterKnownOnlyFromTheCatalogueFillsInWhenItsDetailComes) {
    auto wild = support::sampleMonster("Sproutle", OwnershipE::FREE);
    // Makes sure of the starting point: with a known equipment the popup would have nothing to
    // fill in later.
    ASSERT_EQ(wild->complexity(), ComplexityE::LOW);
    details->send(GUINotifications::SHOW_MONSTER_POPUP, wild.get());
    settle();
    auto* popup = find<MonsterPopup>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->sections(), std::vector<std::string>{"attributes"});
    EXPECT_EQ(popup->nameText(), wild->title());

    skill(*wild, "SeedShot", 1, true);
    // Raising the complexity is the signal that the open popup follows. The skill set just before
    // then appears in a new section, without a second popup.
    wild->setComplexity(ComplexityE::HIGH);
    settle();
    EXPECT_EQ(popup->sections(), (std::vector<std::string>{"attributes", "skill"}));
}

// The section headings come from each language's bundle and must stay inside their bar.
TEST_F(MonsterDetailsTest, EveryLanguageFitsTheSectionHeadings) {
    auto& resources = kernel::ResourceManager::getInstance();
    auto monster = detailedMonster();
    for (const std::string locale : support::LANGUAGES) {
        resources.setLocales({locale, "en_US"});
        // The built bundle is added before the chain names the language, so the headings are
        // looked up in the texts that are shipped. English stands behind it for a missing key.
        resources.addBundle(*make<kernel::ResourceBundle>(
            locale, "ui", support::builtContentFile("locale/" + locale + "/ui.properties")));
        resources.setLocaleChain({locale, "en_US"});
        for (const std::string kind : {"skill", "talent", "item", "mastery"}) {
            // All four kinds are given the skills of the monster, because only the heading depends
            // on the kind and the list needs entries to show.
            auto list = make<MonsterEquipmentListComponent>(kind, &MonsterEquipmentListUtils::getSkillMap, 2, 4);
            stage->addChild(*list);
            list->setMonster(monster.get());
            list->validate();
            ASSERT_EQ(list->subTitle(), kernel::localized("ui", "subTitleMonster_" + kind)) << locale;
            ASSERT_TRUE(list->subTitleShown()) << locale << " " << kind;
            const auto* heading = findText(list->heading());
            ASSERT_TRUE(heading) << locale << " " << kind;
            // Measured in the coordinates of the list, so the right edge can be compared with the
            // list's width directly.
            const Rect shown = heading->boundsIn(list.get());
            EXPECT_LE(shown.x + shown.width, MonsterEquipmentListComponent::LIST_WIDTH) << locale << " " << kind;
            list->removeFromParent(true);
        }
    }
    // The resource manager is shared by all tests of the process, so the chain goes back to
    // English here.
    resources.setLocaleChain({"en_US"});
}

TEST_F(MonsterDetailsTest, TrainingPointsTellWhatIsMissing) {
    // With 7 of 10 points 3 are missing, and with 9 of 10 the text for a single point is used.
    // With 12 of 10 the label stops at 10/10 and 0 are missing. The numbers are unsigned, so a
    // plain 10 - 12 would wrap to a huge value. The last row has the widest label.
    const struct {
        unsigned current;
        unsigned max;
        const char* label;
        const char* key;
        unsigned missing;
    } cases[] = {{7, 10, "7/10", "needTrainingPoints", 3},
                 {9, 10, "9/10", "needTrainingPoint", 1},
                 {12, 10, "10/10", "enoughTrainingPoints", 0},
                 {0, 0, "0/0", "enoughTrainingPoints", 0},
                 {120, 120, "120/120", "enoughTrainingPoints", 0}};
    for (const auto& row : cases) {
        auto box = make<TrainingPointsComponent>();
        box->setSize(30, 30);
        stage->addChild(*box);
        box->validate();
        box->setMonsterTitle("Cindercub");
        box->setMax(row.max);
        box->setCurrent(row.current);
        EXPECT_EQ(box->labelText(), row.label);
        // The label changed after the first validation, so the layout is brought up to date before
        // the text is measured.
        box->validate();
        const display::Rect shown = findText(row.label)->boundsIn(box.get());
        EXPECT_GE(shown.x, 0) << row.label << " stays inside the box";
        EXPECT_LE(shown.x + shown.width, box->width()) << row.label;
        // The callout gets the capped number of points as well as the real one, so for 12 of 10 it
        // receives both 10 and 12.
        EXPECT_EQ(box->callout(),
                  kernel::localized("callouts", row.key,
                                    {"Cindercub", row.missing, std::min(row.current, row.max), row.max, row.current}));
        box->removeFromParent(true);
    }
}

TEST_F(MonsterDetailsTest, ASkillCardNamesItsMiniGameWithoutReportingTheSideNameThatFewGamesHave) {
    addTexts("miniGames", support::builtContentFile("locale/en_US/miniGames.properties"));
    auto monster = support::sampleMonster();
    auto skill = make<kernel::MonsterSkillVO>("RootSnare", monster.get());
    // The texts hold a title for this mini game, while a side name is optional. Looking for the
    // optional one must leave no message in the log.
    skill->setMiniGame("whackamole");
    auto card = make<MonsterEquipmentDetailsComponent>();
    stage->addChild(*card);
    card->setEquipment(skill.get());
    card->validate();

    EXPECT_THAT(card->typeText(), testing::HasSubstr(kernel::localized("miniGames", "title_whackamole")));
    // Looks through the records of the whole test, so a missing text reported while the card was
    // built is found as well.
    for (const kernel::LogVO& record : log.records())
        EXPECT_THAT(record.message, testing::Not(testing::HasSubstr("not found"))) << "a probe reported as missing";
    card->removeFromParent(true);
}

// The card chose between the texts for one turn and for any count by hand, so Polish read "Znów gotowa 2 tur" and
// Lithuanian "po 21 ėjimų": its wait takes the form that the language writes for the count.
TEST_F(MonsterDetailsTest, ASkillCardsWaitAfterUseTakesItsLanguagesPluralForm) {
    // Polish has one form for 1, another for 2 and 22 and a third for 5. In Lithuanian 21 takes
    // the form of 1, not that of 5. The space after the English "1 turn " keeps "1 turns" from
    // matching.
    const struct {
        const char* locale;
        int turns;
        const char* shown;
    } cases[] = {{"pl_PL", 1, "1 turę"},   {"pl_PL", 2, "2 tury"},  {"pl_PL", 5, "5 tur"},
                 {"pl_PL", 22, "22 tury"}, {"lt_LT", 1, "1 ėjimo"}, {"lt_LT", 21, "21 ėjimo"},
                 {"lt_LT", 5, "5 ėjimų"},  {"en_US", 1, "1 turn "}, {"en_US", 3, "3 turns"}};
    auto& resources = kernel::ResourceManager::getInstance();
    auto monster = support::sampleMonster();
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.locale) + " " + std::to_string(row.turns));
        support::addBuiltTexts(row.locale, "callouts");
        resources.setLocaleChain({row.locale, "en_US"});
        auto skill = make<kernel::MonsterSkillVO>("Ember", monster.get());
        skill->setMaxCooldown(row.turns);
        // A new card for each row is built with the chain already set, so no text of the language
        // before can remain on it.
        auto card = make<MonsterEquipmentDetailsComponent>();
        stage->addChild(*card);
        card->setEquipment(skill.get());
        card->validate();
        EXPECT_THAT(card->cooldownText(), testing::HasSubstr(row.shown));
        card->removeFromParent(true);
    }
    resources.setLocaleChain({"en_US"});
}

// "Nowe!" stood on every new piece of equipment and "Rzadkość: Pospolity" on a skill's card, though Polish makes both
// agree with the thing, and a skill is feminine where a talent is masculine. The badge and the card's rarity take the
// words that each language writes for the kind, and its one text where it needs no difference.
TEST_F(MonsterDetailsTest, TheNewBadgeAndTheRarityOfEquipmentAgreeWithItsKind) {
    auto& resources = kernel::ResourceManager::getInstance();
    auto monster = support::sampleMonster();
    auto skill = make<kernel::MonsterSkillVO>("Ember", monster.get());
    auto talent = make<kernel::MonsterTalentVO>("KeenEye", monster.get());
    // The list in braces needs one type for its elements, so both pointers are cast to the base
    // class that has the rarity.
    for (kernel::MonsterCombatRarityEquipmentVO* each :
         {static_cast<kernel::MonsterCombatRarityEquipmentVO*>(skill.get()),
          static_cast<kernel::MonsterCombatRarityEquipmentVO*>(talent.get())}) {
        each->setRarity(kernel::RarityE::RARE);
        each->setNewUnseen(true);
    }
    // Polish and Greek need a skill and a talent to differ, in the badge and in the rarity. The
    // rows for Lithuanian, German and English check languages that are served by one text.
    const struct {
        const char* locale;
        kernel::MonsterEquipmentVO* equipment;
        const char* badge;
        const char* rarity;
    } cases[] = {
        {"pl_PL", skill.get(), "Nowa!", "Rzadkość: Rzadka"},  {"pl_PL", talent.get(), "Nowy!", "Rzadkość: Rzadki"},
        {"el_GR", skill.get(), "Νέα!", "Σπανιότητα: Σπάνια"}, {"el_GR", talent.get(), "Νέο!", "Σπανιότητα: Σπάνιο"},
        {"it_IT", skill.get(), "Nuova!", "Rarità: Rara"},     {"lt_LT", skill.get(), "Naujas!", "Retumas: Retas"},
        {"de_DE", skill.get(), "Neu!", "Seltenheit: Selten"}, {"en_US", talent.get(), "New!", "Rarity: Rare"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.locale) + " " + row.equipment->kind());
        support::addBuiltTexts(row.locale, "ui");
        support::addBuiltTexts(row.locale, "callouts");
        resources.setLocaleChain({row.locale, "en_US"});
        auto badge = make<MonsterEquipmentComponent>(row.equipment);
        auto card = make<MonsterEquipmentDetailsComponent>();
        stage->addChild(*badge);
        stage->addChild(*card);
        card->setEquipment(row.equipment);
        // Badge and card are validated after the language and the equipment are set, so both texts
        // are written in the language of this row.
        badge->validate();
        card->validate();
        EXPECT_TRUE(badge->newShown());
        EXPECT_EQ(badge->newText(), row.badge);
        EXPECT_EQ(card->rarityText(), row.rarity);
        badge->removeFromParent(true);
        card->removeFromParent(true);
    }
    resources.setLocaleChain({"en_US"});
}

/// In Greek the line of a skill's cooldown, "ready again 5 turns after use" in many words, ran under the skill's
/// picture beside the lines. Every line keeps to its column, in every language.
TEST_F(MonsterDetailsTest, ASkillCardKeepsItsLinesLeftOfItsPicture) {
    auto& resources = kernel::ResourceManager::getInstance();
    auto monster = support::sampleMonster();
    auto skill = make<kernel::MonsterSkillVO>("Rally", monster.get());
    skill->setMaxCooldown(5);
    // The picture takes up the right end of the card inside its padding, so its left edge is the
    // width less the padding and the picture's size. That edge is the limit for the lines.
    constexpr double COLUMN_RIGHT = MonsterEquipmentDetailsComponent::WIDTH -
                                    MonsterEquipmentDetailsComponent::PADDING -
                                    MonsterEquipmentDetailsComponent::AVATAR_SIZE;
    for (const std::string locale : {"en_US", "de_DE", "el_GR", "lt_LT"}) {
        support::addBuiltTexts(locale, "callouts");
        resources.setLocaleChain({locale, "en_US"});
        auto card = make<MonsterEquipmentDetailsComponent>();
        stage->addChild(*card);
        card->setEquipment(skill.get());
        card->validate();
        advance(100);
        ASSERT_FALSE(card->cooldownText().empty()) << locale;
        // The line is searched by the complete text that the card reports, so the box measured is
        // that of the cooldown and no other line.
        const auto* line = findText(card->cooldownText());
        ASSERT_TRUE(line) << locale;
        // The small allowance covers rounding in the layout when a line ends exactly at the edge.
        EXPECT_LE(line->boundsIn(card.get()).right(), COLUMN_RIGHT + 1e-6) << locale << ": " << card->cooldownText();
        card->removeFromParent(true);
    }
    resources.setLocaleChain({"en_US"});
}

/// The screen in the window shapes of a 16:9 phone, a 4:3 tablet and a tall 20:9 phone, by the width of a stage 250
/// high.
class MonsterDetailsOnEveryShapeTest : public MonsterDetailsTest, public testing::WithParamInterface<double> {
protected:
    // GetParam is static in Google Test and is set before the fixture is constructed, so it can be
    // handed to the first base class although the parameter interface is constructed after it.
    MonsterDetailsOnEveryShapeTest() : MonsterDetailsTest(GetParam()) {}
};

/// On a 4:3 screen the four entries of a row once ran under the monster's card and off the right edge.
TEST_P(MonsterDetailsOnEveryShapeTest, TheListsStayInTheRightColumn) {
    auto monster = detailedMonster();
    auto& screen = open(*monster);
    const double width = (*stage).stageWidth();
    // The right column starts after 45 percent of the width that is left between the two margins,
    // counted from the left margin.
    const double columnLeft = MonsterDetailsScreen::MARGIN + (width - 2 * MonsterDetailsScreen::MARGIN) * 0.45;
    for (const auto* list : {&screen.skills(), &screen.talents()}) {
        SCOPED_TRACE(list->kind());
        // Measured on the stage and not in the parent, so that a scaled or moved list counts with
        // the place it really takes.
        const display::Rect box = list->boundsIn(nullptr);
        EXPECT_GE(box.x, columnLeft - 1e-6);
        EXPECT_LE(box.x + box.width, width - MonsterDetailsScreen::MARGIN + 1e-6);
    }
    screenshot(fmt::format("monster-details-{}", GetParam()));
}

/// On a 4:3 screen a shrunk list kept the height of its rows at full size, so the gap below the skills was about twice
/// the layout's.
TEST_P(MonsterDetailsOnEveryShapeTest, TheTalentsFollowTheSkillsAtTheLayoutsGap) {
    auto monster = detailedMonster();
    // Without a talent the second list would be hidden and there would be no gap to measure.
    monster->talents().set("KeenEye", make<kernel::MonsterTalentVO>("KeenEye", monster.get()));
    auto& screen = open(*monster);
    ASSERT_TRUE(screen.talents().visible());
    double skillsBottom = 0;
    // The bottom is taken from the parts that are drawn and not from the height that the list
    // claims, since the two can differ when the list is scaled down.
    for (const auto& part : screen.skills().children()) {
        const display::Rect box = part->boundsIn(nullptr);
        skillsBottom = std::max(skillsBottom, box.y + box.height);
    }
    EXPECT_NEAR(screen.talents().boundsIn(nullptr).y - skillsBottom, MonsterDetailsScreen::LISTS_GAP, 1e-6);
    screenshot(fmt::format("monster-details-talents-{}", GetParam()));
}

/// On a 4:3 screen the health of a monster that heals ran into its countdown on the card's narrow bar.
TEST_P(MonsterDetailsOnEveryShapeTest, AHealingMonstersHealthAndCountdownStayApartOnTheBar) {
    auto monster = detailedMonster();
    // Half the health together with a running regeneration brings out both texts, the health and
    // the countdown.
    monster->healthRegeneration().setup(monster->MAXHP(), 60, monster->MAXHP() / 2);
    monster->setHP(monster->MAXHP() / 2);
    auto& screen = open(*monster);
    settle();
    auto& bar = screen.healthBar();
    ASSERT_TRUE(bar.clockShown());
    const display::Rect box = bar.boundsIn(nullptr);
    std::vector<display::Rect> texts;
    for (const auto& part : bar.children()) {
        // Of the direct children only the label and the clock count as text, and the bar's other
        // parts are skipped.
        if (!dynamic_cast<controls::Label*>(part.get()) && !dynamic_cast<ClockComponent*>(part.get())) continue;
        texts.push_back(part->boundsIn(nullptr));
        // Shrinking is allowed to keep the two apart, but not below three quarters of the full
        // size.
        EXPECT_GE(part->scaleX(), 0.75) << "still readable";
    }
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_FALSE(texts[0].intersects(texts[1])) << texts[0].right() << " over " << texts[1].x;
    for (const display::Rect& text : texts) {
        EXPECT_GE(text.x, box.x);
        EXPECT_LE(text.right(), box.right());
    }
    screenshot(fmt::format("monster-details-healing-{}", GetParam()));
}

/// On a 4:3 screen the row under the frame was so narrow that the train button's price tags stood over the heal
/// button, and the pulsing train button came close to it.
TEST_P(MonsterDetailsOnEveryShapeTest, TheTrainButtonsPriceEndsBeforeTheHealButton) {
    // Replaced before open, which sends this member to the screen. The price of 500 for level 1
    // gives the train button its tags.
    levels = make<kernel::MonsterLevelingVO>(runtime::Xml::parse(
        R"(<levels><level id="1" tpBase="200"><price currency="free" amount="500"/></level></levels>)"));
    auto monster = detailedMonster();
    // Full training shows the train button, and the lost health below shows the heal button, so
    // both compete for the same row.
    monster->setTrainingProgress(1);
    monster->healthRegeneration().setup(monster->MAXHP(), 60, monster->MAXHP() / 2);
    monster->setHP(monster->MAXHP() / 2);
    auto& screen = open(*monster);
    auto& train = screen.upgradeButton();
    auto& heal = screen.healButton();
    ASSERT_TRUE(train.visible() && heal.visible());
    ASSERT_TRUE(train.tagsShown() && heal.tagsShown());
    // Each button at rest is at the top-left corner of its decorator; the train button pulses about its middle.
    const auto atRest = [](const ResourceButton& button, const display::Rect& local) {
        // The corner is taken through the parent and not through the button, so the scale of the
        // pulse at this moment does not change the result.
        const Point corner = button.parent()->localToGlobal({local.x, local.y});
        return display::Rect{corner.x, corner.y, local.width, local.height};
    };
    const display::Rect trainBox = atRest(train, {0, 0, train.actualWidth(), train.actualHeight()});
    const display::Rect healBox = atRest(heal, {0, 0, heal.actualWidth(), heal.actualHeight()});
    double tagsRight = trainBox.right();
    // The tags may reach past the button, so the largest right edge of the button and its tags is
    // compared.
    for (auto* tag : train.tags()) tagsRight = std::max(tagsRight, atRest(train, tag->boundsIn(&train)).right());
    EXPECT_LE(tagsRight, healBox.x) << "the train button's price ends before the heal button";
    // A button that grows about its middle has its right edge at x + w/2 + w*s/2, which is x +
    // w*(1 + s)/2. For example, a width of 100 at a scale of 1.1 would reach 105.
    const double pulsedRight = trainBox.x + trainBox.width * (1 + PrimaryDecorator::PULSE_SCALE) / 2;
    EXPECT_GE(healBox.x - pulsedRight, 6) << "the pulsing train button keeps apart from the heal button";
    EXPECT_GE(screen.trainingArrow().boundsIn(nullptr).x, 0) << "the arrow over the row's left end";
    for (const auto* part : {&trainBox, &healBox}) {
        EXPECT_GE(part->x, 0);
        EXPECT_LE(part->bottom(), (*stage).stageHeight());
    }
    screenshot(fmt::format("monster-details-train-{}", GetParam()));
}

/// The text in the group that shows `text`, if any.
const display::TextField* textIn(const display::Container& group, const std::string& text) {
    // Searches depth first and compares the whole text, so a label that merely contains the words
    // does not match. Limiting the search to one group avoids the same words elsewhere on the
    // stage.
    for (const auto& child : group.children()) {
        if (const auto* field = dynamic_cast<const display::TextField*>(child.get()); field && field->text() == text)
            return field;
        if (const auto* inner = dynamic_cast<const display::Container*>(child.get())) {
            if (const auto* found = textIn(*inner, text)) return found;
        }
    }
    return nullptr;
}

/// On a 4:3 screen the row reaches left under the training points box and the arrow over its left end was moved
/// right to stay on the screen, onto the first letter of "Trainieren" and "Προπόνηση".
TEST_P(MonsterDetailsOnEveryShapeTest, TheTrainingArrowLeavesTheTrainButtonsLabelClearInEveryLanguage) {
    auto& resources = kernel::ResourceManager::getInstance();
    auto monster = detailedMonster();
    monster->setTrainingProgress(1);
    auto& screen = open(*monster);
    auto& train = screen.upgradeButton();
    ASSERT_TRUE(train.visible());
    for (const char* locale : support::LANGUAGES) {
        SCOPED_TRACE(locale);
        support::addBuiltTexts(locale);
        resources.setLocaleChain({locale, "en_US"});
        // The screen stays open through all languages, so the label is set by hand for each one
        // instead of building the screen again.
        train.setLabel(kernel::localized("ui", "buttonLabelUpgrade"));
        settle();
        const auto* label = textIn(train, train.label());
        ASSERT_TRUE(label) << train.label();
        // The visible marks are compared and not the boxes, because a box can include empty space
        // around the letters or the arrow.
        const auto letters = support::inkOf(*label);
        const auto arrow = support::inkOf(screen.trainingArrow());
        ASSERT_TRUE(letters && arrow);
        // A long label fills its button and meets the arrow's tip, within a fraction of a point.
        EXPECT_LE(arrow->right(), letters->x + 0.5) << "the arrow over \"" << train.label() << "\"";
        EXPECT_GE(arrow->x, 0) << "the arrow on the screen";
        // Pictures are kept for four of the languages, while the checks above run for all of them.
        if (std::set<std::string_view>{"de_DE", "el_GR", "lt_LT", "pt_PT"}.contains(locale))
            screenshot(fmt::format("monster-details-train-{}-{}", locale, GetParam()));
    }
    resources.setLocaleChain({"en_US"});
}

/// On a 4:3 screen the info icon after a long name ran past the end of the name plate and was cut off by the card.
TEST_P(MonsterDetailsOnEveryShapeTest, TheNamesInfoIconStaysOnItsPlate) {
    // The long title is set before the monster and the screen exist, so the plate is laid out with
    // it from the start.
    addTexts("monsters_monsters", "title_Cindercub=Cindercubbington");
    auto monster = detailedMonster();
    open(*monster);
    settle();
    auto* plate = find<MonsterDetailsNameComponent>();
    ASSERT_NE(plate, nullptr);
    ASSERT_NE(plate->infoIcon(), nullptr);
    // Confirms that the whole name is shown, so the icon does not gain its room from a shortened
    // title.
    EXPECT_EQ(plate->nameText(), "Cindercubbington");
    const display::Rect box = plate->boundsIn(nullptr);
    const display::Rect icon = plate->infoIcon()->boundsIn(nullptr);
    EXPECT_LE(icon.x + icon.width, box.x + box.width);
    EXPECT_GE(icon.x, box.x);
    screenshot(fmt::format("monster-details-name-{}", GetParam()));
}

// At a height of 250 the shapes 16:9, 4:3 and 20:9 are about 444, 333 and 556 wide, which these
// widths match to within two points.
INSTANTIATE_TEST_SUITE_P(Shapes, MonsterDetailsOnEveryShapeTest, testing::Values(446.0, 334.0, 555.0));

}  // namespace
}  // namespace gui
