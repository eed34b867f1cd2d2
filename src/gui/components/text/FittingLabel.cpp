#include "gui/components/text/FittingLabel.h"

#include "platform/display/TextField.h"

namespace gui {

void FittingLabel::draw() {
    // The style's size is taken before the first fit sets a size of its own.
    if (!styleSize_) styleSize_ = textFormat().size;
    display::TextFormat format = textFormat();
    format.size = *styleSize_;
    const double room = actualWidth() - padding().horizontal();
    // Letters do not narrow quite in step with their size, so a guess is measured again; the last leaves a tenth to
    // spare.
    const auto probe = make<display::TextField>(text(), format);
    constexpr int MOST_TRIES = 4;
    for (int tries = 0; tries < MOST_TRIES && room > 0; ++tries) {
        const double needed = probe->measure().x;
        if (needed <= room) break;
        format.size *= room / needed * (tries + 1 < MOST_TRIES ? 1 : 0.9);
        probe->setFormat(format);
    }
    if (format != textFormat()) setTextFormat(format);
    Label::draw();
}

}  // namespace gui
