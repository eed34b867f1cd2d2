#include <gmock/gmock.h>

#include "assets/Asset.h"
#include "gui/components/common/ClockComponent.h"
#include "gui/components/core/LayerList.h"
#include "gui/components/map/LocationIconComponent.h"
#include "gui/components/map/LocationIconProvider.h"
#include "gui/components/map/LocationParticles.h"
#include "gui/components/map/MapLocators.h"
#include "gui/components/map/MapScreen.h"
#include "gui/components/map/StageProgressBar.h"
#include "gui/components/tutorial/TutorialComponents.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/vo/user/PersonVO.h"
#include "kernel/vo/user/UserVO.h"
#include "kernel/vo/world/BossVO.h"
#include "kernel/vo/world/ContinentVO.h"
#include "kernel/vo/world/DecorationVO.h"
#include "kernel/vo/world/DungeonVO.h"
#include "kernel/vo/world/SpotVO.h"
#include "kernel/vo/world/StageVO.h"
#include "platform/controls/Callout.h"
#include "platform/controls/Label.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "support/OffscreenStage.h"
#include "support/gui/builtContent.h"
#include "support/kernel/KernelFixture.h"
#include "support/kernel/assetService.h"

namespace gui {
namespace {

using kernel::ContinentVO;
using kernel::StageVO;
using Layer = LocationIconProvider::Layer;

/// A continent of the sample content: its positions, with stages that open one level after another.
struct Continent {
    Continent(kernel::UserVO& user, const std::string& id, int stages) : vo(make<ContinentVO>(nullptr, id)) {
        for (int number = 1; number <= stages; ++number) {
            const auto stageId = id + "_" + std::to_string(number);
            kernel::CombatLocationConfig config{.levelRestriction = make<kernel::RestrictionByLevel>(&user, number)};
            vo->stages.set(stageId,
                           make<StageVO>(*vo, stageId, config, StageVO::Thresholds{{1, 60}, {2, 140}, {3, 240}}));
        }
        vo->spots.set(id + "_1", make<kernel::SpotVO>(*vo, id + "_1"));
        vo->resources.set("free", kernel::CurrencyE::FREE);
        vo->decorations.set(id + "_1", make<kernel::DecorationVO>(*vo, id + "_1", true));
        vo->applyPositions(support::builtContentFile("assets/properties/positions/continent_" + id + ".properties"));
    }

    StageVO& stage(int number) const { return **vo->stages.find(vo->id() + "_" + std::to_string(number)); }

    Ref<ContinentVO> vo;
};

class MapScreenTest : public support::KernelFixture {
protected:
    explicit MapScreenTest(double width = 446, double height = 250) : stage(width, height) {
        support::installBuiltAtlases(*this, {"hud", "map", "map_1_1", "locations_1_1", "map_1_2", "locations_1_2"});
        support::startAssetService();
        assets::Asset::atlasInterest({}, {"assets/{X}/hud", "assets/{X}/map"});
        advance(0);
        person->setLevel(3);
        map->setSize(stage->stageWidth(), stage->stageHeight());
        map->setUser(user);
        stage->addChild(*map);
    }

    void show(Continent& continent) {
        map->setContinent(continent.vo);
        advance(2100);
    }

    /// Reads the map's texts in `locale`, with English where it has none.
    static void speak(const std::string& locale) {
        auto& resources = kernel::ResourceManager::getInstance();
        resources.setLocales({locale, "en_US"});
        resources.addBundle(*make<kernel::ResourceBundle>(
            locale, "ui", support::builtContentFile("locale/" + locale + "/ui.properties")));
        resources.setLocaleChain({locale, "en_US"});
    }

