/*
 * Adds an outline to the collection's card and switches it with the entry's team flag at each data
 * commit. The outline is built once in initialize() and reused for whichever entry the card shows.
 */
#include "gui/components/grouping/GroupingMonsterCollectionItemRenderer.h"

#include "gui/components/monster/CollectionEntry.h"

namespace gui {
namespace {

constexpr double OUTLINE_OVERHANG = 2;

}  // namespace

void GroupingMonsterCollectionItemRenderer::initialize() {
    MonsterCollectionItemRenderer::initialize();
    // Under every other part of the foreground, so that the bars and icons stay on top of it.
    outline_ = make<AtlasImageLoader>("hud/frg/selected_outline", SCALED);
    outline_->setPosition(-OUTLINE_OVERHANG, -OUTLINE_OVERHANG);
    // Twice the overhang, because the outline starts 2 before the card's edge and must end 2
    // beyond the opposite one.
    outline_->setSize(MonsterItemParts::WIDTH + 2 * OUTLINE_OVERHANG, MonsterItemParts::HEIGHT + 2 * OUTLINE_OVERHANG);
    outline_->setVisible(false);
    parts().inner(MonsterItemParts::HUD_FRG_LAYER)->addChildAt(*outline_, 0);
}

void GroupingMonsterCollectionItemRenderer::commitData() {
    MonsterCollectionItemRenderer::commitData();
    const auto* entry = this->entry();
    // A card without an entry shows no outline.
    if (outline_) outline_->setVisible(entry && entry->team);
}

void GroupingMonsterCollectionItemRenderer::dispose() {
    MonsterCollectionItemRenderer::dispose();
    outline_ = nullptr;
}

bool GroupingMonsterCollectionItemRenderer::outlineShown() const {
    return outline_ && outline_->visible();
}

}  // namespace gui
