/*
 * Reads single pictures and clips from files and hands them to the callers waiting for each path.
 * A request joins the path's callers; the first one also creates the item and schedules the load,
 * and later ones wait for it or are answered at once. Loading stores the result, then answers
 * everyone waiting. `getAssetPath` turns a path into a location and relies on the virtual `hasKey`
 * to choose among picture formats.
 */
#include "assets/BaseAssetProvider.h"

#include "assets/Scale.h"
#include "assets/placeholders.h"
#include "kernel/log/Logger.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Texture.h"
#include "platform/gpu/Bitmap.h"
#include "platform/runtime/EventLoop.h"
#include "platform/runtime/File.h"
#include "platform/runtime/Xml.h"

namespace assets {

namespace {

/// In the order in which they stand in for one another.
constexpr std::string_view PICTURE_EXTENSIONS[] = {".atf", ".png", ".jpg"};

constexpr std::string_view CLIP_EXTENSION = ".clip";
constexpr int MAX_CLIP_FRAMES = 1000;

std::optional<std::string> readFile(const std::string& location) {
    const auto file = runtime::File::fromUrl(location);
    return file ? file->read() : std::nullopt;
}

std::optional<gpu::Bitmap> readPicture(const std::string& location) {
    const auto bytes = readFile(location);
    return bytes ? gpu::Bitmap::decode(*bytes) : std::nullopt;
}

/// A clip (docs/content.md): a strip of frames of one width side by side in a picture beside the clip file. It plays
/// on the frame scheduler for as long as it is kept. Null if anything is missing or damaged.
Ref<display::MovieClip> readClip(const std::string& location) {
    const auto bytes = readFile(location);
    const runtime::Xml clip = bytes ? runtime::Xml::parse(*bytes) : runtime::Xml();
    // A picture name with a slash is refused, which keeps the strip in the clip's own folder.
    if (!clip || clip.name() != "clip" || clip.attribute("picture").find('/') != std::string::npos) return nullptr;
    auto strip = readPicture(location.substr(0, location.rfind('/') + 1) + clip.attribute("picture"));
    const int frames = clip.intAttribute("frames");
    const double fps = clip.numberAttribute("fps");
    // The strip must divide evenly into its frames. `!(fps > 0)` also turns away a rate that is
    // not a number.
    if (!strip || frames < 1 || frames > MAX_CLIP_FRAMES || strip->width() % frames != 0 || !(fps > 0)) return nullptr;

    const double frameWidth = 1.0 * strip->width() / frames;
    const double height = strip->height();
    // All frames are regions of this one page. A strip 320 wide with 4 frames gives regions 80
    // wide at 0, 80, 160 and 240.
    const Ref<display::Texture> page = display::Texture::fromBitmap(std::move(*strip));
    display::TextureList textures;
    for (int frame = 0; frame < frames; ++frame) {
        textures.push_back(
            make<display::Texture>(page->page(), 1, display::Rect{frame * frameWidth, 0, frameWidth, height}));
    }
    const auto movie = make<display::MovieClip>(std::move(textures), fps);
    display::FrameScheduler::instance().add(*movie);
    return movie;
}

}  // namespace

void BaseAssetProvider::requestBitmap(const std::string& path, Callback<display::Picture&> callback,
                                      Callback<> onFailure) {
    request(path, {.wantsPicture = callback, .onFailure = onFailure});
}

void BaseAssetProvider::requestDisplayObject(const std::string& path, Callback<display::DisplayObject&> callback) {
    request(path, {.wantsObject = callback});
}

void BaseAssetProvider::release(const std::string& path) {
    callers_.erase(path);
    items_.erase(path);
}

// The item stays, so a load under way still finishes for the remaining callers.
void BaseAssetProvider::release(const std::string& path, const core::CallbackTarget& callback) {
    std::erase_if(callers_[path], [&](const Caller& caller) {
        return caller.wantsPicture.sameTarget(callback) || caller.wantsObject.sameTarget(callback);
    });
}

// The caller is listed before the item is examined, so that `answerCallers` finds it if the item
// is ready. A failed path is not read again: until it is released, later callers get their failure
// within the call.
void BaseAssetProvider::request(const std::string& path, const Caller& caller) {
    callers_[path].push_back(caller);
    const auto [entry, isNew] = items_.try_emplace(path);
    if (isNew) {
        // The location is settled now, but the file is read from a timer, so a first request
        // returns before any answer comes.
        runtime::setTimeout(bind(this, [this, path, location = getAssetPath(path)] { load(path, location); }), 0);
    } else if (entry->second.picture || entry->second.clip || entry->second.failed) {
        answerCallers(path);
    }
}

void BaseAssetProvider::load(const std::string& path, const std::string& location) {
    if (location.ends_with(CLIP_EXTENSION)) {
        const Ref<display::MovieClip> clip = readClip(location);
        if (!clip) kernel::Logger::instance().log(kernel::LogLevelE::WARNING, this, "damaged or missing clip: " + path);
        // The item is stored before anyone is answered, so a callback that asks for the same path
        // again finds it finished.
        items_[path] = clip ? Item{.clip = clip} : Item{.failed = true};
        return answerCallers(path);
    }
    auto pixels = readPicture(location);
    items_[path] = pixels ? Item{.picture = make<display::Picture>(std::move(*pixels))} : Item{.failed = true};
    answerCallers(path);
}

void BaseAssetProvider::answerCallers(const std::string& path) {
    // These references keep the loaded object alive even if a callback releases the path.
    const Ref<display::Picture> picture = items_[path].picture;
    const Ref<display::DisplayObject> clip = items_[path].clip;
    // The list is taken out first: each caller is answered once, and a callback may request the
    // path again without disturbing this loop.
    for (const Caller& caller : std::exchange(callers_[path], {})) {
        if (clip) {
            // A clip is no picture: only those who asked for a display object get it.
            caller.wantsObject ? caller.wantsObject(*clip) : caller.onFailure();
        } else if (!picture) {
            caller.onFailure();
        } else if (caller.wantsPicture) {
            // A separate picture for each caller, made from the loaded one; those who want a
            // display object share the loaded one itself.
            caller.wantsPicture(*make<display::Picture>(picture.get()));
        } else {
            caller.wantsObject(*picture);
        }
    }
}

std::string BaseAssetProvider::getAssetPath(const std::string& path) {
    // Placeholders are expanded first because `hasKey` takes paths without them.
    return withExistingPictureFormat(expandPlaceholders(path, device_, Scale::FACTOR()));
}

std::string BaseAssetProvider::withExistingPictureFormat(const std::string& path) {
    // Without a dot, `rfind` gives the largest value and `min` turns it into the path's length.
    // The extension is then empty, and the path comes back unchanged.
    const std::size_t dot = std::min(path.rfind('.'), path.size());
    if (!lists::contains(PICTURE_EXTENSIONS, path.substr(dot)) || hasKey(path)) return path;
    // If "a.png" is missing, "a.atf" is tried first and "a.jpg" last; with none there, the path is
    // returned as asked.
    for (const std::string_view extension : PICTURE_EXTENSIONS) {
        const std::string alternative = path.substr(0, dot).append(extension);
        if (hasKey(alternative)) return alternative;
    }
    return path;
}

}  // namespace assets