    /// The texts that a location's labels show, its number, level plate and "new" sign among them.
    std::vector<std::string> shownTexts(const kernel::LocationVO& location) const {
        std::vector<std::string> found;
        std::vector<display::DisplayObject*> open{providerOf(location)->layer(Layer::Labels)};
        for (std::size_t next = 0; next < open.size(); ++next) {
            if (const auto* label = dynamic_cast<controls::Label*>(open[next]); label && label->visible()) {
                found.push_back(label->text());
            }
            if (const auto* container = dynamic_cast<display::Container*>(open[next])) {
                for (const auto& child : container->children()) open.push_back(child.get());
            }
        }
        return found;
    }

    LocationIconProvider* providerOf(const kernel::LocationVO& location) const {
        for (auto* list : {&map->ground(), &map->environment(), &map->sky()}) {
            for (int index = 0; index < list->numProviders(); ++index) {
                auto& provider = dynamic_cast<LocationIconProvider&>(list->providerAt(index));
                if (provider.location() == &location) return &provider;
            }
        }
        return nullptr;
    }

    support::OffscreenStage stage;
    Ref<kernel::PersonVO> person = make<kernel::PersonVO>("7", "Kira", runtime::Xml{}, true);
    Ref<kernel::UserVO> user = make<kernel::UserVO>(*person);
    Ref<MapScreen> map = make<MapScreen>();
};

TEST_F(MapScreenTest, BuildsTheContinentWithLocksAndStarsAndPutsTheMarkerAtTheBestStage) {
    Continent continent(*user, "1_1", 8);
    continent.stage(1).setStars(3);
    continent.stage(2).setStars(1);
    show(continent);

    EXPECT_DOUBLE_EQ(map->viewScale(), MapScreen::MIN_SCALE);
    EXPECT_EQ(map->environment().numProviders(), 9);  // Eight stages and the spot; the decoration lies on the ground.
    EXPECT_EQ(map->ground().numProviders(), 1);
    EXPECT_EQ(map->bestLocation(), &continent.stage(3));
    EXPECT_EQ(map->locatorLocation(), &continent.stage(3));
    EXPECT_EQ(map->lastLocation, "s_1_1_3");
    EXPECT_TRUE(map->tapsEnabled());

    EXPECT_EQ(providerOf(continent.stage(1))->lockState(), LocationIconProvider::LockState::Open);
    EXPECT_EQ(providerOf(continent.stage(4))->lockState(), LocationIconProvider::LockState::Locked);
    // The locked stage shows its level plate and padlock; the open one its ring, but no padlock.
    EXPECT_TRUE(providerOf(continent.stage(4))->layer(Layer::LockAndClock)->visible());
    stage.screenshot("map-1_1");
}

TEST_F(MapScreenTest, TheLevelPlatesReadTheirTextAgainInANewLanguage) {
    speak("en_US");
    Continent continent(*user, "1_1", 8);
    show(continent);
    // The stage's texts: its number and, while it is locked, the plate's level.
    const auto plateText = [&] {
        for (const auto& text : shownTexts(continent.stage(4))) {
            if (text.size() > 1 && text.back() == '4') return text;
        }
        return std::string();
    };
    EXPECT_EQ(plateText(), "Level 4");

    speak("fr_FR");
    advance(100);
    EXPECT_EQ(plateText(), "Niveau 4");
}

// One "New!" stood over stages, dungeons and bosses alike, though their nouns differ in gender in Greek, French and
// Spanish: the sign over a new place agrees with its kind, and a language or kind that needs no word of its own keeps
// the one for every kind.
TEST_F(MapScreenTest, TheNewSignAgreesWithTheKindOfPlaceItStandsOver) {
    Continent continent(*user, "1_1", 8);
    const kernel::CombatLocationConfig open{.levelRestriction = make<kernel::RestrictionByLevel>(user.get(), 1)};
    auto dungeon = make<kernel::DungeonVO>(*continent.vo, "1_1_1", open);
    dungeon->setActiveIn(0);
    continent.vo->dungeons.set("1_1_1", dungeon);
    auto boss = make<kernel::BossVO>(*continent.vo, "1_1_1", open);
    continent.vo->bosses.set("1_1_1", boss);
    continent.vo->applyPositions(support::builtContentFile("assets/properties/positions/continent_1_1.properties"));
    kernel::CombatLocationVO* stage = &continent.stage(1);
    for (kernel::CombatLocationVO* place : {stage, static_cast<kernel::CombatLocationVO*>(dungeon.get()),
                                            static_cast<kernel::CombatLocationVO*>(boss.get())}) {
        place->isNew = true;
    }
    const struct {
        const char* locale;
        kernel::CombatLocationVO* place;
        const char* sign;
    } cases[] = {
        {"el_GR", stage, "Νέα!"},                 // a stage's own
        {"el_GR", boss.get(), "Νέος!"},           // a boss's own
        {"el_GR", dungeon.get(), "Νέο!"},         // the one for every kind
        {"fr_FR", stage, "Nouvelle\u00a0!"},      // a stage's own
        {"fr_FR", boss.get(), "Nouveau\u00a0!"},  // the one for every kind
        {"es_ES", dungeon.get(), "¡Nueva!"},      // a dungeon's own
        {"es_ES", stage, "¡Nuevo!"},              // the one for every kind
        {"pt_PT", dungeon.get(), "Nova!"},        // a dungeon's own
    };
    speak("en_US");
    show(continent);
    for (const auto& each : cases) {
        speak(each.locale);
        advance(100);
        ASSERT_NE(providerOf(*each.place), nullptr) << each.place->kindId();
        EXPECT_THAT(shownTexts(*each.place), testing::Contains(std::string(each.sign)))
            << each.locale << ", " << each.place->kind();
    }
}

TEST_F(MapScreenTest, ReturningAfterALevelUpWalksTheMarkerAndPlaysTheUnlockOnce) {
    Continent continent(*user, "1_1", 8);
    show(continent);
    ASSERT_EQ(map->locatorLocation(), &continent.stage(3));
    EXPECT_EQ(map->updateLocations(), 0);  // Nothing new: the map stays as it was.

    person->setLevel(4);
    const int sequence = map->updateLocations();
    EXPECT_EQ(map->locatorLocation(), &continent.stage(4));
    EXPECT_FALSE(map->tapsEnabled());
    EXPECT_GT(sequence, 500 + 1500);

    auto* provider = providerOf(continent.stage(4));
    ASSERT_TRUE(provider->padlock()->visible() && provider->padlock()->locked());
    advance(sequence - 1500 + 250);  // The marker has arrived: the red padlock springs open.
    EXPECT_TRUE(provider->padlock()->animating());
    advance(450);  // The glow rings spread and the plate lights up.
    stage.screenshot("map-unlocking");
    advance(800);
    EXPECT_FALSE(provider->padlock()->visible());
    EXPECT_FALSE(provider->padlock()->locked());
    EXPECT_TRUE(provider->showedUnlock());
    EXPECT_EQ(provider->lockState(), LocationIconProvider::LockState::Open);
    EXPECT_TRUE(map->tapsEnabled());

    // A second return finds nothing new to play.
    EXPECT_EQ(map->updateLocations(), 0);
    EXPECT_FALSE(provider->showedUnlock());
}

TEST_F(MapScreenTest, SwitchingContinentsRebuildsEveryLayerWithoutTouchingTheOldParts) {
    Continent first(*user, "1_1", 8);
    Continent second(*user, "1_2", 4);
    show(first);
    auto* provider = &dynamic_cast<LocationIconProvider&>(map->environment().providerAt(0));
    const Ref<DisplayObject> oldBackground(provider->layer(Layer::Background));

    show(second);
    ASSERT_EQ(&map->environment().providerAt(0), provider);              // Providers are kept by position...
    EXPECT_NE(provider->layer(Layer::Background), oldBackground.get());  // ...but every part is new.
    EXPECT_EQ(provider->layer(Layer::Background)->parent()->parent(), &map->environment());

    // A wait that ends refreshes the icon, and reaches only the parts that are on the map.
    second.stage(1).setWait(0);
    advance(100);
    EXPECT_EQ(map->environment().numProviders(), 5);
    stage.screenshot("map-1_2");

    show(first);
    EXPECT_EQ(map->bestLocation(), &first.stage(3));
}

TEST_F(MapScreenTest, TappingAnOpenStageSelectsItAndTapsWaitForTheMap) {
    Continent continent(*user, "1_1", 8);
    std::vector<kernel::LocationVO*> selected;
    map->onLocationSelected.add(unowned([&](kernel::LocationVO* location) { selected.push_back(location); }));
    map->setContinent(continent.vo);
    advance(600);

    auto* provider = providerOf(continent.stage(1));
    const auto tapStage = [&] {
        support::tap(support::centerOf(*provider->layer(Layer::TapArea)));
        advance(50);
    };
    tapStage();
    EXPECT_TRUE(selected.empty());  // The map has not switched its taps on yet.

    advance(2000);
    tapStage();
    ASSERT_EQ(selected.size(), 1U);
    EXPECT_EQ(selected.front(), &continent.stage(1));
}

// Until its taps come on, the map answers a tap on a place with one note that it is getting ready, however often the
// place is tapped, and none for scenery that takes no tap; the note goes once the map takes taps.
TEST_F(MapScreenTest, ATapBeforeTheMapTakesTapsSaysItIsNotReadyUntilItIs) {
    Continent continent(*user, "1_1", 8);
    const auto scenery = make<kernel::DecorationVO>(*continent.vo, "1_1_1", false);
    continent.vo->decorations.set("1_1_1", scenery);
    continent.vo->applyPositions(support::builtContentFile("assets/properties/positions/continent_1_1.properties"));
    std::vector<kernel::LocationVO*> selected;
    map->onLocationSelected.add(unowned([&](kernel::LocationVO* location) { selected.push_back(location); }));
    addTexts("callouts", support::builtContentFile("locale/en_US/callouts.properties"));
    map->setContinent(continent.vo);
    advance(1200);
    ASSERT_FALSE(map->tapsEnabled());
    ASSERT_FALSE(map->isScrolling());
    const auto notes = [this] {
        std::vector<std::string> shown;
        std::function<void(const display::DisplayObject&)> visit = [&](const display::DisplayObject& object) {
            if (const auto* callout = dynamic_cast<const controls::Callout*>(&object))
                shown.push_back(dynamic_cast<const Label&>(*callout->content()).text());
            if (const auto* group = dynamic_cast<const display::Container*>(&object))
                for (const auto& child : group->children()) visit(*child);
        };
        visit(*stage);
        return shown;
    };
    const std::vector<std::string> note{"One moment, the map is getting ready."};
    const auto tap = [this](const kernel::LocationVO& location) {
        support::tap(support::centerOf(*providerOf(location)->layer(Layer::TapArea)));
        advance(50);
    };

    tap(*scenery);
    EXPECT_TRUE(notes().empty());
    tap(continent.stage(1));
    EXPECT_EQ(notes(), note);
    tap(continent.stage(1));
    EXPECT_EQ(notes(), note);
    advance(1000);
    ASSERT_TRUE(map->tapsEnabled());
    EXPECT_TRUE(notes().empty());
    EXPECT_TRUE(selected.empty());
}

/// A map that has come to rest on the marker, 0.5 s before its taps come on, with a button laid over the marker since
/// the view was chosen, as a sign laid out late comes to lie under one.
class MapScreenSettlingTest : public MapScreenTest {
protected:
    MapScreenSettlingTest() {
        map->setContinent(continent.vo);
        advance(1500);
        rested = scroll();
        const display::Rect marker = map->locator().boundsIn(nullptr);
        button->setUnscaledSize(marker.width, marker.height);
        button->setPosition(marker.x, marker.y);
        stage->addChild(*button);
        map->setCovers({{button.get(), true}});
    }

