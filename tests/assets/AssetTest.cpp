/*
 * Runs the asset classes against small files that each test writes into the package or the
 * storage, at scale factor 2. Requests are made first and loading happens in advance(0), so what a
 * test checks before that call shows the waiting state, and what it checks after shows the result.
 * Callbacks leave their traces in log, and log records are counted in warnings.
 */
#include "assets/Asset.h"
#include "assets/AtlasImage.h"
#include "assets/AtlasImageLoader.h"
#include "assets/MobileAssetProvider.h"
#include "assets/Scale.h"
#include "kernel/log/Logger.h"
#include "platform/display/MovieClip.h"
#include "support/Fixture.h"
#include "support/OffscreenStage.h"

namespace assets {
namespace {

using testing::ElementsAre;

const std::string MAP = "assets/{X}/map";
const std::string CHESTS = "assets/{X}/chests";

class Assets : public support::Fixture {
protected:
    // The factor comes first because setup() is handed its value. The properties end with a line
    // that has no "=", so the test that reads the panel's grid also shows that such a line does
    // not spoil the entry before it.
    Assets() {
        Scale::setFACTOR(2);
        kernel::Logger::instance().onRecord.add(unowned([this] { ++warnings; }));
        Asset::setup(*provider, {}, Scale::FACTOR());
        writePage("map", 1, "panel");
        writePage("chests", 1, "lid");
        writePackageFile("data/assets/properties/map.properties", "panel=left:10,top:10,right:10,bottom:10\r\nodd\n");
    }

    /// A page with one texture of 100 x 60 points.
    void writePage(const std::string& atlas, int page, const std::string& texture) {
        // At factor 2 the 200 x 120 pixels make the 100 x 60 points. With an empty texture name
        // the page gets its .atf but no .xml, which makes it incomplete.
        const std::string path = fmt::format("data/assets/android/2x/{}-{}", atlas, page);
        writePackageFile(path + ".atf", support::texturePage(gpu::Bitmap(200, 120)));
        if (texture.empty()) return;
        writePackageFile(path + ".xml", fmt::format(R"(<TextureAtlas imagePath="{0}-{1}.atf">
            <SubTexture name="{0}/{2}" x="0" y="0" width="200" height="120"/></TextureAtlas>)",
                                                    atlas, page, texture));
    }

    void load(const std::string& atlas) {
        Asset::atlasInterest({}, {atlas});
        advance(0);
    }

    auto note(std::string entry) {
        return unowned([this, entry] { log.push_back(entry); });
    }

