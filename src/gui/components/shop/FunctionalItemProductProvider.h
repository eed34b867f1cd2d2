#pragma once

#include "gui/components/shop/DefaultProductProvider.h"

namespace gui {

/// The tile of a functional item: the default tile with a line below it that tells how many the player holds, and
/// of how many at most where the stock is limited.
class FunctionalItemProductProvider final : public DefaultProductProvider {
public:
    static constexpr double HEIGHT = 115;
    static constexpr double INVENTORY_HEIGHT = 15;

    void destructor() override;
    std::string ownedText() const { return owned_ ? owned_->text() : std::string(); }

protected:
    double height() const override { return HEIGHT; }
    double paddingBottom() const override { return INVENTORY_HEIGHT; }
    void refreshMore() override;

private:
    Ref<Label> owned_;
};

}  // namespace gui