    display::Point scroll() const { return {map->horizontalScrollPosition(), map->verticalScrollPosition()}; }

    /// Moves the finger by the same step each frame.
    void moveBy(display::Point step, int steps) {
        for (int count = 0; count < steps; ++count) {
            finger = {finger.x + step.x, finger.y + step.y};
            support::moveFinger(finger);
            advance(16);
        }
    }

    Continent continent{*user, "1_1", 8};
    Ref<display::Quad> button = make<display::Quad>(1, 1);
    display::Point rested;
    display::Point finger{40, 200};
};

TEST_F(MapScreenSettlingTest, TakingTapsTheMapMovesItsViewToClearTheMarker) {
    ASSERT_FALSE(map->isScrolling());
    ASSERT_FALSE(map->tapsEnabled());
    advance(1100);
    EXPECT_TRUE(map->tapsEnabled());
    EXPECT_FALSE(map->isScrolling());
    EXPECT_NE(scroll(), rested);
    EXPECT_FALSE(map->locator().boundsIn(nullptr).intersects(button->boundsIn(nullptr)));
}

TEST_F(MapScreenSettlingTest, AFingerOnTheMapWhenTapsComeOnKeepsItsDrag) {
    // Down just before taps come on, and moving leftwards and upwards across that moment: short of the distance that
    // a drag starts at until then, and on past it.
    support::press(finger);
    advance(470);
    moveBy({-1, -1}, 3);
    ASSERT_TRUE(map->tapsEnabled());
    moveBy({-8, -4}, 10);
    const display::Point dragged = scroll();
    EXPECT_GT(dragged.x, rested.x);
    EXPECT_GT(dragged.y, rested.y);
    moveBy({-5, -2}, 6);
    EXPECT_DOUBLE_EQ(map->horizontalScrollPosition(), dragged.x + 30);
    EXPECT_DOUBLE_EQ(map->verticalScrollPosition(), dragged.y + 12);

    // Held still and lifted, the view stays where the finger left it.
    advance(200);
    const display::Point left = scroll();
    support::lift(finger);
    advance(1000);
    EXPECT_FALSE(map->isScrolling());
    EXPECT_EQ(scroll(), left);
}

TEST_F(MapScreenTest, ATutorialFindsAStageByItsIdAndItsCloneActsAsATap) {
    Continent continent(*user, "1_1", 8);
    continent.stage(2).setStars(1);
    std::vector<kernel::LocationVO*> selected;
    map->onLocationSelected.add(unowned([&](kernel::LocationVO* location) { selected.push_back(location); }));
    show(continent);

    ITutorialComponent* highlighted = nullptr;
    TutorialComponents::instance().onHighlight.add(
        unowned([&highlighted](ITutorialComponent& component) { highlighted = &component; }));
    TutorialComponents::instance().requestHighlight("MAP_STAGE_PROVIDER_1_1_2");
    ASSERT_NE(highlighted, nullptr);
    const auto clone = highlighted->createTutorialClone();
    const auto* icon = dynamic_cast<LocationIconComponent*>(clone.get());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->location(), &continent.stage(2));

