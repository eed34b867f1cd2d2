/*
 * Lays out the card grid, the filter column and one shared action frame, and turns taps into
 * signals. Entries arrive through setMonsters and reach the grid through refill, which also runs
 * when the filter changes. A tap on a card whose monster is installed makes its entry the selected
 * one, fills the frame, places it over the card and scrolls the grid until card and buttons fit.
 * The frame's action then comes back to onFrameAction, which raises the matching signal with the
 * selected entry and hides the frame.
 */
#include "gui/components/collection/MonsterCollectionScreen.h"

#include "assets/Asset.h"
#include "gui/components/collection/MonsterCollectionFrame.h"
#include "gui/components/lists/ItemRendererList.h"
#include "gui/components/monster/CollectionEntry.h"
#include "gui/components/monster/CollectionFilter.h"
#include "gui/components/monster/MonsterItemRenderer.h"
#include "gui/components/text/MultiLineLabel.h"
#include "kernel/vo/monster/MonsterVO.h"
#include "platform/controls/Callout.h"

namespace gui {
namespace {

constexpr double GAP = 10;
constexpr double FILTER_LEFT = 5;
constexpr int COLUMNS = 4;

}  // namespace

MonsterCollectionScreen::MonsterCollectionScreen(bool tutorial) : tutorial_(tutorial) {}

std::vector<std::string> MonsterCollectionScreen::listAtlasInterest() const {
    return assets::Asset::STANDARD_ATLAS_LIST();
}

void MonsterCollectionScreen::initialize() {
    Screen::initialize();
    setLayout(VerticalLayout{.gap = GAP, .horizontalAlign = HAlign::Justify});
    auto body = add<LayoutGroup>(percent(100, 100), AnchorLayout{});

    grid_ = body->add<ItemRendererList>({.top = 0, .right = 0, .bottom = 0, .left = CollectionFilter::WIDTH});
    grid_->setItemRendererType<MonsterCollectionItemRenderer>();
    grid_->setLayout(TiledRowsLayout{.gap = GAP,
                                     .padding = Insets::all(GAP),
                                     .horizontalAlign = HAlign::Center,
                                     .verticalAlign = VAlign::Top,
                                     .tile = {MonsterItemParts::WIDTH, MonsterItemParts::HEIGHT},
                                     .requestedColumnCount = COLUMNS});
    grid_->setScrollPolicy(controls::ScrollPolicy::Off, controls::ScrollPolicy::On);
    grid_->setHasElasticEdges(true);
    grid_->setSnapScrollPositionsToPixels(true);
    // The grid passes a tutorial's tap on a card on as a tap whatever the screen's flag: the first training's tip
    // starts only once the screen is up, and its tap on the card must still open the card's frame.
    grid_->setTutorial(true);
    grid_->onTriggerComponent.add(bind(this, &MonsterCollectionScreen::onMonsterSelected));

    filters_ = body->add<CollectionFilter>({.top = 0, .bottom = 0, .left = FILTER_LEFT});
    filters_->onChange.add(bind(this, &MonsterCollectionScreen::refill));

    frame_ = make<MonsterCollectionFrame>();
    frame_->tutorial = tutorial_;
    // The frame is placed by its own show call in showFrame, so the anchor layout must leave it
    // alone. It is added to the body after the grid and the filters and therefore draws over both.
    frame_->setIncludeInLayout(false);
    frame_->onAction.add(bind(this, &MonsterCollectionScreen::onFrameAction));
    body->addChild(*frame_);
    // Shows entries that were set before the screen was initialized; refill had no grid to give
    // them to then.
    refill();
}

void MonsterCollectionScreen::dispose() {
    for (auto* signal : {&onEdit, &onUpgrade, &onHeal, &onBuy, &onFrame}) signal->removeAll();
    Screen::dispose();
    monsters_.clear();
    selected_ = nullptr;
}

void MonsterCollectionScreen::setMonsters(std::vector<Ref<CollectionEntry>> monsters) {
    monsters_ = std::move(monsters);
    refill();
}

void MonsterCollectionScreen::refill() {
    // setMonsters may come before initialize. The entries are kept in monsters_ and the refill at
    // the end of initialize picks them up.
    if (!grid_ || !filters_) return;
    grid_->setDataProvider(filters_->filter(monsters_));
}

void MonsterCollectionScreen::initRewarding(kernel::MonsterVO* monster) {
    if (!grid_) return;
    grid_->informRenderer<MonsterItemRenderer>([monster](MonsterItemRenderer& item) { item.rewarding(monster); });
}

void MonsterCollectionScreen::onMonsterSelected(Object* item, controls::ItemRenderer* renderer) {
    auto* entry = dynamic_cast<CollectionEntry*>(item);
    if (!entry || !renderer) return;
    const bool installed =
        entry->monster && assets::Asset::provider().hasKey("xml/monsters/" + entry->monster->sku() + ".xml");
    // A monster without its definition file gets a callout on its card instead of the frame, and
    // the previous selection stays as it was.
    if (!installed) {
        auto text = make<MultiLineLabel>("callout");
        text->setWidth(CALLOUT_WIDTH);
        text->setText(localized("callouts", "monsterUnavailable"));
        controls::Callout::show(*text, *renderer);
        return;
    }
    selected_ = entry;
    frame_->setVo(entry);
    showFrame(*entry, *renderer);
}

void MonsterCollectionScreen::showFrame(CollectionEntry& entry, controls::ItemRenderer& renderer) {
    // The card's corner goes through global coordinates into those of the grid, so the scroll
    // position is already accounted for: a y below 0 means that the card starts above the visible
    // part.
    const Point origin = grid_->globalToLocal(renderer.localToGlobal({0, 0}));
    const Rect item{origin.x, origin.y, renderer.width(), renderer.height()};
    // The frame is a child of the body, not of the grid, so the grid's own offset is added to its
    // limits and to the card's position. The left limit keeps it clear of the filter column.
    frame_->minX = grid_->x();
    frame_->maxX = grid_->x() + grid_->width();
    frame_->minY = 0;
    frame_->maxY = grid_->y() + grid_->height();
    frame_->show(grid_->x() + item.x, grid_->y() + item.y, item.width, item.height);
    onFrame.execute(&entry);

    // The frame needs 30 above the card and roomBelow under it. With the card at y 10, top is -20,
    // so a scroll position of 50 becomes 30, and one of 15 stops at 0. If the needed bottom is 330
    // in a grid 300 high, the position grows by 30. When both edges stick out, the top wins.
    const double top = item.y - FRAME_ABOVE;
    const double bottom = item.y + item.height + MonsterCollectionFrame::roomBelow(entry);
    const double current = grid_->verticalScrollPosition();
    double target = current;
    if (top < 0)
        target = numbers::max(current + top, 0);
    else if (bottom > grid_->height())
        target = current + (bottom - grid_->height());
    // The duration grows with the distance to keep the speed constant: 30 points at 100 per second
    // take 0.3 seconds.
    if (target != current)
        grid_->scrollToPosition(grid_->horizontalScrollPosition(), target,
                                std::abs(target - current) / SCROLL_POINTS_PER_SECOND);
}

void MonsterCollectionScreen::onFrameAction(const std::optional<std::string>& action) {
    // Any action other than heal, buy and upgrade, an empty one included, ends in the last branch
    // and raises onEdit.
    CollectionEntry* entry = selected_;
    if (action == MonsterCollectionFrame::HEAL)
        onHeal.execute(entry);
    else if (action == MonsterCollectionFrame::BUY)
        onBuy.execute(entry);
    else if (action == MonsterCollectionFrame::UPGRADE)
        onUpgrade.execute(entry);
    else
        onEdit.execute(entry);
    frame_->hide();
}

}  // namespace gui
