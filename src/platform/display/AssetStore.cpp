/*
 * Loads queued files in small batches over timer turns and keeps the results by name, in one map
 * for each kind. `enqueue` only records a request; `loadQueue` notes how many files must be done
 * before its callback is due and starts the turns. A turn reads some files, stores each by its
 * extension, retries the region lists whose page had not come, and then runs the due callbacks. A
 * file that fails is reported and still counts as done, so it does not hold up a callback.
 */
#include "platform/display/AssetStore.h"

#include "platform/runtime/Audio.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/File.h"

namespace display {

namespace {

constexpr std::string_view TEXTURE_EXTENSIONS[] = {"atf", "png", "jpg", "jpeg"};
constexpr std::string_view XML_EXTENSIONS[] = {"xml", "pex"};

std::string extensionOf(const std::string& location) {
    // Without a dot, `rfind` gives `npos` and adding 1 wraps to 0, so the whole location is taken
    // as the extension.
    return text::toLower(location.substr(location.rfind('.') + 1));
}

std::string pageNameOf(const runtime::Xml& regions) {
    // The path "ui/icons.png" gives "icons", the name that `enqueue` gives the page by default. A
    // page queued under another name is not matched.
    return AssetStore::baseName(regions.attribute("imagePath"));
}

template <class Asset>
Asset* find(const std::map<std::string, Ref<Asset>>& assets, const std::string& name) {
    const auto found = assets.find(name);
    return found == assets.end() ? nullptr : found->second.get();
}

template <class Asset>
void removeAndDispose(std::map<std::string, Ref<Asset>>& assets, const std::string& name) {
    // The entry leaves the map before it is disposed of, so the store no longer offers it
    // meanwhile; the extracted node keeps the reference until then. An unknown name does nothing.
    if (const auto entry = assets.extract(name)) entry.mapped()->dispose();
}

}  // namespace

std::string AssetStore::baseName(std::string_view location) {
    // The same wrap to 0 keeps a location without a slash whole. Only the last dot counts:
    // "img/ui.hero.png" gives "ui.hero".
    const std::string_view file = location.substr(location.rfind('/') + 1);
    return std::string(file.substr(0, file.rfind('.')));
}

AssetStore::AssetStore(double scaleFactor, int connections) : scaleFactor_(scaleFactor), connections_(connections) {}

AssetStore::~AssetStore() = default;

void AssetStore::enqueue(const std::string& location, const std::string& name, std::optional<TextureOptions> options) {
    queue_.push_back({location, name.empty() ? baseName(location) : name, options ? options->scale : scaleFactor_});
}

void AssetStore::loadQueue(Callback<> complete) {
    // With nothing queued, the callback runs inside this call and not in a later turn.
    if (queue_.empty()) return complete();
    // The mark is a running total: with 3 files done and 5 queued the callback is due at 8, and
    // files queued later do not delay it. The total of done and queued files never falls, so the
    // marks stay in ascending order.
    completions_.push_back({filesDone_ + queue_.size(), std::move(complete)});
    scheduleLoading();
}

void AssetStore::scheduleLoading() {
    // The flag allows one pending timer at a time, however often loading is requested.
    if (!std::exchange(turnScheduled_, true)) runtime::setTimeout(bind(this, &AssetStore::loadNextFiles), 0);
}

/// A few files each turn, so that frames go on during a long load.
void AssetStore::loadNextFiles() {
    // Cleared first, or the call to `scheduleLoading` below would do nothing and loading would
    // stop after one turn.
    turnScheduled_ = false;
    // Once no callback is waiting, no further turn is scheduled.
    if (completions_.empty()) return;
    // Before any completion runs, so that one that throws does not strand the others.
    scheduleLoading();

    // The last mark is the limit, so files queued after the latest `loadQueue` wait for the next
    // one. It also keeps `front()` from being called on an empty queue.
    for (int i = 0; i < connections_ && filesDone_ < completions_.back().afterFiles; ++i) {
        // The request leaves the queue before it is loaded, so `isQueued` sees only files still to
        // come and a listener may enqueue more.
        const Request request = std::move(queue_.front());
        queue_.pop_front();
        ++filesDone_;
        load(request);
    }
    // Runs before the callbacks, so that they find the atlases whose page came in this turn. A
    // list leaves when `storeAtlas` returns true, which covers both a finished atlas and one given
    // up.
    std::erase_if(listsAwaitingPage_, [this](const runtime::Xml& regions) { return storeAtlas(regions); });
    runDueCompletions();
}

void AssetStore::runDueCompletions() {
    while (!completions_.empty() && completions_.front().afterFiles <= filesDone_) {
        // Copied and removed before it is called, so a callback that throws is not run again and
        // one that calls `loadQueue` can add to the list.
        const Callback<> call = completions_.front().call;
        completions_.pop_front();
        call();
    }
}

void AssetStore::load(const Request& request) {
    if (verbose_) runtime::trace(fmt::format("[AssetStore] loading {} as '{}'", request.location, request.name));
    const auto file = runtime::File::fromUrl(request.location);
    auto bytes = file ? file->read() : std::nullopt;
    // An unreadable file only gives a warning; `onDamaged` is kept for files that were read but
    // could not be decoded.
    if (!bytes) return runtime::warn("asset file cannot be read: " + request.location);
    if (!store(request, std::move(*bytes))) reportDamaged(request.location);
}

void AssetStore::reportDamaged(const std::string& location) {
    runtime::warn("asset file is damaged: " + location);
    onDamaged.emit(location);
}

bool AssetStore::store(const Request& request, std::string bytes) {
    const std::string extension = extensionOf(request.location);
    if (lists::contains(XML_EXTENSIONS, extension)) return storeXml(request, bytes);
    if (lists::contains(TEXTURE_EXTENSIONS, extension)) {
        // A page's pixels may be found damaged only when it is drawn, and its file is then as damaged as any other.
        const auto texture =
            Texture::fromFile(std::move(bytes), request.scale,
                              bind(this, [this, location = request.location] { reportDamaged(location); }));
        if (texture) addTexture(request.name, *texture);
        return texture;
    }
    if (extension == "mp3") {
        const auto sound = runtime::Sound::decode(bytes);
        if (sound) sounds_[request.name] = sound;
        return sound;
    }
    if (extension == "json") {
        const auto json = runtime::Json::parse(bytes);
        if (json) json_.set(request.name, *json);
        return json.has_value();
    }
    // Any other extension is kept as raw bytes, which cannot count as damaged.
    bytes_.set(request.name, std::move(bytes));
    return true;
}

bool AssetStore::storeXml(const Request& request, std::string_view bytes) {
    const runtime::Xml root = runtime::Xml::parse(bytes);
    if (!root) return false;
    if (root.name() != "TextureAtlas") {
        xml_.set(request.name, root);
    } else if (!storeAtlas(root)) {
        // The list came before its page. The file itself is sound, so the result is still true,
        // and `loadNextFiles` tries the list again each turn.
        listsAwaitingPage_.push_back(root);
    }
    return true;
}

/// Makes the page that a region list names into an atlas. False while that page is still to come.
bool AssetStore::storeAtlas(const runtime::Xml& regions) {
    const std::string name = pageNameOf(regions);
    // The page moves out of the loose textures, so `texture` no longer finds it there under its
    // own name. An earlier atlas of that name is disposed of before the new one takes its place.
    if (const auto page = textures_.extract(name)) {
        removeAtlas(name);
        atlases_[name] = make<TextureAtlas>(*page.mapped(), regions);
        return true;
    }
    if (isQueued(name)) return false;
    runtime::warn("atlas has no page: " + name);
    // No queued file can still bring the page, so true makes the caller drop the list instead of
    // trying it every turn.
    return true;
}

bool AssetStore::isQueued(const std::string& name) const {
    // Only names are compared, so a queued file of any kind with this name keeps a region list
    // waiting.
    return std::any_of(queue_.begin(), queue_.end(), [&](const Request& request) { return request.name == name; });
}

Texture* AssetStore::texture(const std::string& name) const {
    // A loose texture hides an atlas region of the same name. Among atlases, the first by atlas
    // name wins.
    if (Texture* loose = find(textures_, name)) return loose;
    for (const auto& entry : atlases_) {
        if (Texture* region = entry.second->texture(name)) return region;
    }
    return nullptr;
}

TextureList AssetStore::textures(const std::string& prefix) const {
    // Collecting into a map puts the result in name order, compared as text: "walk_10" comes
    // before "walk_2", so frame numbers need leading zeros.
    std::map<std::string, Ref<Texture>> found;
    for (const auto& entry : textures_) {
        if (entry.first.starts_with(prefix)) found.insert(entry);
    }
    for (const auto& entry : atlases_) entry.second->collect(prefix, found);

    TextureList sorted;
    for (const auto& entry : found) sorted.push_back(entry.second);
    return sorted;
}

TextureAtlas* AssetStore::atlas(const std::string& name) const {
    return find(atlases_, name);
}

std::vector<std::string> AssetStore::bytesNames(std::string_view prefix) const {
    // `keys()` returns a copy, so the filter leaves the store alone. The names keep the order in
    // which they were first stored.
    std::vector<std::string> names = bytes_.keys();
    std::erase_if(names, [prefix](const std::string& name) { return !name.starts_with(prefix); });
    return names;
}

runtime::Sound* AssetStore::sound(const std::string& name) const {
    return find(sounds_, name);
}

void AssetStore::addTexture(const std::string& name, Texture& texture) {
    // A different texture under this name is disposed of, but adding the same one again must not
    // dispose of what is about to be stored.
    if (find(textures_, name) != &texture) removeTexture(name);
    textures_[name] = texture;
}

void AssetStore::removeTexture(const std::string& name) {
    removeAndDispose(textures_, name);
}

void AssetStore::removeAtlas(const std::string& name) {
    removeAndDispose(atlases_, name);
}

}  // namespace display
