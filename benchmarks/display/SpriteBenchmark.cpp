#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/display/Image.h"
#include "platform/display/render/Painter.h"
#include "platform/gpu/Context.h"
#include "support/OffscreenStage.h"
#include "support/Simulation.h"

namespace {

constexpr int SPRITE_COUNT = 2000;
constexpr int COLUMNS = 50;
constexpr int REGION_COUNT = 16;
constexpr double REGION_SIDE = 16;

/// Fills the stage with rows of sprites, each row a group, from the regions of one page.
void addSprites(display::Stage& stage) {
    const auto page = display::Texture::fromBitmap(gpu::Bitmap(256, 16, 0xC0FF8040));
    Ref<display::Container> row;
    for (int i = 0; i < SPRITE_COUNT; ++i) {
        if (i % COLUMNS == 0) {
            row = stage.add<display::Container>();
            row->setY(6.0 * i / COLUMNS);
        }
        const display::Rect region{i % REGION_COUNT * REGION_SIDE, 0, REGION_SIDE, REGION_SIDE};
        row->add<display::Image>(make<display::Texture>(page->page(), 3, region))->setX(i % COLUMNS * 8.0);
    }
}

/// The display list's own share of a frame: walking the tree and gathering the quads.
void spritesGathered(benchmark::State& state) {
    const support::Simulation simulation;
    const support::OffscreenStage stage;
    addSprites(*stage);

    display::DrawList list;
    const double scale = stage->contentScale();
    for (auto _ : state) {
        list.clear();
        display::Painter(list, {.a = scale, .d = scale}, stage->viewPort(), scale).paint(*stage);
    }
    state.counters["batches"] = lists::count(list.batches());
}
BENCHMARK(spritesGathered)->Unit(benchmark::kMillisecond);

/// With the driver's share on the event thread, which for a software rasteriser includes the vertex work.
void spritesDrawn(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const support::Simulation simulation;
    support::OffscreenStage stage;
    addSprites(*stage);
    stage.render();

    for (auto _ : state) {
        stage->draw(stage.context());
        state.PauseTiming();
        stage.context().drawToBitmap();  // Waits for the GPU, so that frames do not pile up.
        state.ResumeTiming();
    }
    state.counters["drawCalls"] = stage->drawCount();
}
BENCHMARK(spritesDrawn)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