    // The clone draws what the map draws from the start: the still picture, or the animation of a location placed
    // as animated.
    stage->addChild(*clone);
    clone->validate();
    EXPECT_TRUE(icon->picture().visible());
    EXPECT_FALSE(icon->movie() && icon->movie()->visible());
    clone->removeFromParent();
    continent.stage(2).properties().isAnimation = true;
    auto animated = make<LocationIconComponent>(&continent.stage(2));
    stage->addChild(*animated);
    animated->validate();
    ASSERT_NE(animated->movie(), nullptr);
    EXPECT_TRUE(animated->movie()->visible());
    animated->removeFromParent(/*andDispose=*/true);

    highlighted->tutorialInteraction();
    ASSERT_EQ(selected.size(), 1U);
    EXPECT_EQ(selected.front(), &continent.stage(2));
}

TEST_F(MapScreenTest, HarvestableSpotsSparkleAndBurstWhileTheirRewardFlies) {
    for (const char* name : {"free", "free_harvest", "premium", "premium_harvest"}) {
        const std::string path = std::string("assets/particles/resource/") + name + ".pex";
        writePackageFile("data/" + path, support::builtContentFile(path));
        assets::Asset::enqueue(path);
    }
    assets::Asset::loadQueue();
    advance(0);
    Continent continent(*user, "1_1", 1);
    continent.vo->resources.set("premium", kernel::CurrencyE::PREMIUM);
    auto& free = **continent.vo->spots.find("1_1_1");
    free.setResource("free");
    free.setAmount(80);
    const auto premium = make<kernel::SpotVO>(*continent.vo, "1_1_2");
    premium->setResource("premium");
    premium->setAmount(4);

    const std::pair<kernel::SpotVO*, double> places[] = {{&free, 18}, {premium.get(), 22}};
    for (const auto& [spot, x] : places) {
        auto particles = make<LocationParticles>();
        particles->setLocation(spot);
        ASSERT_TRUE(particles->hasSparkle()) << spot->resource();
        EXPECT_EQ(particles->childAt(0).x(), x);

        std::vector<bool> rewarding;
        particles->onRewarding.add(unowned([&rewarding](bool flag) { rewarding.push_back(flag); }));
        particles->initRewardAnimation(kernel::AnimatedRewardE::FREE);
        EXPECT_TRUE(particles->hasBurst());
        particles->completeRewardAnimation(false);
        EXPECT_FALSE(particles->hasBurst());
        EXPECT_EQ(rewarding, (std::vector<bool>{true, false}));
    }

    // An empty spot shows no sparkle.
    free.setAmount(0);
    auto particles = make<LocationParticles>();
    particles->setLocation(&free);
    EXPECT_FALSE(particles->hasSparkle());
}

TEST_F(MapScreenTest, TheMarkerWalksAHundredUnitsASecondInAnArc) {
    Continent continent(*user, "1_1", 1);
    const auto at = [&continent](const std::string& id, double x, double y) {
        auto stage = make<StageVO>(*continent.vo, id);
        stage->properties().positionX = x;
        stage->properties().positionY = y;
        return stage;
    };
    const auto start = at("1_1_10", 100, 300);
    const auto above = at("1_1_11", 100, 150);
    const auto below = at("1_1_12", 100, 300);
    auto locator = make<AvatarLocator>();
    stage->addChild(*locator);

    EXPECT_DOUBLE_EQ(locator->jumpTo(*start, 0), 0.5);  // Hidden, it fades in where it is sent.
    advance(600);
    EXPECT_DOUBLE_EQ(locator->alpha(), 1);
    EXPECT_DOUBLE_EQ(locator->jumpTo(*above, 0), 1.5);
    advance(1000);  // Going up, the arc rises for two thirds of the way.
    EXPECT_NEAR(locator->arrow().y(), -150 * 0.25, 0.5);
    advance(600);
    EXPECT_NEAR(locator->y(), 150 - AvatarLocator::HEIGHT, 0.5);

    EXPECT_DOUBLE_EQ(locator->jumpTo(*below, 0), 1.5);
    advance(700);
    // A new jump starts from where the marker is, not from where it was going.
    const double halfway = locator->y();
    EXPECT_GT(halfway, 150 - AvatarLocator::HEIGHT);
    EXPECT_NEAR(locator->jumpTo(*above, 0), (halfway - (150 - AvatarLocator::HEIGHT)) / AvatarLocator::SPEED, 1e-9);
}

/// A phone's view, 20:9.
class MapScreenOnAWidePhoneTest : public MapScreenTest {
protected:
    MapScreenOnAWidePhoneTest() : MapScreenTest(556, 250) {}
};

/// Where the map scrolls to the marker, a button may not lie over a place that the view shows, however far from the
/// marker: with the marker at the third stage, the first stage, two stages away, stayed under the leaderboard button
/// at the left edge, since the view was moved only for what lies next to the marker.
TEST_F(MapScreenOnAWidePhoneTest, MovesTheViewSoThatNoButtonLiesOverAFarPlaceInIt) {
    Continent continent(*user, "1_1", 3);
    show(continent);
    ASSERT_EQ(map->locatorLocation(), &continent.stage(3));
    const display::Rect view{0, 0, 556, 250};
    const auto whole = [&view](const display::Rect& box) {
        return box.x >= view.x && box.y >= view.y && box.right() <= view.right() && box.bottom() <= view.bottom();
    };
    const auto plateOf = [this](const kernel::LocationVO& location) {
        return providerOf(location)->layer(Layer::Background)->boundsIn(nullptr);
    };
    const display::Rect first = plateOf(continent.stage(1));
    ASSERT_TRUE(whole(first)) << "the centred view shows the first stage whole";

    // A button over the first stage where the centred view shows it, clear of the marker and the stages beside it.
    auto button = make<display::Quad>(20, 20);
    button->setPosition(first.x + first.width / 2 - 10, first.y + first.height / 2 - 10);
    stage->addChild(*button);
    map->setCovers({{button.get(), true}});
    show(continent);
    const display::Rect moved = plateOf(continent.stage(1));
    EXPECT_FALSE(moved.intersects(button->boundsIn(nullptr)));
    EXPECT_GT(moved.intersection(view).width, moved.width / 2) << "the first stage is still in view";
    EXPECT_TRUE(whole(map->locator().boundsIn(nullptr)));
}

/// A tablet's view, 4:3.
class MapScreenOnTabletTest : public MapScreenTest {
protected:
    MapScreenOnTabletTest() : MapScreenTest(333, 250) {}
};

TEST_F(MapScreenOnTabletTest, CoversTheViewAndCentresTheMarker) {
    Continent continent(*user, "1_2", 4);
    continent.stage(3).setWait(600);  // A stage that waits is no place for the marker.
    person->setLevel(4);
    show(continent);
    EXPECT_DOUBLE_EQ(map->viewScale(), MapScreen::MIN_SCALE);
    ASSERT_EQ(map->locatorLocation(), &continent.stage(4));
    const auto& marked = continent.stage(4).properties();
    EXPECT_NEAR(map->horizontalScrollPosition(), marked.positionX * map->viewScale() - 333 / 2.0, 1);
    auto* waiting = providerOf(continent.stage(3));
    EXPECT_TRUE(waiting->layer(Layer::LockAndClock)->visible());
    ASSERT_NE(continent.stage(3).waitTimer(), nullptr);
    EXPECT_EQ(waiting->cooldownClock()->timer(), continent.stage(3).waitTimer());
    EXPECT_TRUE(waiting->cooldownClock()->visible());
    stage.screenshot("map-1_2-4x3");
}

TEST(StageProgressBarTest, FillsItsArcSegmentBySegment) {
    auto bar = make<StageProgressBar>();
    bar->setProgress(0.5);
    const double expected[] = {0.507, 0.379, 0.251, 0.123, -0.005, -0.005, -0.005, -0.005, -0.005, -0.005};
    for (int index = 0; index < StageProgressBar::SEGMENTS; ++index) {
        EXPECT_NEAR(bar->segmentRotation(index), expected[index], 1e-9) << index;
    }
    bar->setProgress(1.7);
    EXPECT_DOUBLE_EQ(bar->progress(), 1);
    bar->setProgress(-1);
    EXPECT_DOUBLE_EQ(bar->segmentRotation(9), StageProgressBar::START_ANGLE);
}

}  // namespace
}  // namespace gui
