#pragma once

#include "gui/components/chest/ChamberSlotProvider.h"

namespace gui {

/// A chamber slot that the player starts and may open at once for premium currency: it adds the price tag of the
/// skip, which falls with every tick of an unlocking chest and shows the whole wait's price for a waiting one.
class FreeChamberSlotProvider final : public ChamberSlotProvider {
public:
    static constexpr double PRICE_WIDTH = 26;
    static constexpr double PRICE_HEIGHT = 14;

    const std::string& priceText() const;
    bool priceShown() const;

protected:
    void updateTime(bool waiting) override;
    void addDecorations(LayoutGroup& layer) override;
    void addTexts(LayoutGroup& layer) override;
    void updateDecorations() override;
    void updateTexts() override;

private:
    /// An unlocking chest, or one whose slot cannot start now, may be opened for premium currency.
    bool priced() const;

    Ref<AtlasImageLoader> priceBackground_, priceIcon_;
    Ref<LayoutGroup> priceGroup_;
    Ref<Label> priceLabel_;
};

}  // namespace gui