    Ref<MobileAssetProvider> provider = make<MobileAssetProvider>("android");
    std::vector<std::string> log;
    int warnings = 0;
};

// The expected locations show the placeholders at work: {X} becomes "android/2x", {x} "2x" and {D}
// "android/". A file in both places is taken from the package, and where a .jpg and an .atf could
// both stand in for a .png, the .atf wins.
TEST_F(Assets, PathsResolveToThePackageThenTheStorageAndSwapPictureFormats) {
    for (const char* path : {"data/both.xml", "data/a.jpg", "data/b.jpg", "data/b.atf"}) writePackageFile(path, "");
    for (const char* path : {"data/both.xml", "data/android/2x/2x/android/new.xml"}) writeStorageFile(path, "");

    const std::pair<std::string, std::string> cases[] = {
        {"both.xml", "app:/data/both.xml"},
        {"{X}/{x}/{D}new.xml", "app-storage:/data/android/2x/2x/android/new.xml"},
        {"a.png", "app:/data/a.jpg"},
        {"b.png", "app:/data/b.atf"},
        {"c.png", "data/c.png"},
        {"c.png", "data/c.png"},
    };
    for (const auto& [path, location] : cases) EXPECT_EQ(provider->getAssetPath(path), location);
    // "c.png" is looked up twice and found nowhere, yet leaves one record: a path is reported the
    // first time only.
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(provider->hasKey("app:/data/both.xml"));

    writeStorageFile("data/c.png", "");
    // The miss is remembered as well, so a file written later stays unseen until flushCache().
    EXPECT_FALSE(provider->hasKey("data/c.png"));
    provider->flushCache();
    EXPECT_TRUE(provider->hasKey("data/c.png"));
}

TEST_F(Assets, NoPathLeavesTheContentRoot) {
    const std::string picture = support::pngBytes(gpu::Bitmap(1, 1));
    // The pictures exist and are valid, so a failure below comes from the path and not from a
    // missing file. "data/x.png" is there to create the storage's data folder, which
    // "data/../secret.png" passes through.
    for (const char* path : {"secret.png", "private/data/secret.png", "data/x.png"}) writeStorageFile(path, picture);

    for (const char* path : {"../secret.png", "data/../secret.png", "private/data/secret.png",
                             "app-storage:/private/data/secret.png", "app-storage:/secret.png"}) {
        EXPECT_FALSE(provider->hasKey(path)) << path;
        provider->requestBitmap(path, note("delivered"), note("failed"));
    }
    advance(0);
    EXPECT_EQ(log, std::vector<std::string>(5, "failed"));
}

TEST_F(Assets, APictureLoadsOnceForAllWhoStillWantIt) {
    writePackageFile("data/p.png", support::pngBytes(gpu::Bitmap(3, 2)));
    std::vector<Ref<display::Picture>> pictures;
    const Callback<display::Picture&> keep = unowned([&](display::Picture& picture) { pictures.push_back(picture); });
    const Callback<display::Picture&> withdrawn = note("withdrawn");

    provider->requestBitmap("p.png", keep);
    provider->requestBitmap("p.png", withdrawn);
    // A release is matched by path and callback together, so the other request for the same
    // picture is still served.
    provider->release("p.png", withdrawn);
    EXPECT_TRUE(pictures.empty());
    advance(0);
    // Already loaded, so it is delivered without another advance(). Each request gets a Picture of
    // its own, but both share one set of pixels.
    provider->requestBitmap("p.png", keep);

    ASSERT_EQ(pictures.size(), 2);
    EXPECT_NE(pictures[0], pictures[1]);
    EXPECT_EQ(&pictures[0]->pixels(), &pictures[1]->pixels());
    EXPECT_TRUE(log.empty());
}

TEST_F(Assets, AClipIsAStripOfFramesThatPlaysForAllWhoAskForIt) {
    writePackageFile("data/clips/strip.png", support::pngBytes(gpu::Bitmap(12, 5)));
    writePackageFile("data/clips/wave.clip", R"(<clip picture="strip.png" frames="3" fps="10"/>)");
    // Each of these breaks one rule: 12 pixels do not divide into 5 frames, a path climbs with
    // "..", although it leads back to the same existing strip, the frame rate is absent, and the
    // XML is cut short.
    for (const auto& [name, clip] : std::initializer_list<std::pair<const char*, const char*>>{
             {"uneven", R"(<clip picture="strip.png" frames="5" fps="10"/>)"},
             {"outside", R"(<clip picture="../clips/strip.png" frames="3" fps="10"/>)"},
             {"still", R"(<clip picture="strip.png" frames="3"/>)"},
             {"garbled", "<clip"}}) {
        writePackageFile(fmt::format("data/clips/{}.clip", name), clip);
    }
    std::vector<std::string> damaged;
    kernel::Logger::instance().onRecord.add(unowned([&](const kernel::LogVO& record) {
        // The prefix is 25 characters long, so the rest is the clip's path.
        if (record.message.starts_with("damaged or missing clip: ")) damaged.push_back(record.message.substr(25));
    }));
    std::vector<Ref<display::DisplayObject>> clips;
    const Callback<display::DisplayObject&> keep =
        unowned([&](display::DisplayObject& clip) { clips.push_back(clip); });

    provider->requestDisplayObject("clips/wave.clip", keep);
    for (const char* name : {"uneven", "outside", "still", "garbled"}) {
        provider->requestDisplayObject(fmt::format("clips/{}.clip", name), keep);
    }
    advance(0);
    provider->requestDisplayObject("clips/wave.clip", keep);
    ASSERT_EQ(clips.size(), 2u) << "a damaged clip never arrives";
    // Unlike pictures, a clip is one shared object: whoever asks gets the same instance.
    EXPECT_EQ(clips[0], clips[1]);
    EXPECT_THAT(damaged,
                ElementsAre("clips/uneven.clip", "clips/outside.clip", "clips/still.clip", "clips/garbled.clip"));

    auto* movie = dynamic_cast<display::MovieClip*>(clips[0].get());
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->numFrames(), 3);
    EXPECT_EQ(movie->width(), 4);
    // At 10 frames a second a frame lasts 0.1 s, so 0.15 s lands in the second one, index 1.
    display::FrameScheduler::instance().advance(0.15);
    EXPECT_EQ(movie->currentFrame(), 1) << "it plays on the frame scheduler";
}

