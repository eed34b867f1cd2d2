/*
 * Draws one language as two layers, flag and title, that are created separately and filled from
 * the same record, whichever comes first.
 */
#include "gui/components/settings/LanguageProvider.h"

#include "kernel/vo/user/LanguageVO.h"

namespace gui {

namespace {

constexpr double TITLE_LEFT = 15;

Ref<LayoutGroup> itemBox() {
    auto box = make<LayoutGroup>(AnchorLayout{});
    box->setSize(LanguageProvider::WIDTH, LanguageProvider::HEIGHT);
    return box;
}

}  // namespace

Object* LanguageProvider::vo() const {
    return vo_.get();
}

void LanguageProvider::setVo(Object* vo) {
    vo_ = dynamic_cast<kernel::LanguageVO*>(vo);
    refresh();
}

Ref<DisplayObject> LanguageProvider::createContent(int layerIndex) {
    auto box = itemBox();
    if (layerIndex == 0) {
        flag_ = box->add<AtlasImageLoader>({.left = 0, .centerY = 0});
    } else {
        title_ = box->add<Label>({.left = TITLE_LEFT, .centerY = 0}, "small_bold");
    }
    refresh();
    return box;
}

// Runs after setVo and after each createContent, so it skips a layer that is not built yet. With
// no record, or one of another type, it returns and the last flag and title stay.
void LanguageProvider::refresh() {
    if (!vo_) return;
    if (flag_) flag_->setTextureName("hud/flags/" + vo_->flag());
    if (title_) title_->setText(vo_->title());
}

void LanguageProvider::destructor() {
    vo_ = nullptr;
    flag_ = nullptr;
    title_ = nullptr;
}

}  // namespace gui
