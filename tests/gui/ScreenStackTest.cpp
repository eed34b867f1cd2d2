/*
 * Tests how screens are stacked and how tutorials find controls, by sending notifications and
 * reading the replies and the resulting state. A screen that comes back to the top is asked with
 * SCREEN_REACTIVE and has to answer with SCREEN_REACTIVATED under the same id. The tutorial
 * registry is a single shared instance that matches requested ids with registered controls, or
 * with controls inside registered containers, and reports them through onHighlight. A last test
 * swaps the locale under an open popup.
 */
#include "gui/GUINotifications.h"
#include "gui/components/monster/AttributeProvider.h"
#include "gui/components/popups/ElementsPopup.h"
#include "gui/components/tutorial/TutorialButton.h"
#include "gui/components/tutorial/TutorialComponents.h"
#include "gui/components/tutorial/TutorialLayerList.h"
#include "gui/view/core/ScreenMediator.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/vo/common/TextureAtlasPresentation.h"
#include "support/gui/GuiFixture.h"

namespace gui {
namespace {

class ScreenStackTest : public support::GuiFixture {
protected:
    ScreenStackTest() {
        module->mediate<ScreenMediator>(layers->screenLayer());
        messages->watchInside(*module, GUINotifications::SCREEN_REACTIVE, GUINotifications::SCREEN_SHOWN);
    }

    void push(const std::string& id) {
        module->send(GUINotifications::ADD_SCREEN, {id, make<LayoutGroup>()});
        // Gives the change of screens time to finish, so that the next request does not run into
        // it.
        advance(1200);
    }

    /// Each screen answers at once that it is ready, as one without atlases does.
    void answerReactivations() { module->mediate<Answerer>(*make<LayoutGroup>()); }

