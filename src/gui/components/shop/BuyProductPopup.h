#pragma once

#include "gui/components/core/Popup.h"

namespace gui {

class MultiLineLabel;

/// Asks the player to confirm a purchase for one of the game's currencies: the product's picture and amount, the
/// question and its description, and on the action button the price that the server takes, with the saving of a
/// running sale beside the picture.
class BuyProductPopup final : public Popup {
public:
    BuyProductPopup();

    kernel::ProductVO* product() const { return product_; }
    void setProduct(kernel::ProductVO* product);

    /// The sum of the amounts of the product's items.
    int total() const;
    /// The key of the question, which depends on the total for functional items.
    std::string questionKey() const;
    Label* amountLabel() const { return amountLabel_; }
    Label* saleLabel() const { return saleLabel_; }
    MultiLineLabel* question() const { return question_; }

    void dispose() override;

protected:
    void initialize() override;
    void localesChanged() override;

private:
    void redraw();

    Ref<kernel::ProductVO> product_;
    Ref<AtlasImageLoader> icon_;
    Ref<Label> amountLabel_;
    Ref<Label> saleLabel_;
    Ref<MultiLineLabel> question_;
    Ref<MultiLineLabel> description_;
};

}  // namespace gui