TEST_F(Assets, AnImageFollowsItsAtlasWhichStaysUntilTheLastInterestGoes) {
    const support::OffscreenStage stage;
    writePage("map", 2, "second");
    std::vector<std::string> missing;
    Asset::onTextureMissing().add(unowned([&](const std::string& name) { missing.push_back(name); }));
    // Naming the atlas twice counts as two interests. The first release below leaves one, so the
    // texture stays; the next call releases twice, one more than is left, and the surplus does no
    // harm.
    Asset::atlasInterest({}, {MAP, MAP});
    const auto image = Asset::getImage("map/panel");
    // Clearing the name and setting it again during the load must still leave the image waiting
    // for its atlas.
    image->setTextureName("");
    image->setTextureName("map/panel");
    EXPECT_EQ(image->texture(), nullptr);
    EXPECT_FALSE(stage->touchable());

    advance(0);
    EXPECT_TRUE(stage->touchable());
    EXPECT_EQ(image->width(), 100);
    // The margins of 10 on each side, taken from 100 x 60 points, leave 80 x 40.
    EXPECT_EQ(image->scale9Grid(), (display::Rect{10, 10, 80, 40}));

    Asset::atlasDisinterest({MAP});
    const Ref<display::Texture> texture = image->texture();
    ASSERT_TRUE(texture);
    Asset::atlasDisinterest({MAP, MAP});
    EXPECT_EQ(image->texture(), nullptr);
    EXPECT_TRUE(texture->isDisposed());
    EXPECT_FALSE(Asset::getScaleRect("map/panel", texture));

    // A name of the same atlas set while it is away, as by a map's marker that changes under a fight, waits for it.
    image->setTextureName("map/second");
    EXPECT_EQ(image->texture(), nullptr);
    load(MAP);
    EXPECT_EQ(image->texture(), Asset::getTexture("map/second"));
    // Without this, the comparison above would also pass if both textures were null.
    ASSERT_NE(image->texture(), nullptr);
    EXPECT_THAT(missing, testing::IsEmpty()) << "nothing is asked of an atlas that is away";
}

TEST_F(Assets, PagesEndAtTheFirstIncompleteOneAndAMissingAtlasCountsAsLoaded) {
    writePage("map", 2, "second");
    // Page 3 lacks its .xml, so reading stops there and the complete page 4 is not reached: two
    // textures, not three.
    writePage("map", 3, "");
    writePage("map", 4, "fourth");
    load(MAP);
    EXPECT_EQ(Asset::getTextures("map/").size(), 2);

    // One atlas is loaded and the other has no files, so nothing is left to wait for and the
    // callback comes without advance().
    Asset::atlasInterest(note("at once"), {MAP, "assets/{X}/none"});
    EXPECT_THAT(log, ElementsAre("at once"));
    EXPECT_EQ(Asset::getTexture("none/a"), nullptr);
    EXPECT_THAT(traces, testing::Contains("\t!!! texture atlas missing for subtexture 'none/a' !!!"));
}

TEST_F(Assets, RequestsDuringALoadFollowItsCallbackReleasesFirst) {
    Asset::atlasInterest(note("map"), {MAP});
    Asset::atlasInterest(note("chests"), {CHESTS});
    Asset::atlasInterest(note("third"), {});
    // Queued behind the load of the map and handled before the waiting interests. The map goes,
    // while the chests, not yet held at that moment, lose nothing and are loaded afterwards; in
    // the order of the calls they would have gone too.
    Asset::atlasDisinterest({MAP, CHESTS});
    advance(0);

    EXPECT_THAT(log, ElementsAre("map", "chests", "third"));
    EXPECT_EQ(Asset::getTexture("map/panel"), nullptr);
    EXPECT_NE(Asset::getTexture("chests/lid"), nullptr);
}

TEST_F(Assets, OnlyAScaledLoaderIsSlicedAndNoneTakesASourceFromOutside) {
    load(MAP);
    const auto scaled = make<AtlasImageLoader>("map/panel", true);
    const auto plain = make<AtlasImageLoader>("map/panel");
    EXPECT_TRUE(scaled->scale9Grid());
    EXPECT_FALSE(plain->scale9Grid());
    EXPECT_TRUE(plain->maintainAspectRatio());

    EXPECT_THROW(plain->setSource(nullptr), std::logic_error);
    // The fixture has already called setup(), and a second call is refused.
    EXPECT_THROW(Asset::setup(*provider, {}, 2), std::logic_error);
}

TEST_F(Assets, DimensionsRoundToTheDevicesPixels) {
    // At factor 2 a device pixel is half a point, so results fall on halves: 3 is 6 pixels and
    // 19.5 is 39.
    EXPECT_EQ(Scale::ceilDimension(17), 3);
    EXPECT_EQ(Scale::floorDimension(119), 19.5);
}

}  // namespace
}  // namespace assets
