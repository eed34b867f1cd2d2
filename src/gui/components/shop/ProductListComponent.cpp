#include "gui/components/shop/ProductListComponent.h"

#include <cmath>

#include "platform/core/numbers.h"

namespace gui {
namespace {

constexpr double HEADER_HEIGHT = 18;

}  // namespace

ProductListComponent::ProductListComponent(std::string tag, LayerList::ProviderFactory provider, int layers,
                                           double tileWidth, double tileHeight, int columns, int predictedRows)
    : tag_(std::move(tag)),
      tileWidth_(tileWidth),
      tileHeight_(tileHeight),
      columns_(columns),
      predictedRows_(predictedRows),
      list_(make<LayerList>(provider, layers,
                            TiledRowsLayout{.gap = GAP,
                                            .horizontalAlign = HAlign::Left,
                                            .verticalAlign = VAlign::Top,
                                            .tile = {tileWidth, tileHeight},
                                            .requestedColumnCount = columns})) {
    setName(tag_);
}

double ProductListComponent::rowsHeight(int rows) const {
    if (rows <= 0) return 0;
    return rows * tileHeight_ + GAP * (rows - 1) + BOTTOM_ROOM;
}

void ProductListComponent::initialize() {
    LayoutGroupLocaled::initialize();
    const double width = columns_ * tileWidth_ + GAP * (columns_ - 1);
    setLayout(VerticalLayout{.gap = 5, .horizontalAlign = HAlign::Center});
    auto header = add<LayoutGroup>(AnchorLayout{});
    header->setSize(width / 2, HEADER_HEIGHT);
    header->setBackgroundSkin(make<AtlasImageLoader>("hud/frg/sub_header", SCALED));
    header_ = header->add<Label>({.centerX = 0, .centerY = 0}, "bold");

    container_ = add<LayoutGroup>(AnchorLayout{});
    container_->setSize(width, rowsHeight(predictedRows_));
    container_->place(*list_, {.top = 0, .left = 0});
    list_->setWidth(width);
    hint_ = container_->add<Label>({.centerX = 0, .centerY = 0}, "large_bold");
    hint_->setWidth(width / 2);
    localesChanged();
}

void ProductListComponent::localesChanged() {
    if (header_) header_->setText(localized("ui", "shopHeadline_" + tag_));
    if (hint_) hint_->setText(localized("ui", received_ ? "noProductsCurrently" : "loading"));
}

void ProductListComponent::setProducts(const std::optional<std::vector<Ref<Object>>>& products) {
    received_ = true;
    empty_ = !products || products->empty();
    if (!container_) initializeNow();
    list_->setData(products.value_or(std::vector<Ref<Object>>{}));
    hint_->setText(localized("ui", "noProductsCurrently"));
    hint_->setVisible(empty_);
    if (!empty_) {
        const int count = static_cast<int>(products->size());
        const int rows = std::max(numbers::toInt32(std::ceil(count / static_cast<double>(columns_))), 1);
        container_->setHeight(rowsHeight(rows));
        list_->setHeight(rowsHeight(rows));
    }
}

}  // namespace gui
