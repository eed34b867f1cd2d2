/*
 * Shows a localized message that explains which precondition failed, with the title of the tested
 * monster filled in. The precondition may be set before or after initialization: both paths call
 * the same refresh, which waits until the precondition and the label are there.
 */
#include "gui/components/combat/popups/PreconditionUnfulfilledPopup.h"

#include "gui/components/text/ScrollLabel.h"
#include "kernel/vo/item/PreconditionVO.h"
#include "kernel/vo/monster/MonsterVO.h"

namespace gui {

PreconditionUnfulfilledPopup::PreconditionUnfulfilledPopup() : Popup({}, false, true) {
    setTitle(localized("ui", "preconditionUnfulfilledPopupTitle"));
    addStyleName("small");
}

void PreconditionUnfulfilledPopup::dispose() {
    precondition_ = nullptr;
    Popup::dispose();
}

void PreconditionUnfulfilledPopup::setPrecondition(kernel::PreconditionVO* precondition) {
    precondition_ = precondition;
    refresh();
}

std::string PreconditionUnfulfilledPopup::text() const {
    return label_ ? label_->text() : std::string();
}

void PreconditionUnfulfilledPopup::initialize() {
    Popup::initialize();
    setLayout(AnchorLayout{});
    label_ = add<ScrollLabel>(fill(), "small");
    refresh();
}

void PreconditionUnfulfilledPopup::refresh() {
    if (!precondition_ || !label_) return;
    const kernel::MonsterVO* target = precondition_->target();
    // A precondition without a target is allowed; the message then gets an empty text in place of
    // the title.
    label_->setText(localized("ui", precondition_->resourceId(), {target ? target->title() : std::string()}));
}

}  // namespace gui
