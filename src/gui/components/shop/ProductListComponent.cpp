/*
 * Shows one section of tiles under a header and sizes it by the number of products and the columns
 * that fit. fitWidth() chooses the columns, setProducts() the tiles, and both end in arrange(),
 * which works out width, rows and height. Until products arrive, the section keeps the height of
 * its predicted rows with a hint in the middle.
 */
#include "gui/components/shop/ProductListComponent.h"

#include <cmath>

#include "platform/core/numbers.h"

namespace gui {
namespace {

constexpr double HEADER_HEIGHT = 18;

}  // namespace

// listLayout() runs while list_ is being initialized and reads the tile size and shownColumns_, so
// those members have to stay declared before list_.
ProductListComponent::ProductListComponent(std::string tag, LayerList::ProviderFactory provider, int layers,
                                           double tileWidth, double tileHeight, int columns, int predictedRows)
    : tag_(std::move(tag)),
      tileWidth_(tileWidth),
      tileHeight_(tileHeight),
      columns_(columns),
      shownColumns_(columns),
      predictedRows_(predictedRows),
      list_(make<LayerList>(provider, layers, listLayout())) {
    setName(tag_);
}

Layout ProductListComponent::listLayout() const {
    return TiledRowsLayout{.gap = GAP,
                           .horizontalAlign = HAlign::Left,
                           .verticalAlign = VAlign::Top,
                           .tile = {tileWidth_, tileHeight_},
                           .requestedColumnCount = shownColumns_};
}

double ProductListComponent::rowsHeight(int rows) const {
    if (rows <= 0) return 0;
    // Gaps lie only between rows: two rows of 100 give 200 + 10 + 7.5 = 217.5.
    return rows * tileHeight_ + GAP * (rows - 1) + BOTTOM_ROOM;
}

void ProductListComponent::initialize() {
    LayoutGroupLocaled::initialize();
    setLayout(VerticalLayout{.gap = 5, .horizontalAlign = HAlign::Center});
    headerBar_ = add<LayoutGroup>(AnchorLayout{});
    headerBar_->setBackgroundSkin(make<AtlasImageLoader>("hud/frg/sub_header", SCALED));
    header_ = headerBar_->add<Label>({.centerX = 0, .centerY = 0}, "bold");

    container_ = add<LayoutGroup>(AnchorLayout{});
    container_->place(*list_, {.top = 0, .left = 0});
    hint_ = container_->add<Label>({.centerX = 0, .centerY = 0}, "large_bold");
    arrange();
    localesChanged();
}

void ProductListComponent::fitWidth(double width) {
    // The last column needs no gap after it, hence the added GAP. Four tiles of 80 need 350: (350
    // + 10) / 90 = 4, while 349 gives 3. The clamp needs columns_ to be at least 1.
    const int fitting = numbers::toInt32(std::floor((width + GAP) / (tileWidth_ + GAP)));
    const int columns = std::clamp(fitting, 1, columns_);
    if (columns == shownColumns_) return;
    shownColumns_ = columns;
    list_->setListLayout(listLayout());
    arrange();
}

void ProductListComponent::arrange() {
    if (!container_) return;
    const double width = shownColumns_ * tileWidth_ + GAP * (shownColumns_ - 1);
    headerBar_->setSize(width / 2, HEADER_HEIGHT);
    list_->setWidth(width);
    // The hint stands in the middle of where the tiles would, and may take their width.
    hint_->setMaxWidth(width);
    const auto count = static_cast<double>(list_->data().size());
    // The count is a double so that a part-filled row counts whole: 5 tiles in 4 columns give
    // 1.25, so 2 rows.
    const int rows = std::max(numbers::toInt32(std::ceil(count / shownColumns_)), 1);
    const double height = rowsHeight(empty_ ? predictedRows_ : rows);
    container_->setSize(width, height);
    if (!empty_) list_->setHeight(height);
}

void ProductListComponent::localesChanged() {
    if (header_) header_->setText(localized("ui", "shopHeadline_" + tag_));
    if (hint_) hint_->setText(localized("ui", received_ ? "noProductsCurrently" : "loading"));
}

void ProductListComponent::setProducts(const std::optional<std::vector<Ref<Object>>>& products) {
    // Both flags are set before initializeNow(), because initialize() reads them for the hint's
    // text and the height.
    received_ = true;
    empty_ = !products || products->empty();
    if (!container_) initializeNow();
    list_->setData(products.value_or(std::vector<Ref<Object>>{}));
    hint_->setText(localized("ui", "noProductsCurrently"));
    hint_->setVisible(empty_);
    if (!empty_) arrange();
}

}  // namespace gui
