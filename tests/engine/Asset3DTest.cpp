/*
 * Exercises the loading, naming, caching and restoring of 3D assets. Tests write files into the
 * package, some of them copied from the build folder, queue them and run the queue; the finished
 * content is then looked up by base name in the manager. A queue that holds something needs a GPU
 * context and turns of the loop, so the tests that run one request a context first and then drive
 * the loop. Progress reaches 0.9 with the files and goes from there to 1 while atlases are built.
 * Several tests lose the context, damage a file or put the application in the background to check
 * what survives.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "assets/Asset.h"
#include "assets/MobileAssetProvider.h"
#include "engine/utils/Asset3D.h"
#include "engine/utils/Asset3DManager.h"
#include "engine/utils/EmbeddedAssets.h"
#include "engine/utils/LRUCache.h"
#include "engine/utils/Scene3DUtils.h"
#include "engine/utils/TextureAtlas3D.h"
#include "platform/gpu/Context.h"
#include "platform/gpu/Surface.h"
#include "platform/gpu/TextureFile.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/EventLoop.h"
#include "platform/runtime/loop.h"
#include "platform/scene3d/animation/AnimationController.h"
#include "platform/scene3d/geometry/Geometry.h"
#include "platform/scene3d/geometry/primitives.h"
#include "platform/scene3d/graph/Mesh.h"
#include "platform/scene3d/material/Material.h"
#include "platform/scene3d/render/Context3DResource.h"
#include "support/HttpServer.h"
#include "support/display.h"
#include "support/folders.h"
#include "support/kernel/KernelFixture.h"

namespace engine {
namespace {

using testing::ElementsAre;

// Reads in binary mode, as the atlas pages must come through byte for byte. A file that is not
// there gives an empty string, and pagesHolding relies on that to find the end of an atlas.
std::string builtFile(const std::string& path) {
    std::ifstream file(std::filesystem::path(support::buildFolder()) / "content" / "all" / "data" / path,
                       std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

EmbeddedContent makeLogo() {
    return gpu::Bitmap(4, 4, 0xFF0000FF);
}
EmbeddedContent makeNotes() {
    return runtime::Bytes("notes");
}
EmbeddedContent makeConfig() {
    return *runtime::Json::parse(R"({"speed": 3})");
}

class Assets3D : public support::KernelFixture {
protected:
    static Asset3DManager& setUp() {
        Asset3D::setup(*make<assets::MobileAssetProvider>("android"));
        return Asset3D::manager();
    }

    // ASSERT_TRUE returns from this helper only, so a test goes on after a failed request, though
    // it is already marked as failed.
    void requestContext() {
        gpu::Surface::instance().requestContext(gpu::Surface::BASELINE);
        ASSERT_TRUE(runUntil([] { return gpu::Surface::instance().context() != nullptr; }));
    }

    /// Runs the queue to its end and returns what it reported.
    std::vector<double> runQueue() {
        // The callback writes into this local vector, so the function has to wait for the final
        // report of 1 before it returns.
        std::vector<double> reports;
        Asset3D::manager().loadQueue(unowned([&reports](double progress) { reports.push_back(progress); }));
        EXPECT_TRUE(runUntil([&reports] { return !reports.empty() && reports.back() == 1; }));
        return reports;
    }

    // The key serves as both the path under data/ and the queue entry; the result is later found
    // under the base name, so misc/a.json becomes a.
    void queueFile(const std::string& key, std::string_view bytes) {
        writePackageFile("data/" + key, bytes);
        Asset3D::enqueue(key);
    }

    // Being a member initialiser, this runs the setup after the kernel fixture is constructed and
    // before a test body starts, so each test finds the manager ready.
    Asset3DManager& manager = setUp();
};

TEST_F(Assets3D, AnEmptyQueueIsDoneAtOnceEvenBeforeThereIsAGpuContext) {
    int calls = 0;
    Asset3D::loadQueue(unowned([&calls] { calls += 1; }));
    EXPECT_EQ(calls, 1);
    EXPECT_THROW(Asset3D::setup(*make<assets::MobileAssetProvider>("android")), std::logic_error);
}

TEST_F(Assets3D, FilesAreToldApartByTheirFirstBytes) {
    requestContext();
    // Newlines and spaces before the brace are skipped when the kind is determined, but a tab is
    // not, so the second file, though valid JSON, is kept as a plain byte array.
    queueFile("misc/a.json", "\n  {\"speed\": 2}");
    queueFile("misc/b.json", "\t{\"speed\": 2}");
    // An empty element named r in little-endian UTF-16, after its byte order mark. The length is
    // given because the text holds zero bytes, at which a plain C string would end: two bytes of
    // mark and four characters of two bytes make 10.
    queueFile("xml/c.xml", std::string("\xFF\xFE<\0r\0/\0>\0", 10));
    queueFile("xml/d.xml", "<unclosed");
    const auto reports = runQueue();
    EXPECT_EQ((*manager.getObject("a"))["speed"].number(), 2);
    EXPECT_FALSE(manager.getObject("b"));
    EXPECT_NE(manager.getByteArray("b"), nullptr);
    EXPECT_EQ(manager.getXml("c")->name(), "r");
    EXPECT_FALSE(manager.getXml("d"));
    EXPECT_DOUBLE_EQ(reports[reports.size() - 2], 0.9);
}

TEST_F(Assets3D, AnAtlasPageBecomesAnAtlasOfItsRegionsOnceItsFilesAreIn) {
    requestContext();
    for (const char* extension : {".atf", ".xml"}) {
        writePackageFile(std::string("data/assets/android/x/3d-particles-1") + extension,
                         builtFile(std::string("assets/android/x/3d-particles-1") + extension));
    }
    // Page 3 exists while page 2 does not, so only the two files of page 1 may be queued.
    writePackageFile("data/assets/android/x/3d-particles-3.atf", "ATF");
    writePackageFile("data/assets/android/x/3d-particles-3.xml", "<TextureAtlas/>");
    Asset3D::enqueueAtlas("assets/{D}x/3d-particles");
    EXPECT_EQ(manager.numQueuedAssets(), 2) << "the walk ends at the first missing page";

    const auto reports = runQueue();
    // One atlas has to be built: half of the remaining tenth is reported first, giving 0.95, and
    // then 1. The middle value is spelled as a calculation because ElementsAre compares doubles
    // exactly.
    EXPECT_THAT(std::vector(reports.end() - 3, reports.end()), ElementsAre(0.9, 0.9 + (1 - 0.9) / 2, 1));
    EXPECT_NE(manager.getTextureAtlas("3d-particles-1"), nullptr);
    EXPECT_NE(dynamic_cast<SubTexture3D*>(Asset3D::getTexture("3d-particles/circle")), nullptr);
    EXPECT_EQ(manager.getTexture("3d-particles-1"), nullptr) << "the page belongs to its atlas now";

    Asset3D::enqueueAtlas("assets/{D}x/3d-particles");
    EXPECT_EQ(manager.numQueuedAssets(), 0) << "a loaded page is not queued again";
}

// Building an atlas from its page is quick, but a turn of the loop that waits for the clock waits for the next frame
// too, which takes long on a slow device: the atlases of a fight's load used to hold its bar still for seconds there.
TEST_F(Assets3D, TheAtlasesOfALoadAreBuiltInTurnsOfTheirOwnWithoutWaitingForTheClock) {
    requestContext();
    constexpr int PAGES = 4;
    for (int page = 1; page <= PAGES; ++page) {
        for (const char* extension : {".atf", ".xml"}) {
            const std::string path = "assets/android/x/3d-skybox-" + std::to_string(page) + extension;
            writePackageFile("data/" + path, builtFile(path));
        }
    }
    Asset3D::enqueueAtlas("assets/{D}x/3d-skybox");
    ASSERT_GE(manager.numQueuedAssets(), 2 * PAGES);
    std::vector<double> reports;
    manager.loadQueue(unowned([&reports](double progress) { reports.push_back(progress); }));
    // Brings the run at least to the point where the files are read and the atlases remain; the
    // turns that follow are counted from there.
    ASSERT_TRUE(runUntil([&reports] { return !reports.empty() && reports.back() >= 0.9; }));

    const auto clockBefore = clock.time;
    std::vector<std::size_t> reportsAfterTurn;
    // Allows three turns for each page, twelve in all. The bound keeps a run that needs the clock
    // to move from looping forever; the check for a last report of 1 would then fail.
    for (int turn = 0; turn < 3 * PAGES && reports.back() < 1; ++turn) {
        runtime::loop::turn();
        // If everything were built in one turn, the entries would all be the same number; two
        // different counts mean that reports came in separate turns.
        reportsAfterTurn.push_back(reports.size());
    }
    EXPECT_EQ(clock.time, clockBefore);
    EXPECT_EQ(reports.back(), 1) << "every atlas is built while the clock stands still";
    EXPECT_GE(std::set(reportsAfterTurn.begin(), reportsAfterTurn.end()).size(), 2u)
        << "the progress rises over several turns, not all at once";
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    EXPECT_NE(manager.getTextureAtlas("3d-skybox-" + std::to_string(PAGES)), nullptr);
}

/// The built atlas's pages that hold these regions and the number of its pages.
std::map<std::string, std::string> pagesHolding(const std::vector<std::string>& regions, int& pageCount) {
    std::map<std::string, std::string> pages;
    for (pageCount = 1;; ++pageCount) {
        const std::string xml = builtFile("assets/android/x/3d-skybox-" + std::to_string(pageCount) + ".xml");
        if (xml.empty()) break;
        for (const std::string& region : regions) {
            // The quotes on both sides make this match a whole region name and not the start of a
            // longer one.
            if (xml.find('"' + region + '"') != std::string::npos)
                pages[region] = "3d-skybox-" + std::to_string(pageCount);
        }
    }
    // The loop stops on the first number without a file, one past the last page: with pages 1 to 3
    // it stops at 4 and the count becomes 3.
    pageCount -= 1;
    return pages;
}

TEST_F(Assets3D, APageIsDecodedAtTheFirstLookUpOfOneOfItsRegionsAndThenDrawsItsPixels) {
    requestContext();
    int pageCount = 0;
    const auto pages = pagesHolding({"3d-skybox/meadow", "3d-skybox/cavern"}, pageCount);
    ASSERT_GT(pageCount, 2);
    // The two regions must lie on different pages, since decoding one page is later expected to
    // leave the other untouched.
    ASSERT_NE(pages.at("3d-skybox/meadow"), pages.at("3d-skybox/cavern"));
    for (int page = 1; page <= pageCount; ++page) {
        for (const char* extension : {".atf", ".xml"}) {
            const std::string file = "assets/android/x/3d-skybox-" + std::to_string(page) + extension;
            writePackageFile("data/" + file, builtFile(file));
        }
    }
    for (const char* extension : {".atf", ".xml"}) {
        writePackageFile(std::string("data/assets/android/x/3d-particles-1") + extension,
                         builtFile(std::string("assets/android/x/3d-particles-1") + extension));
    }
    Asset3D::enqueueAtlas("assets/{D}x/3d-skybox");
    Asset3D::enqueueAtlasDecodedWhenLoaded("assets/{D}x/3d-particles");
    runQueue();
    const auto kept = [this](const std::string& page) {
        return manager.getTextureAtlas(page)->texture().hasKeptFile();
    };
    for (int page = 1; page <= pageCount; ++page) EXPECT_TRUE(kept("3d-skybox-" + std::to_string(page)));
    EXPECT_FALSE(kept("3d-particles-1")) << "looked up only in running frames, so decoded as it loads";
    EXPECT_GE(manager.getTextureNames("3d-skybox/").size(), 5u) << "the regions are known before their pixels";

    // Nothing of a page still kept as its file is lost with the context.
    gpu::Surface::instance().loseContext();
    ASSERT_TRUE(runUntil([] { return gpu::Surface::instance().context() != nullptr; }));
    advance(10);
    EXPECT_EQ(manager.numLostTextures(), 0);

    auto* sky = dynamic_cast<SubTexture3D*>(Asset3D::getTexture("3d-skybox/meadow"));
    ASSERT_NE(sky, nullptr);
    EXPECT_FALSE(kept(pages.at("3d-skybox/meadow")));
    EXPECT_TRUE(kept(pages.at("3d-skybox/cavern"))) << "a page none of whose regions is wanted stays undecoded";

    gpu::Context& context = *gpu::Surface::instance().context();
    const auto cache = make<scene3d::Context3DResource>(context);
    gpu::Texture* texture = sky->getTexture(*cache);
    ASSERT_NE(texture, nullptr);
    // Decodes the same page directly from the build folder as the reference, so the comparison
    // covers the whole page and not only the region.
    const auto file = gpu::Bitmap::decode(builtFile("assets/android/x/" + pages.at("3d-skybox/meadow") + ".atf"));
    EXPECT_TRUE(context.readTexture(*texture) == *file) << "the page's own pixels";
}

TEST_F(Assets3D, APageFoundDamagedAtTheFirstLookUpIsReportedOnceAndItsRegionsAreGone) {
    requestContext();
    const std::string page = builtFile("assets/android/x/3d-skybox-1.atf");
    // The header is left intact and only the picture data after it is replaced, so the damage
    // passes unnoticed on loading and comes out on decoding.
    writePackageFile("data/assets/android/x/3d-skybox-1.atf",
                     page.substr(0, gpu::TextureFile::HEADER_SIZE) + "not a picture");
    writePackageFile("data/assets/android/x/3d-skybox-1.xml", builtFile("assets/android/x/3d-skybox-1.xml"));
    std::vector<std::string> events;
    manager.onEvent.add(
        unowned([&events](std::string type, std::string name) { events.push_back(type + " " + name); }));
    Asset3D::enqueueAtlas("assets/{D}x/3d-skybox", 1, true);
    runQueue();
    const std::vector<std::string> regions = manager.getTextureNames("3d-skybox/");
    ASSERT_FALSE(regions.empty());
    EXPECT_TRUE(events.empty()) << "its header is sound";

    std::vector<std::string> damaged;
    assets::Asset::onFileDamaged().add(
        unowned([&damaged](const std::string& location) { damaged.push_back(location); }));
    log.expect("damaged texture page");
    EXPECT_EQ(Asset3D::getTexture(regions.front()), nullptr);
    EXPECT_THAT(damaged, ElementsAre("app:/data/assets/android/x/3d-skybox-1.atf"));
    EXPECT_THAT(events, ElementsAre("parseError 3d-skybox-1"));
    EXPECT_EQ(manager.getTextureAtlas("3d-skybox-1"), nullptr);
    EXPECT_TRUE(Asset3D::getTextures("3d-skybox/").empty());
    // Counted again after the second look-up, getTextures, so that a repeated report would show.
    EXPECT_EQ(events.size(), 1u);
}

// So that the pack that brought it can be fetched again.
TEST_F(Assets3D, AFileThatCannotBeReadIsReportedDamagedByItsLocation) {
    requestContext();
    log.allow("damaged scene");
    std::vector<std::string> damaged;
    assets::Asset::onFileDamaged().add(
        unowned([&damaged](const std::string& location) { damaged.push_back(location); }));
    // The first four begin as files of their kind and then break off. The whole one is the
    // counter-check: its location must not turn up among the damaged.
    const std::pair<const char*, const char*> files[] = {
        {"misc/cut.json", "{\"speed\": "}, {"misc/cut.xml", "<emitter><life"}, {"misc/cut.mk", "glTF"},
        {"misc/cut.png", "\x89PNG"},       {"misc/whole.json", "{}"},
    };
    for (const auto& [path, bytes] : files) queueFile(path, bytes);
    runQueue();
    EXPECT_THAT(damaged, testing::UnorderedElementsAre("app:/data/misc/cut.json", "app:/data/misc/cut.xml",
                                                       "app:/data/misc/cut.mk", "app:/data/misc/cut.png"));
}

TEST_F(Assets3D, AQueueLoadedWhileTheContextIsLostWaitsForTheNextContext) {
    requestContext();
    queueFile("misc/a.json", R"({"speed": 2})");
    // The context goes before the queue starts. The test itself does not ask for another one, so
    // runQueue can reach its report of 1 only if a new context turns up while the loop runs.
    gpu::Surface::instance().loseContext();
    ASSERT_EQ(gpu::Surface::instance().context(), nullptr);
    const auto reports = runQueue();
    EXPECT_NE(gpu::Surface::instance().context(), nullptr);
    EXPECT_EQ((*manager.getObject("a"))["speed"].number(), 2);
}

TEST_F(Assets3D, APurgedRunNeverEnds) {
    requestContext();
    std::vector<std::string> events;
    manager.onEvent.add(unowned([&events](std::string type, std::string) { events.push_back(type); }));
    queueFile("misc/a.json", "{}");
    std::vector<double> reports;
    manager.loadQueue(unowned([&reports](double progress) { reports.push_back(progress); }));
    manager.purgeQueue();
    // Gives work already under way time to finish; even then it may neither report 1 nor store its
    // object.
    advance(100);
    EXPECT_TRUE(reports.empty() || reports.back() < 1);
    EXPECT_THAT(events, ElementsAre("cancel"));
    EXPECT_FALSE(manager.getObject("a"));
}

TEST_F(Assets3D, LowMemoryIsReportedWithTheDevicesFigures) {
    log.expect("Low memory:");
    manager.adoptCacheSize();
    const kernel::LogVO& report = log.records().back();
    EXPECT_EQ(report.level, kernel::LogLevelE::WARNING);
    // The heap's figures move with every allocation, the report's own text included, so only their form is fixed.
    EXPECT_THAT(report.message, testing::MatchesRegex("Low memory:\nFree memory: [0-9]+\nTotal memory: [0-9]+\n"
                                                      "Private memory: [1-9][0-9]*\n"));
}

TEST_F(Assets3D, TexturesComeBackAfterEachLossOfTheContext) {
    requestContext();
    for (const char* extension : {".atf", ".xml"}) {
        writePackageFile(std::string("data/assets/android/x/3d-1") + extension,
                         builtFile(std::string("assets/android/x/3d-1") + extension));
    }
    Asset3D::enqueueAtlas("assets/{D}x/3d");
    runQueue();
    int restorations = 0;
    manager.onEvent.add(unowned([&restorations](std::string type, std::string) {
        if (type == "texturesRestored") restorations += 1;
    }));
    const auto cache = make<scene3d::Context3DResource>(*gpu::Surface::instance().context());
    scene3d::TextureResource& region = *Asset3D::getTexture("3d/element_circles/fire");
    ASSERT_NE(region.getTexture(*cache), nullptr);

    for (int wave = 1; wave <= 2; ++wave) {
        gpu::Surface::instance().loseContext();
        ASSERT_TRUE(runUntil([] { return gpu::Surface::instance().context() != nullptr; }));
        // The cache still refers to the lost context and has to be given the new one before a
        // texture is asked for.
        cache->setContext(*gpu::Surface::instance().context());
        EXPECT_EQ(region.getTexture(*cache), nullptr) << "the page waits for its file";
        advance(10);
        EXPECT_EQ(restorations, wave);
        EXPECT_NE(region.getTexture(*cache), nullptr);
    }
}

TEST_F(Assets3D, TheSceneCacheLetsTheSceneUsedLongestAgoGoAndFreesItsGeometry) {
    std::vector<Ref<scene3d::Group>> scenes;
    for (char name = 'A'; name <= 'K'; ++name) {
        const auto scene = make<scene3d::Group>(std::string(1, name));
        scene->addChild(*make<scene3d::Mesh>(scene3d::primitives::cube().get(), make<scene3d::BasicMaterial>().get()));
        scenes.push_back(scene);
    }
    // Ten scenes, A to J, fill the cache. Reading A makes it the most recently used, so when K
    // arrives as the eleventh it is B that goes, and its geometry is disposed.
    for (int i = 0; i < 10; ++i) manager.addScene(scenes[i]->name, *scenes[i]);
    manager.getScene("A");
    manager.addScene("K", *scenes[10]);
    EXPECT_TRUE(manager.hasScene("A"));
    EXPECT_FALSE(manager.hasScene("B"));
    EXPECT_TRUE(scenes[1]->descendants<scene3d::Mesh>()[0]->geometry()->isDisposed());

    manager.addScene("K", *scenes[1]);
    EXPECT_FALSE(scenes[10]->descendants<scene3d::Mesh>()[0]->geometry()->isDisposed())
        << "a scene replaced under its name is not cleaned up";
}

TEST_F(Assets3D, NamesFollowTheBaseNameRule) {
    EXPECT_EQ(Asset3DManager::getBasenameFromUrl("file:///x/assets/xml/animationConfig.xml"), "animationConfig");
    EXPECT_EQ(Asset3DManager::getBasenameFromUrl("a.b.c"), "a.b");
    // Percent codes are decoded and the query is cut off along with the extension; of several
    // extensions, as in a.b.c above, just the last goes.
    EXPECT_EQ(Asset3DManager::getBasenameFromUrl("/my%20page-1.atf?v=2"), "my page-1");
    // The placeholder stands for android and its slash, which is why the patterns write {D}x
    // without a slash between.
    EXPECT_EQ(Asset3D::resolvePlaceholders("assets/{D}x/3d-stages/shared"), "assets/android/x/3d-stages/shared");
}

TEST_F(Assets3D, AtlasRegionsAreFractionsOfThePageSortedWithoutRegardToCase) {
    const auto page = make<Texture3D>();
    page->setContentFromBitmapData(gpu::Bitmap(1024, 512));
    const auto xml = runtime::Xml::parse(R"(<TextureAtlas imagePath="p-1.atf">
        <SubTexture name="b" x="256" y="128" width="128" height="64"/>
        <SubTexture name="A" x="0" y="0" width="10" height="20" rotated="TRUE"/>
        <SubTexture name="C" x="0" y="0" width="10" height="20" frameWidth="0" frameHeight="9"/></TextureAtlas>)");
    const auto atlas = make<TextureAtlas3D>(*page, &xml);
    const Rect& region = atlas->getTexture("b")->region();
    // Pixels are divided by the page size: 256/1024 and 128/512 both give 0.25, 128/1024 and
    // 64/512 both give 0.125.
    EXPECT_EQ((std::array{region.x, region.y, region.width, region.height}), (std::array{0.25, 0.25, 0.125, 0.125}));
    // The attribute's value is read without regard to case, so TRUE counts as rotated, and the
    // region then has a transformation other than the identity.
    EXPECT_TRUE(atlas->getRotation("A"));
    EXPECT_NE(atlas->getTexture("A")->transformationMatrix(), scene3d::Mat4(1));
    // A frame width of zero means no frame, even though the frame height is 9.
    EXPECT_FALSE(atlas->getTexture("C")->frame());
    std::vector<std::string> names;
    EXPECT_THAT(atlas->getNames("", names), ElementsAre("A", "b", "C"));
    // Added after the names were listed once, so the sorted order must be brought up to date: a2
    // belongs between A and b.
    atlas->addRegion("a2", {});
    names.clear();
    EXPECT_THAT(atlas->getNames("", names), ElementsAre("A", "a2", "b", "C"));
}

TEST_F(Assets3D, LabelledAnimationsAreMeasuredInRealTime) {
    const auto controller =
        make<scene3d::MasterAnimationController>(std::vector{scene3d::ScalarRegularTimeline("poseTime", 4000, {0, 1})});
    controller->addLabel("action_0", 1000.7);
    controller->addLabel("action_0_stop", 2500.2);
    controller->addLabel("action_0_peak", 1600);
    // Labels that drop their fractions account for the results: 1000.7 and 2500.2 become 1000 and
    // 2500, a span of 1500. At speed 1.5 that is 1000, and by default it is halved to 500; passing
    // false leaves out the halving. The peak is (1600 - 1000) / 2 = 300.
    EXPECT_DOUBLE_EQ(Scene3DUtils::getAnimationDuration("action_0", *controller, 1.5), 500);
    EXPECT_DOUBLE_EQ(Scene3DUtils::getAnimationDuration("action_0", *controller, 1, false), 1500);
    EXPECT_DOUBLE_EQ(Scene3DUtils::getAnimationPeak("action_0", *controller, 1), 300);
    EXPECT_THROW(Scene3DUtils::getAnimationDuration("jump_0", *controller, 1), std::out_of_range);
}

TEST_F(Assets3D, AMapOfAnUnknownKindIsSetAndThenRefused) {
    const auto page = make<Texture3D>();
    page->setContentFromBitmapData(gpu::Bitmap(64, 64));
    const auto atlas = make<TextureAtlas3D>(*page);
    atlas->addRegion("fx/glow", {0.5, 0, 0.5, 0.5});
    manager.addTextureAtlas("fx-1", *atlas);
    const auto material = make<scene3d::BasicMaterial>();
    // The map is set before its kind is refused, so after the exception the material still holds
    // glowMap. A caller that catches it must expect a changed material.
    EXPECT_THROW(Scene3DUtils::setProviderTextureProperties(*material, "glowMap", "fx/glow"), std::invalid_argument);
    EXPECT_TRUE(material->has("glowMap"));
    Scene3DUtils::setProviderTextureProperties(*material, "diffuseMap", "fx/glow");
    // The first two numbers are the region's left and top edge as fractions of the page, 0.5 and
    // 0.
    EXPECT_EQ(material->get("diffuseMapUvOffset").vector(), scene3d::Vec4(0.5, 0, 0, 1));

    log.expect("unable to load 3D asset: fx/none");
    // A texture that is not found is logged and the property stays unset; no exception is thrown.
    Scene3DUtils::setProviderTextureProperties(*material, "alphaMap", "fx/none");
    EXPECT_FALSE(material->has("alphaMap"));
}

TEST_F(Assets3D, FoldersAreQueuedFileByFileAndBuiltInResourcesByMember) {
    requestContext();
    writePackageFile("data/extra/a.json", R"({"speed": 1})");
    // A name that starts with a dot is left out when a folder is queued.
    writePackageFile("data/extra/.b.json", "{}");
    writePackageFile("data/extra/sub/c.xml", "<c/>");
    manager.verbose = true;
    manager.enqueue(runtime::File::inPackage("data/extra"));
    manager.enqueue(runtime::File::inPackage("data/absent"));
    EXPECT_THAT(traces, testing::Contains(testing::HasSubstr("File or directory not found: 'app:/data/absent'")));

    const EmbeddedResource logo{"Logo", makeLogo};
    manager.enqueue(EmbeddedAssets{
        "BuiltIn",
        {{"logo", logo}, {"notes", {"Notes", makeNotes}}, {"config", {"Config", makeConfig}}, {"version", {}}}});
    // Two files from the folder, a.json and sub/c.xml, and three built-in members. The dot file,
    // the absent folder and the empty version member add nothing.
    EXPECT_EQ(manager.numQueuedAssets(), 5);
    EXPECT_THROW(manager.enqueueWithName(logo, ""), std::invalid_argument);

    runQueue();
    EXPECT_EQ((*manager.getObject("a"))["speed"].number(), 1);
    EXPECT_EQ(manager.getXml("c")->name(), "c");
    EXPECT_THAT(manager.getObjectNames(), ElementsAre("a", "config"));
    EXPECT_EQ(*manager.getByteArray("notes"), "notes");
    ASSERT_NE(manager.getTexture("logo"), nullptr);

    int restorations = 0;
    manager.onEvent.add(unowned([&restorations](std::string type, std::string) {
        if (type == "texturesRestored") restorations += 1;
    }));
    const auto cache = make<scene3d::Context3DResource>(*gpu::Surface::instance().context());
    ASSERT_NE(manager.getTexture("logo")->getTexture(*cache), nullptr);
    gpu::Surface::instance().loseContext();
    ASSERT_TRUE(runUntil([] { return gpu::Surface::instance().context() != nullptr; }));
    cache->setContext(*gpu::Surface::instance().context());
    advance(10);
    EXPECT_EQ(restorations, 1);
    EXPECT_NE(manager.getTexture("logo")->getTexture(*cache), nullptr) << "a built-in picture is made again";
}

TEST_F(Assets3D, ADownloadWithoutAnExtensionIsTypedByItsContentType) {
    requestContext();
    support::HttpServer server;
    const std::string picture = support::pngBytes(gpu::Bitmap(2, 2, 0xFF00FF00));
    server.serve("/picture", {.body = picture, .headers = {{"Content-Type", "image/png"}}});
    // The same bytes as above but without a content type. The picture's own signature is not
    // enough, so it ends up as a byte array.
    server.serve("/untyped", {.body = picture});
    server.serve("/named.xml", {.body = "<named/>", .headers = {{"Content-Type", "image/png"}}});
    manager.enqueueWithName(server.url("/picture"));
    manager.enqueueWithName(server.url("/untyped"));
    manager.enqueueWithName(server.url("/named.xml"));

    runQueue();
    EXPECT_NE(manager.getTexture("picture"), nullptr);
    EXPECT_EQ(manager.getTexture("untyped"), nullptr);
    EXPECT_NE(manager.getByteArray("untyped"), nullptr);
    EXPECT_TRUE(manager.getXml("named")) << "the location's own extension comes first";
}

TEST_F(Assets3D, OnAPhoneResultsWaitWhileTheApplicationIsInTheBackground) {
    requestContext();
    queueFile("misc/a.json", "{}");
    runtime::setActive(false);
    std::vector<double> reports;
    manager.loadQueue(unowned([&reports](double progress) { reports.push_back(progress); }));
    // The callback stays silent even though a second passes: results are held back, not lost, and
    // are delivered after setActive(true) below.
    skip(1000);
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(manager.getObject("a"));

    runtime::setActive(true);
    ASSERT_TRUE(runUntil([&reports] { return !reports.empty() && reports.back() == 1; }));
    EXPECT_TRUE(manager.getObject("a"));

    // The device kind decides whether the queue pauses; the same steps on a desktop finish while
    // the application is still inactive.
    runtime::device().kind = runtime::Device::Kind::Desktop;
    runtime::setActive(false);
    queueFile("misc/b.json", "{}");
    reports.clear();
    manager.loadQueue(unowned([&reports](double progress) { reports.push_back(progress); }));
    skip(1000);
    EXPECT_TRUE(manager.getObject("b")) << "a desktop goes on in the background";
    runtime::setActive(true);
}

}  // namespace
}  // namespace engine
