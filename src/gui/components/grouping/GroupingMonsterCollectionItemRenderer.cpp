#include "gui/components/grouping/GroupingMonsterCollectionItemRenderer.h"

#include "gui/components/grouping/GroupingCollectionEntry.h"
#include "gui/components/monster/MonsterCardComponent.h"
#include "gui/components/tutorial/TutorialLayoutGroup.h"
#include "kernel/vo/monster/MonsterVO.h"

namespace gui {
namespace {

constexpr double OUTLINE_OVERHANG = 2;

}  // namespace

GroupingMonsterCollectionItemRenderer::GroupingMonsterCollectionItemRenderer() {
    setLayout(AnchorLayout{});
    setSize(WIDTH, HEIGHT);
}

void GroupingMonsterCollectionItemRenderer::dispose() {
    if (listened_) listened_->radio.remove(bind(this, &GroupingMonsterCollectionItemRenderer::monsterChanged));
    listened_ = nullptr;
    outline_ = nullptr;
    ItemRenderer::dispose();
}

void GroupingMonsterCollectionItemRenderer::setData(Object* data) {
    if (listened_) listened_->radio.remove(bind(this, &GroupingMonsterCollectionItemRenderer::monsterChanged));
    const auto* entry = dynamic_cast<GroupingCollectionEntry*>(data);
    listened_ = entry ? entry->monster : nullptr;
    if (listened_) listened_->radio.add(bind(this, &GroupingMonsterCollectionItemRenderer::monsterChanged));
    ItemRenderer::setData(data);
}

void GroupingMonsterCollectionItemRenderer::commitData() {
    removeChildren(true);
    outline_ = nullptr;
    const auto* entry = dynamic_cast<GroupingCollectionEntry*>(data());
    if (!entry || !entry->monster) return;
    outline_ = add<AtlasImageLoader>(fill(-OUTLINE_OVERHANG), "hud/frg/selected_outline", SCALED);
    outline_->setVisible(entry->team);
    auto card = make<MonsterCardComponent>(entry->monster.get());
    card->setTouchable(false);
    place(*card, fill());
    // Tutorials find the card by its monster, once the monster's content is there.
    auto hit =
        make<TutorialLayoutGroup>(nullptr, bind(this, [this](Object*) { onTutorialInteraction.execute(data()); }),
                                  std::string(HIGHLIGHT_PREFIX) + "_" + entry->monster->sku(), data(), data());
    place(*hit, fill());
}

bool GroupingMonsterCollectionItemRenderer::outlineShown() const {
    return outline_ && outline_->visible();
}

}  // namespace gui
