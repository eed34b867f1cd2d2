#pragma once

#include "gui/components/core/LayerList.h"
#include "gui/components/core/LayoutGroupLocaled.h"

namespace gui {

/// One titled section of the shop: a header, the tiles of one product tag in rows, and a hint while there are none.
/// The section carries its tag as its name. Where the screen is too narrow for its columns it shows fewer, so that
/// every row stays whole.
class ProductListComponent final : public LayoutGroupLocaled {
public:
    static constexpr double GAP = 10;
    static constexpr double BOTTOM_ROOM = 7.5;

    ProductListComponent(std::string tag, LayerList::ProviderFactory provider, int layers, double tileWidth,
                         double tileHeight, int columns, int predictedRows);

    const std::string& tag() const { return tag_; }
    /// Null or empty shows that there is nothing on offer.
    void setProducts(const std::optional<std::vector<Ref<Object>>>& products);
    bool hasProducts() const { return received_; }
    LayerList& list() const { return *list_; }
    std::string hintText() const { return hint_ ? hint_->text() : std::string(); }
    bool hintShown() const { return hint_ && hint_->visible(); }
    double containerHeight() const { return container_ ? container_->height() : 0; }
    /// The height of so many rows of tiles.
    double rowsHeight(int rows) const;
    /// Shows as many of its columns as fit into the width, and at least one.
    void fitWidth(double width);
    int shownColumns() const { return shownColumns_; }

protected:
    void initialize() override;
    void localesChanged() override;

private:
    Layout listLayout() const;
    /// Sizes the header, the grid and its rows for the columns shown.
    void arrange();

    std::string tag_;
    double tileWidth_;
    double tileHeight_;
    int columns_;
    int shownColumns_;
    int predictedRows_;
    Ref<LayerList> list_;
    bool received_ = false;
    bool empty_ = true;
    Ref<LayoutGroup> headerBar_;
    Ref<Label> header_;
    Ref<LayoutGroup> container_;
    Ref<Label> hint_;
};

}  // namespace gui
