/*
 * Lays out a bar in one pass whose order matters: the two rows are scaled to fit and measured, the
 * title is shrunk into the width they leave, the bar takes its size, and only then is everything
 * positioned from the actual size. A row that changes outside this pass asks for a new one.
 */
#include "platform/controls/Header.h"

#include "platform/controls/Label.h"
#include "platform/display/TextField.h"

namespace controls {

Header::Header() : field_(add<display::TextField>()), left_(add<LayoutGroup>()), right_(add<LayoutGroup>()) {}

Header::~Header() = default;

void Header::draw() {
    const HorizontalLayout row{.gap = gap_.value, .verticalAlign = VAlign::Middle};
    left_->setLayout(row);
    right_->setLayout(row);
    // Changes the scale of the rows, so it has to run before their sizes are read.
    fitRows();
    const Size left = validatedSize(*left_);
    const Size right = validatedSize(*right_);
    const double beforeTitle = padding().left + left.width + titleGap_.value;
    const double afterTitle = padding().right + right.width + titleGap_.value;

    field_->setText(title_);
    const Extent forTitle = room()[X].inset(beforeTitle + afterTitle);
    const Size title = fitText(*field_, format_.value, effect_.value, valueOr(forTitle.fixed, forTitle.max));
    setMeasuredSize({beforeTitle + title.width + afterTitle,
                     std::max({left.height, title.height, right.height}) + padding().vertical()});

    const double middle = padding().top + (actualHeight() - padding().vertical()) / 2;
    // Centred on the bar unless a row is in the way: on a bar 400 wide, a title 100 wide would
    // start at 150, but with `beforeTitle` at 170 it starts there.
    const Extent titleX{.min = beforeTitle, .max = actualWidth() - afterTitle - title.width};
    left_->setPosition(padding().left, middle - left.height / 2);
    right_->setPosition(actualWidth() - padding().right - right.width, middle - right.height / 2);
    field_->setPosition(titleX.clamp((actualWidth() - title.width) / 2), middle - title.height / 2);
    if (titleIcon_) {
        titleIcon_->setPosition(field_->x() - titleIcon_->width() + titleIconOffset_.x,
                                middle - titleIcon_->height() / 2 + titleIconOffset_.y);
    }
}

void Header::fitRows() {
    // Measured widths include the scale, so the shrinking of an earlier pass is undone first.
    left_->setScale(1);
    right_->setScale(1);
    const Extent width = room()[X];
    if (!isSet(width.fixed)) return;
    // Rows that would run into each other on a narrow bar both shrink, by the same share, until they meet the gap.
    const double rows = validatedSize(*left_).width + validatedSize(*right_).width;
    const double room = width.fixed - padding().horizontal() - titleGap_.value;
    if (rows <= room || room <= 0) return;
    // With 360 of room and rows 300 and 150 wide, the scale is 360 / 450 = 0.8, which makes them
    // 240 and 120.
    left_->setScale(room / rows);
    right_->setScale(room / rows);
}

void Header::setTitleIcon(display::DisplayObject* icon, display::Point offset) {
    if (titleIcon_) removeChild(*titleIcon_);
    titleIcon_ = icon;
    titleIconOffset_ = offset;
    if (icon) addChild(*icon);
    invalidate(Invalid::Layout);
}

void Header::childLayoutChanged(Control&) {
    // `fitRows` scales the rows during `draw`, which reports back here; without the check each
    // pass would ask for another.
    if (!isValidating()) invalidate(Invalid::Layout);
}

}  // namespace controls
