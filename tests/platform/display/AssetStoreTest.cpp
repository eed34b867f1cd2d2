/*
 * Feeds an AssetStore files of several kinds and checks what each becomes, how failures surface
 * and in which order load requests complete. offer() writes a file and queues it, loadQueue() asks
 * for what is queued, and advance() lets the loading finish before results are read.
 */
#include "platform/display/AssetStore.h"
#include "support/Fixture.h"
#include "support/display.h"

namespace display {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Store : public support::Fixture {
protected:
    void offer(const std::string& path, const std::string& bytes) {
        writePackageFile(path, bytes);
        store->enqueue("app:/" + path);
    }

    Ref<AssetStore> store = make<AssetStore>(2, 1);
};

TEST_F(Store, KeepsEachFileAsWhatItIs) {
    offer("a/hud-1.xml", R"(<TextureAtlas imagePath="hud-1.atf">
        <SubTexture name="hud/run_02" x="0" y="0" width="6" height="6"/>
        <SubTexture name="hud/run_01" x="6" y="0" width="12" height="6"/>
        <SubTexture name="hud/stop" x="18" y="0" width="6" height="6"/></TextureAtlas>)");
    // The page is queued after the description that names it, so the atlas can be built only when
    // both have arrived.
    offer("a/hud-1.atf", support::texturePage(gpu::Bitmap(24, 6), 1.5));
    offer("a/rules.xml", "<rules/>");
    offer("a/tree.json", "[7]");
    offer("a/texts.properties", "a=b");
    store->loadQueue({});
    advance(0);

    const TextureList run = store->textures("hud/run");
    ASSERT_EQ(run.size(), 2);
    EXPECT_EQ(run[0]->width(), 4);
    EXPECT_EQ(store->xml("rules").name(), "rules");
    EXPECT_EQ((*store->json("tree"))[0].number(), 7);
    EXPECT_THAT(store->bytesNames(), ElementsAre("texts"));
    EXPECT_THAT(platformWarnings, ElementsAre());
}

TEST_F(Store, EveryRequestCompletesAfterWhatWasQueuedBeforeIt) {
    std::vector<std::string> log;
    // With nothing queued this completes at once, before advance() is called.
    store->loadQueue(unowned([&] { log.push_back("empty"); }));
    store->enqueue("app:/absent.xml");
    offer("broken.json", "{");
    store->loadQueue(unowned([&] {
        log.push_back("failed");
        offer("nested.txt", "!");
        store->loadQueue(unowned([&] { log.push_back("nested" + *store->bytes("nested")); }));
    }));
    // Asked for before the nested request, which is made only when the callback above runs, so it
    // completes ahead of it.
    store->loadQueue(unowned([&] { log.push_back("joined"); }));
    EXPECT_THAT(log, ElementsAre("empty"));

    advance(0);
    EXPECT_THAT(log, ElementsAre("empty", "failed", "joined", "nested!"));
    // Neither failure keeps a request from completing; each leaves one warning.
    EXPECT_THAT(platformWarnings, ElementsAre(HasSubstr("absent.xml"), HasSubstr("broken.json")));
}

}  // namespace
}  // namespace display
