#include "assets/BaseAssetProvider.h"

#include "assets/Scale.h"
#include "assets/placeholders.h"
#include "platform/display/Image.h"
#include "platform/gpu/Bitmap.h"
#include "platform/runtime/EventLoop.h"
#include "platform/runtime/File.h"

namespace assets {

namespace {

/// In the order in which they stand in for one another.
constexpr std::string_view PICTURE_EXTENSIONS[] = {".atf", ".png", ".jpg"};

std::optional<gpu::Bitmap> readPicture(const std::string& location) {
    const auto file = runtime::File::fromUrl(location);
    const auto bytes = file ? file->read() : std::nullopt;
    return bytes ? gpu::Bitmap::decode(*bytes) : std::nullopt;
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

void BaseAssetProvider::release(const std::string& path, const core::CallbackTarget& callback) {
    std::erase_if(callers_[path], [&](const Caller& caller) {
        return caller.wantsPicture.sameTarget(callback) || caller.wantsObject.sameTarget(callback);
    });
}

void BaseAssetProvider::request(const std::string& path, const Caller& caller) {
    callers_[path].push_back(caller);
    const auto [entry, isNew] = items_.try_emplace(path);
    if (isNew) {
        runtime::setTimeout(bind(this, [this, path, location = getAssetPath(path)] { load(path, location); }), 0);
    } else if (entry->second.picture || entry->second.failed) {
        answerCallers(path);
    }
}

void BaseAssetProvider::load(const std::string& path, const std::string& location) {
    auto pixels = readPicture(location);
    items_[path] = pixels ? Item{.picture = make<display::Picture>(std::move(*pixels))} : Item{.failed = true};
    answerCallers(path);
}

void BaseAssetProvider::answerCallers(const std::string& path) {
    const Ref<display::Picture> picture = items_[path].picture;
    for (const Caller& caller : std::exchange(callers_[path], {})) {
        if (!picture) {
            caller.onFailure();
        } else if (caller.wantsPicture) {
            caller.wantsPicture(*make<display::Picture>(picture.get()));
        } else {
            caller.wantsObject(*picture);
        }
    }
}

std::string BaseAssetProvider::getAssetPath(const std::string& path) {
    return withExistingPictureFormat(expandPlaceholders(path, device_, Scale::FACTOR()));
}

std::string BaseAssetProvider::withExistingPictureFormat(const std::string& path) {
    const std::size_t dot = std::min(path.rfind('.'), path.size());
    if (!lists::contains(PICTURE_EXTENSIONS, path.substr(dot)) || hasKey(path)) return path;
    for (const std::string_view extension : PICTURE_EXTENSIONS) {
        const std::string alternative = path.substr(0, dot).append(extension);
        if (hasKey(alternative)) return alternative;
    }
    return path;
}

}  // namespace assets