    // Echoes the id it receives, which is how the stack knows which screen is ready. The first
    // part of the stack test runs without it, so that a request stays unanswered.
    class Answerer final : public mvc::Mediator<LayoutGroup> {
    protected:
        void onRegister() override {
            addHandler(GUINotifications::SCREEN_REACTIVE,
                       bind(this, [this](const std::string& id) { send(GUINotifications::SCREEN_REACTIVATED, id); }));
        }
    };
};

TEST_F(ScreenStackTest, RemovingTheScreenThatMustAnswerAPopLetsTheOneBeneathAnswer) {
    push(ScreenMediator::ROOT_ID);
    push("chamber");
    push("billing");
    module->send(GUINotifications::REMOVE_SCREEN, "billing");
    EXPECT_EQ(messages->last(GUINotifications::SCREEN_REACTIVE), "chamber");

    // "chamber" has been asked but has not answered when it is removed. The request has to move on
    // to the root screen, or the stack would wait for a screen that is gone.
    messages->sendKernel(KernelNotifications::REMOVE_ALL_SCREENS_BUT, "");
    EXPECT_EQ(messages->last(GUINotifications::SCREEN_REACTIVE), ScreenMediator::ROOT_ID);
    module->send(GUINotifications::SCREEN_REACTIVATED, ScreenMediator::ROOT_ID);
    advance(1200);
    EXPECT_EQ(layers->screenLayer().activeScreenID(), ScreenMediator::ROOT_ID);

    answerReactivations();
    push("monsterCollection");
    EXPECT_EQ(layers->screenLayer().activeScreenID(), "monsterCollection") << "later screens are not held up";
}

TEST_F(ScreenStackTest, ARejectedDuplicateLeavesTheFirstControlItsId) {
    auto& registry = TutorialComponents::instance();
    auto first = make<TutorialButton>("POPUP_CLOSE_BUTTON");
    auto second = make<TutorialButton>("POPUP_CLOSE_BUTTON");
    registry.addComponent(*first);
    registry.addComponent(*second);
    // The second button was turned away when added, so removing it must not clear the entry that
    // the first one holds under the same id.
    registry.removeComponent(*second);
    std::vector<ITutorialComponent*> found;
    registry.onHighlight.add(unowned([&](ITutorialComponent& component) { found.push_back(&component); }));
    registry.requestHighlight("POPUP_CLOSE_BUTTON");
    EXPECT_EQ(found, std::vector<ITutorialComponent*>{first.get()});

    second->setHighlightId("OTHER");
    registry.requestHighlight("POPUP_CLOSE_BUTTON");
    EXPECT_EQ(found.size(), 2U);
    EXPECT_EQ(found.back(), first.get()) << "an id change of the duplicate does not move the first one's entry";

    // No control has this id yet, so the request stays open. Adding the button as "SOON" does not
    // meet it; the change of id does.
    registry.requestHighlight("LATE_BUTTON");
    auto late = make<TutorialButton>("SOON");
    registry.addComponent(*late);
    late->setHighlightId("LATE_BUTTON");
    EXPECT_EQ(found.back(), late.get()) << "a control renamed to a requested id serves the request";
}

TEST_F(ScreenStackTest, AListThatATutorialNamesIsFoundInItsScreenAndClonedWithItsItems) {
    auto screen = make<LayoutGroup>();
    const std::vector<Ref<Object>> items{make<kernel::TextureAtlasPresentation>("a", "hud"),
                                         make<kernel::TextureAtlasPresentation>("b", "hud")};
    auto list = screen->add<TutorialLayerList>(&LayerList::provide<AttributeProvider>, AttributeProvider::LAYERS,
                                               VerticalLayout{.gap = 3}, "MONSTER_DETAILS_ATTRIBUTES");
    list->setData(items);
    auto& registry = TutorialComponents::instance();
    // The list itself is never registered. It is found by its id through the screen that contains
    // it.
    registry.addContainer(*screen);
    std::vector<ITutorialComponent*> found;
    registry.onHighlight.add(unowned([&](ITutorialComponent& component) { found.push_back(&component); }));
    registry.requestHighlight("MONSTER_DETAILS_ATTRIBUTES");
    ASSERT_EQ(found, std::vector<ITutorialComponent*>{list.get()});

    const auto clone = list->createTutorialClone();
    const auto* copy = dynamic_cast<LayerList*>(clone.get());
    ASSERT_TRUE(copy);
    EXPECT_FALSE(dynamic_cast<ITutorialComponent*>(clone.get())) << "the clone is a plain list";
    EXPECT_EQ(copy->layerAmount(), AttributeProvider::LAYERS);
    EXPECT_EQ(copy->data(), items);

    list->enterTutorial();
    EXPECT_FALSE(list->visible());
    // enterTutorial() has already hidden the list, so this call changes nothing on screen. It does
    // replace the state that leaveTutorial() brings back, which would otherwise be visible.
    list->setVisible(false);
    list->leaveTutorial();
    EXPECT_FALSE(list->visible()) << "what was set during the tutorial holds afterwards";
    // The registry outlives the test, so the local screen is taken out before it goes away.
    registry.removeContainer(*screen);
}

TEST_F(ScreenStackTest, ALanguageChangeReadsTheTextsAgain) {
    module->send(GUINotifications::SHOW_ELEMENTS_POPUP);
    settle();
    auto* popup = find<ElementsPopup>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->title(), "Elements");
    auto& resources = kernel::ResourceManager::getInstance();
    resources.addBundle(*make<kernel::ResourceBundle>(
        "de_DE", "ui", "elementPopupTitle=Elemente\nelementsDescription=Jedes Monster hat ein Element."));
    resources.setLocales({"en_US", "de_DE"});
    // With de_DE first in the chain, the two keys of the new bundle win over the English texts.
    resources.setLocaleChain({"de_DE", "en_US"});
    settle();
    // The pointer is still that of the popup opened before the change, so its texts were replaced
    // in place, without opening it again.
    EXPECT_EQ(popup->title(), "Elemente");
    EXPECT_TRUE(findText("Jedes Monster hat ein Element.")) << "the text lines are packed anew";
    screenshot("elements-de");
}

}  // namespace
}  // namespace gui
