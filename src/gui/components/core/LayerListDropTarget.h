#pragma once

#include "gui/components/core/LayerList.h"
#include "platform/controls/DragDrop.h"

namespace gui {

/// A layer list that also takes drops, so that its owner can tell which item a dragged thing landed on.
class LayerListDropTarget final : public LayerList, public DropTarget {
public:
    using LayerList::LayerList;
};

}  // namespace gui
