/*
 * Builds a screen of a label, buttons, an image and a list, lets it settle for thirty frames, then
 * requires three more frames to pass without a heap allocation or a layout pass. The nested group
 * counts its own draw() calls to reveal layout work, and the allocation counter is read on both
 * sides of the measured frames.
 */
#include "platform/controls/Button.h"
#include "platform/controls/ControlsFixture.h"
#include "platform/controls/Label.h"
#include "platform/controls/scroll/List.h"
#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "support/allocations/AllocationCounter.h"

namespace controls {
namespace {

class SteadyFrame : public ControlsFixture {};

TEST_F(SteadyFrame, AllocatesNothingAndLaysNothingOut) {
    struct Counting : LayoutGroup {
        void draw() override {
            ++draws;
            LayoutGroup::draw();
        }
        int draws = 0;
    };
    struct Item : virtual Object {};

    const auto screen = root->add<Counting>();
    screen->setLayout(VerticalLayout{.gap = 4, .padding = Insets::all(3)});
    screen->add<Label>("", "A title that stays")->setTextEffect(display::TextEffect::glow(0xFF0000, 1, 4, 2));
    for (int i = 0; i < 3; ++i) screen->add<Button>("", "Press")->setSize(80, 20);
    screen->addChild(*make<display::Image>(display::Texture::fromColor(8, 8, 0xFF00FF00)));
    const auto list = screen->add<List>();
    list->setSize(80, 60);
    list->setItemRendererFactory([] {
        auto renderer = make<ItemRenderer>();
        renderer->setHeight(20);
        return renderer;
    });
    // Ten renderers 20 high would need 200, while the list is 60 high, so the data is larger than
    // the view.
    std::vector<Ref<Item>> items(10);
    std::ranges::generate(items, [] { return make<Item>(); });
    list->setDataProvider(items);

    // The software driver of the test machine compiles its shader variants in the first frames.
    gpu::Context& context = stage.context();
    for (int i = 0; i < 30; ++i) {
        stage->advance(1.0 / 60);
        stage->draw(context);
    }
    const int drawsBefore = screen->draws;
    // From here to the comparison, an allocation by the test itself would count too.
    const std::size_t before = support::allocationCount();
    for (int i = 0; i < 3; ++i) {
        stage->advance(1.0 / 60);
        stage->draw(context);
    }
    EXPECT_EQ(support::allocationCount(), before);
    EXPECT_EQ(screen->draws, drawsBefore);
    // A stage that drew nothing would pass the two checks above.
    EXPECT_GT(stage->drawCount(), 0);
}

}  // namespace
}  // namespace controls
