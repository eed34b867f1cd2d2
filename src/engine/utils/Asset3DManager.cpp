/*
 * Loads queued files and embedded resources, turns their content into textures, atlases, scenes,
 * JSON, XML or plain bytes, and keeps the results by name. Queueing only records entries;
 * loadQueue hands them to a Run, which loads several at a time through loadRawAsset. There
 * interpret or instantiate makes a Result, handOn may hold it back while the application is
 * inactive, and processResult stores it. Atlas descriptions wait until the run's files are all in,
 * as they need their page among the textures. Textures remember their source, so that
 * restoreTexture can load them again after a lost context.
 */
#include "engine/utils/Asset3DManager.h"

#include <stdexcept>

#include "assets/Asset.h"
#include "engine/utils/LRUCache.h"
#include "engine/utils/Scene3DUtils.h"
#include "engine/utils/TextureAtlas3D.h"
#include "kernel/log/Logger.h"
#include "platform/gpu/Context.h"
#include "platform/gpu/Surface.h"
#include "platform/gpu/TextureFile.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/EventLoop.h"
#include "platform/runtime/Load.h"
#include "platform/scene3d/graph/Node.h"

namespace engine {
namespace {

// A file's own share reaches 0.8 when its bytes are in and 1 when it has been processed.
constexpr double DOWNLOAD_SHARE = 0.8;
// The files fill the progress up to 0.9, and the atlases built from them the rest.
constexpr double FILES_SHARE = 0.9;
constexpr double RETRY_MS = 1;
constexpr std::string_view IMAGE_EXTENSIONS[] = {"jpg", "jpeg", "png", "gif"};

// No context at all and one already disposed both count as not usable. The callers then ask again
// later rather than fail.
bool contextUsable() {
    const gpu::Context* context = gpu::Surface::instance().context();
    return context && !context->isDisposed();
}

/// Whether the first byte after any byte-order mark and blank space is `wanted`.
bool firstSignificantByteIs(std::string_view bytes, char wanted) {
    std::size_t start = 0;
    const auto begins = [&](std::string_view mark) { return bytes.starts_with(mark); };
    using namespace std::string_view_literals;
    // The four-byte marks are tested first, since FF FE 00 00 also starts with the two-byte mark
    // FF FE. The sv suffix keeps the zero bytes, at which a plain C string would end.
    if (begins("\x00\x00\xFE\xFF"sv) || begins("\xFF\xFE\x00\x00"sv)) {
        start = 4;
    } else if (begins("\xEF\xBB\xBF"sv)) {
        start = 3;
    } else if (begins("\xFE\xFF"sv) || begins("\xFF\xFE"sv)) {
        start = 2;
    }
    for (std::size_t at = start; at < bytes.size(); ++at) {
        const char byte = bytes[at];
        // Zero bytes are skipped for the sake of the wider encodings: a "<" in big-endian UTF-16
        // is 00 3C.
        if (byte == '\0' || byte == '\n' || byte == '\r' || byte == ' ') continue;
        return byte == wanted;
    }
    // Empty or entirely blank content matches no character, so storeRawBytes takes it for neither
    // JSON nor XML.
    return false;
}

/// A download without an extension may still say what it is: "image/png" makes it a "png".
std::string extensionFromContentType(const std::string& type) {
    // Other types give no extension, which leaves the decision to the first bytes of the content.
    if (type.find("image/") == std::string::npos && type.find("audio/") == std::string::npos) return {};
    return type.substr(type.rfind('/') + 1);
}

std::string lastSegment(const std::string& location) {
    const std::size_t slash = location.find_last_of("/\\");
    return slash == std::string::npos ? location : location.substr(slash + 1);
}

/// Splits the last segment into its base name and its last extension.
std::pair<std::string, std::string> splitName(const std::string& url) {
    // "fx/my%20fire-1.atf?v=2" gives "my fire-1" and "atf". The folder and the query are cut off
    // before the last dot is sought, so that a dot in either is not taken for the start of the
    // extension.
    std::string name = url;
    for (std::size_t at; (at = name.find("%20")) != std::string::npos;) name.replace(at, 3, " ");
    name = lastSegment(name);
    name = name.substr(0, name.find('?'));
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot + 1 == name.size()) return {name, {}};
    const std::string extension = name.substr(dot + 1);
    // A tail with any other character is no extension: "level 1.5 (b)" stays one name.
    const bool plain = std::all_of(extension.begin(), extension.end(),
                                   [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
    return plain ? std::pair{name.substr(0, dot), extension} : std::pair{name, std::string{}};
}

}  // namespace

/// One pass over the files that were queued when it started.
class Asset3DManager::Run final : public virtual Object {
public:
    Run(Asset3DManager& manager, std::vector<QueueEntry> entries, Callback<double> onProgress)
        : manager_(manager),
          entries_(std::move(entries)),
          shares_(entries_.size(), 0.0),
          onProgress_(std::move(onProgress)) {}

    // Starts as many files as there are connections, but at least one and no more than the run
    // has; each finished file then starts the next. With 5 connections and 3 files all 3 start at
    // once. The run needs at least one file, or nothing would bring it to its end; loadQueue sees
    // to that.
    void start() {
        const int count = std::min(std::max(manager_->numConnections, 1), fileCount());
        for (int i = 0; i < count; ++i) startNext();
    }

    // Downloads under way go on; the checks of this flag in the callbacks throw away what they
    // bring.
    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }

private:
    int fileCount() const { return static_cast<int>(entries_.size()); }

    void startNext() {
        // started_ is both the number of files begun and the index of the next one. The callbacks
        // carry their own index because files may finish in any order.
        const int index = started_++;
        manager_->loadRawAsset(
            entries_[index], bind(this, [this, index](double fraction) { onFileProgress(index, fraction); }),
            bind(this, [this, index](std::optional<Result> result) { onFileLoaded(index, std::move(result)); }));
    }

    void onFileProgress(int index, double fraction) {
        if (cancelled_) return;
        shares_[index] = DOWNLOAD_SHARE * fraction;
        report();
    }

    void onFileLoaded(int index, std::optional<Result> result) {
        if (cancelled_) return;
        // A failed file has already been logged and announced. It counts as complete, so that one
        // bad file does not hold up the run.
        if (!result) return fileComplete(index);
        if (!contextUsable()) {
            manager_->log("Context lost while processing assets, retrying ...");
            // The result is moved into the timer, so nothing is downloaded again. The same method
            // runs anew every millisecond until the context is back or the run is cancelled.
            runtime::setTimeout(
                bind(this,
                     [this, index, kept = std::move(*result)]() mutable { onFileLoaded(index, std::move(kept)); }),
                RETRY_MS);
            return;
        }
        manager_->processResult(entries_[index], *result, atlasXmls_);
        fileComplete(index);
    }

    void fileComplete(int index) {
        shares_[index] = 1;
        report();
        if (started_ < fileCount()) startNext();
        // Only the last file to complete finds the full count, so the atlas steps start once, when
        // every page that could be loaded is stored.
        if (++completed_ == fileCount()) scheduleAtlasStep(0);
    }

    // Each atlas is built in a turn of its own, due at once: the loop runs as many of them as fit in its time between
    // two frames, so that the bar that shows the progress moves even where a frame takes long to draw.
    void scheduleAtlasStep(std::size_t step) {
        runtime::setTimeout(bind(this, [this, step] { atlasStep(step); }), 0);
    }

    // Steps 0 to count - 1 build one atlas each, step count just lets a turn pass, and the one
    // after it finishes. With two atlases the progress goes to about 0.933, 0.967 and then 1;
    // without any, step 1 finishes. The flag is read in each step because the run may be cancelled
    // between two turns.
    void atlasStep(std::size_t step) {
        if (cancelled_) return;
        const std::size_t count = atlasXmls_.size();
        if (step > count) return finish();
        if (step < count) {
            manager_->buildAtlas(atlasXmls_[step]);
            onProgress_(FILES_SHARE +
                        (1 - FILES_SHARE) * static_cast<double>(step + 1) / static_cast<double>(count + 1));
        }
        scheduleAtlasStep(step + 1);
    }

    void finish() {
        // The run leaves the manager's books before it reports 1, so that a callback which starts
        // another loading does not find this one still listed. Cancelled runs do not get here:
        // purgeQueue has already set the count to 0 for them.
        manager_->runsGoing_ -= 1;
        lists::removeFirst(manager_->runs_, this);
        onProgress_(1);
    }

    // Averages the shares and scales them to 0.9. Of four files, one done and one half downloaded
    // make 0.9 * (1 + 0.4) / 4 = 0.315.
    void report() {
        double sum = 0;
        for (const double share : shares_) sum += share;
        onProgress_(FILES_SHARE * sum / static_cast<double>(fileCount()));
    }

    Ref<Asset3DManager> manager_;
    // Must stay declared before shares_: members are initialised in this order, and the
    // constructor takes the size of shares_ from entries_, not from the parameter that has been
    // moved away.
    std::vector<QueueEntry> entries_;
    std::vector<double> shares_;
    // Filled in the order in which the files arrive, not in which they were queued, and read once
    // the last file is in.
    std::vector<runtime::Xml> atlasXmls_;
    Callback<double> onProgress_;
    int started_ = 0;
    int completed_ = 0;
    bool cancelled_ = false;
};

Asset3DManager::Asset3DManager(double factor, bool mipMaps)
    : scaleFactor(factor), useMipMaps(mipMaps), scenes_(make<LRUCache>(0, SCENE_CACHE_SIZE)) {
    // Entries queued without options of their own get a copy of these.
    defaults_.scaleFactor = factor;
    defaults_.mipMapping = mipMaps;
    scenes_->evicted.add(bind(this, &Asset3DManager::cleanupScene));
    runtime::events().activate.add(bind(this, &Asset3DManager::handOnWaiting));
}

void Asset3DManager::log(const std::string& message) const {
    if (verbose) runtime::trace("[Asset3DManager] " + message);
}

void Asset3DManager::dispatch(const std::string& type, const std::string& data) {
    onEvent.emit(type, data);
}

std::string Asset3DManager::getBasenameFromUrl(const std::string& url) {
    return splitName(url).first;
}

std::string Asset3DManager::getExtensionFromUrl(const std::string& url) {
    return splitName(url).second;
}

void Asset3DManager::enqueue(const std::vector<std::string>& locations) {
    for (const std::string& location : locations) enqueueWithName(location);
}

void Asset3DManager::enqueue(const runtime::File& entry) {
    // A missing path is logged and passed over, unlike an empty location, which throws.
    if (!entry.exists()) return log("File or directory not found: '" + entry.url() + "'");
    // A leading dot leaves out a file, or a folder with everything in it.
    if (entry.name().starts_with('.')) return;
    if (!entry.isFolder()) {
        enqueueWithName(entry);
        return;
    }
    // Folders are walked to any depth, but only a file's own base name is kept: two textures of
    // the same name in different folders end up as one, the later stored replacing the earlier.
    for (const runtime::File& child : entry.list()) enqueue(child);
}

void Asset3DManager::enqueue(const EmbeddedAssets& holder) {
    log("Looking for static embedded assets in '" + holder.className + "'");
    for (const EmbeddedAssets::Member& member : holder.members) {
        if (member.resource) enqueueWithName(member.resource, member.name);
    }
}

// Returns the name under which the content is stored, the base name of the location unless one is
// given: "trees/oak.mk" is kept as "oak". An atlas description is the exception, as buildAtlas
// names it after its imagePath.
std::string Asset3DManager::enqueueWithName(const std::string& location, const std::string& name,
                                            const AssetOptions* options) {
    if (location.empty()) throw std::invalid_argument("Cannot extract names for objects of type 'String'");
    std::string used = name;
    if (used.empty()) {
        used = getBasenameFromUrl(location);
        if (used.empty()) throw std::invalid_argument("Could not extract name from String '" + location + "'");
    }
    // The options are copied into the entry, so the caller's object need not outlive this call.
    return queue({.name = used, .location = location, .options = options ? *options : defaults_}, used);
}

std::string Asset3DManager::enqueueWithName(const runtime::File& file, const std::string& name,
                                            const AssetOptions* options) {
    std::string used = name;
    if (used.empty()) {
        used = getBasenameFromUrl(file.name());
        if (used.empty()) throw std::invalid_argument("Could not extract name from String '" + file.name() + "'");
    }
    return queue({.name = used, .location = file.url(), .options = options ? *options : defaults_}, file.name());
}

std::string Asset3DManager::enqueueWithName(const EmbeddedResource& resource, const std::string& name,
                                            const AssetOptions* options) {
    if (!resource) throw std::logic_error("An embedded resource needs a way to make it");
    // A resource has no location from which a name could be taken.
    if (name.empty()) {
        throw std::invalid_argument("Cannot extract names for objects of type '" + resource.typeName + "'");
    }
    return queue({.name = name, .options = options ? *options : defaults_, .resource = resource}, name);
}

std::string Asset3DManager::queue(QueueEntry entry, const std::string& shownName) {
    log("Enqueuing '" + shownName + "'");
    queue_.push_back(std::move(entry));
    return queue_.back().name;
}

void Asset3DManager::loadQueue(const Callback<double>& onProgress) {
    if (!onProgress) throw std::invalid_argument("Argument 'onProgress' must not be null");
    // An empty queue is complete at once, within this call, and no run is made.
    if (queue_.empty()) return onProgress(1);
    // The queue is emptied as the run takes it: files queued from now on wait for the next
    // loadQueue, which may be called while this run is still going.
    const auto run = make<Run>(*this, std::exchange(queue_, {}), onProgress);
    runs_.push_back(run);
    runsGoing_ += 1;
    if (!contextUsable()) log("Context lost before loading assets, waiting for the next one ...");
    startWhenContextIsUsable(*run);
}

// A lost context comes back in a later turn: the run waits for it, as the processing of a file does.
void Asset3DManager::startWhenContextIsUsable(Run& run) {
    // purgeQueue may have cancelled the run while it waited; this ends the retries.
    if (run.cancelled()) return;
    if (contextUsable()) return run.start();
    runtime::setTimeout(bind(this, [this, kept = Ref<Run>(&run)] { startWhenContextIsUsable(*kept); }), RETRY_MS);
}

// Forgets what is queued and cancels the runs that are going. What they have stored so far stays,
// and their callbacks do not get the final 1, so whoever waits for it has to listen for "cancel".
void Asset3DManager::purgeQueue() {
    queue_.clear();
    for (const auto& run : std::exchange(runs_, {})) run->cancel();
    runsGoing_ = 0;
    dispatch("cancel");
}

// Answers through onComplete with the bytes or, after the failure has been logged and announced,
// with nothing. onProgress may be null and is not called for a local file.
void Asset3DManager::readBytes(const std::string& location, const Callback<double>& onProgress,
                               const Callback<std::optional<Download>>& onComplete) {
    if (const auto file = runtime::File::fromUrl(location)) {
        runtime::setTimeout(bind(this,
                                 [this, file = *file, location, onComplete] {
                                     auto bytes = file.read();
                                     if (!bytes) {
                                         log("IO error: cannot read " + location);
                                         dispatch("ioError", location);
                                         return onComplete(std::nullopt);
                                     }
                                     onComplete(Download{.bytes = std::move(*bytes)});
                                 }),
                            0);
        return;
    }
    const auto load = make<runtime::Load>(runtime::HttpRequest{.url = location});
    load->onProgress = bind(this, [onProgress](runtime::Load& loading) {
        // Until the total size is known there is no fraction to report.
        if (onProgress && loading.bytesTotal() > 0) onProgress(loading.progress());
    });
    load->onComplete = bind(this, [onComplete](runtime::Load& loaded) {
        onComplete(Download{.bytes = loaded.content(), .contentType = loaded.status() > 0 ? loaded.contentType() : ""});
    });
    load->onFail = bind(this, [this, location, onComplete](runtime::Load& failed) {
        const bool refused = failed.failure().cause == runtime::LoadFailure::Cause::Security;
        log((refused ? "security error: " : "IO error: ") + failed.failure().text);
        dispatch(refused ? "securityError" : "ioError", location);
        onComplete(std::nullopt);
    });
    load->start();
}

// Brings an entry as far as a Result and stores nothing, which lets both a run and restoreTexture
// use it. An empty result means that the failure has already been logged and announced.
void Asset3DManager::loadRawAsset(const QueueEntry& entry, const Callback<double>& onProgress,
                                  const Callback<std::optional<Result>>& onComplete) {
    if (entry.resource) {
        const EmbeddedResource resource = entry.resource;
        runtime::setTimeout(bind(this, [this, resource, onComplete] { handOn(onComplete, instantiate(resource)); }),
                            RETRY_MS);
        return;
    }
    readBytes(entry.location, onProgress, bind(this, [this, entry, onComplete](std::optional<Download> download) {
                  handOn(onComplete, download ? interpret(entry, std::move(*download)) : std::nullopt);
              }));
}

void Asset3DManager::handOn(const Callback<std::optional<Result>>& onComplete, std::optional<Result> result) {
    // On a desktop, or while the application is active, the result goes on within this call.
    // Otherwise it is kept whole until the activate event.
    if (runtime::device().isDesktop() || runtime::isActive()) return onComplete(result);
    waitingForActivation_.push_back(bind(this, [onComplete, kept = std::move(result)]() mutable { onComplete(kept); }));
}

void Asset3DManager::handOnWaiting() {
    // The list is taken out first, because a call may lead to a new result being parked in it,
    // which must not disturb this loop.
    for (const Callback<>& call : std::exchange(waitingForActivation_, {})) call();
}

Asset3DManager::Result Asset3DManager::instantiate(const EmbeddedResource& resource) {
    EmbeddedContent content = resource.make();
    Result result;
    if (auto* bitmap = std::get_if<gpu::Bitmap>(&content)) {
        result.bitmap = std::move(*bitmap);
    } else if (auto* bytes = std::get_if<runtime::Bytes>(&content)) {
        result.bytes = std::move(*bytes);
    } else {
        // With bitmap and bytes ruled out JSON is what is left; get would throw for anything else.
        result.object = std::get<runtime::Json>(std::move(content));
    }
    return result;
}

// The extension in the location decides, in either case of letters, and the content type only
// where there is none. Images and mk scenes are decoded here; the rest goes on as bytes, which
// storeRawBytes tells apart.
std::optional<Asset3DManager::Result> Asset3DManager::interpret(const QueueEntry& entry, Download download) {
    runtime::Bytes& bytes = download.bytes;
    std::string extension = text::toLower(getExtensionFromUrl(entry.location));
    if (extension.empty()) extension = text::toLower(extensionFromContentType(download.contentType));
    if (lists::contains(IMAGE_EXTENSIONS, extension)) {
        auto bitmap = gpu::Bitmap::decode(bytes);
        if (!bitmap) {
            log("IO error: cannot decode " + entry.location);
            assets::Asset::reportDamaged(entry.location);
            dispatch("ioError", entry.location);
            return std::nullopt;
        }
        return Result{.bitmap = std::move(bitmap)};
    }
    if (extension == "mk") {
        try {
            return Result{.scene = scene3d::loadScene(bytes, entry.options.parser)};
        } catch (const scene3d::SceneFileError& error) {
            log(std::string("IO error: ") + error.what());
            // Unlike log, this does not depend on verbose.
            kernel::Logger::instance().log(kernel::LogLevelE::ERROR, "Asset3DManager",
                                           "damaged scene " + entry.location + ": " + error.what());
            assets::Asset::reportDamaged(entry.location);
            dispatch("parseError", entry.location);
            return std::nullopt;
        }
    }
    return Result{.bytes = std::move(bytes)};
}

// The location or the resource, together with the options, is what restoreTexture needs to load
// the content again, and the listener is what calls it.
Ref<Texture3D> Asset3DManager::makeTexture(const QueueEntry& entry) {
    const auto texture = make<Texture3D>();
    texture->rawAsset = entry.location;
    texture->embedded = entry.resource;
    texture->options = entry.options;
    texture->contextLost.add(bind(this, &Asset3DManager::restoreTexture));
    return texture;
}

// Stores whichever field of the result is set. Run calls this only after it has found the context
// usable, since textures get their content here.
bool Asset3DManager::processResult(const QueueEntry& entry, Result& result, std::vector<runtime::Xml>& atlasXmls) {
    if (result.bitmap) {
        const auto texture = makeTexture(entry);
        texture->setContentFromBitmapData(std::move(*result.bitmap));
        addTexture(entry.name, *texture);
    } else if (result.scene) {
        addScene(entry.name, *result.scene);
    } else if (result.bytes) {
        storeRawBytes(entry, std::move(*result.bytes), atlasXmls);
    } else if (result.object) {
        addObject(entry.name, std::move(*result.object));
    }
    return false;
}

// Tells the content by its first bytes, not by its extension: a texture file by its signature,
// JSON by { or [, XML by <, and whatever remains is kept as a byte array. The signature comes
// first, so that a texture file is not searched for text. Content that begins like JSON or XML but
// does not parse is reported and stored nowhere.
void Asset3DManager::storeRawBytes(const QueueEntry& entry, runtime::Bytes bytes,
                                   std::vector<runtime::Xml>& atlasXmls) {
    if (gpu::TextureFile::hasSignature(bytes)) {
        const auto texture = makeTexture(entry);
        // Without decodeWhenLoaded the texture keeps the file as it came, and the first getTexture
        // that needs the page decodes it. Pages that are not looked up are then not decoded at
        // all.
        const bool read =
            entry.options.decodeWhenLoaded ? texture->setContentFromATF(bytes) : texture->keepATF(std::move(bytes));
        if (read) {
            addTexture(entry.name, *texture);
        } else {
            reportDamagedPage(entry.location, entry.name);
        }
        return;
    }
    if (firstSignificantByteIs(bytes, '{') || firstSignificantByteIs(bytes, '[')) {
        std::string error;
        auto parsed = runtime::Json::parse(bytes, &error);
        if (!parsed) {
            log("Could not parse JSON: " + error);
            assets::Asset::reportDamaged(entry.location);
            dispatch("parseError", entry.name);
            return;
        }
        return addObject(entry.name, std::move(*parsed));
    }
    if (firstSignificantByteIs(bytes, '<')) {
        std::string error;
        const runtime::Xml xml = runtime::Xml::parse(bytes, &error);
        if (!xml) {
            log("Could not parse XML: " + error);
            assets::Asset::reportDamaged(entry.location);
            dispatch("parseError", entry.name);
            return;
        }
        // The page may still be on its way, so the description waits in the run's list for
        // buildAtlas.
        if (xml.name() == "TextureAtlas") return atlasXmls.push_back(xml);
        return addXml(entry.name, xml);
    }
    addByteArray(entry.name, std::move(bytes));
}

// Turns a stored texture into an atlas of the same name: the imagePath "fire-1.atf" calls for the
// texture "fire-1". A missing page costs this one atlas and a line in the log; the run goes on.
void Asset3DManager::buildAtlas(const runtime::Xml& atlasXml) {
    const std::string name = getBasenameFromUrl(atlasXml.attribute("imagePath"));
    const auto found = textures_.find(name);
    if (name.empty() || found == textures_.end()) {
        log("Cannot create atlas: texture '" + name + "' is missing.");
    } else {
        // Holds the page while it moves from one store to the other.
        const Ref<Texture3D> page = found->second;
        addTextureAtlas(name, *make<TextureAtlas3D>(*page, &atlasXml));
        // The page must not be disposed here, since the atlas goes on using it.
        removeTexture(name, false);
    }
    if (keepAtlasXmls && !name.empty()) addXml(name, atlasXml);
}

// Loads the source again and puts the content into the same Texture3D, so that those who hold it
// need no new pointer. A texture file is decoded at once here, whatever the options say.
void Asset3DManager::restoreTexture(scene3d::TextureResource& lostTexture) {
    // Counted before the reload begins, and countRestored counts failures as well: with three
    // textures lost and one of them unreadable, the third answer still brings both counters to 3
    // and sends the event.
    lost_ += 1;
    const Ref<Texture3D> texture = dynamic_cast<Texture3D*>(&lostTexture);
    QueueEntry source;
    if (texture) source = {.location = texture->rawAsset, .options = texture->options, .resource = texture->embedded};
    const std::string shownSource = source.resource ? source.resource.typeName : source.location;
    loadRawAsset(source, {}, bind(this, [this, texture, shownSource](std::optional<Result> result) {
                     std::string failure;
                     if (!result) {
                         failure = "Reload failed";
                     } else if (result->bitmap) {
                         texture->setContentFromBitmapData(std::move(*result->bitmap));
                     } else if (!result->bytes || !gpu::TextureFile::hasSignature(*result->bytes)) {
                         failure = "not a texture";
                     } else if (!texture->setContentFromATF(*result->bytes)) {
                         failure = "damaged texture page";
                     }
                     if (!failure.empty()) log("Texture restoration failed for '" + shownSource + "': " + failure);
                     countRestored();
                 }));
}

void Asset3DManager::countRestored() {
    restored_ += 1;
    // Neither counter is set back here; they run on from one loss to the next and meet again when
    // no reload is outstanding.
    if (restored_ == lost_) dispatch("texturesRestored");
}

void Asset3DManager::cleanupScene(scene3d::Group& scene) {
    Scene3DUtils::cleanupGeometry(scene);
    Scene3DUtils::cleanupParticleSystem(scene);
}

// Serves both moments at which damage shows: when a page is loaded, and when a kept one is decoded
// at its first look-up.
void Asset3DManager::reportDamagedPage(const std::string& location, const std::string& name) {
    kernel::Logger::instance().log(kernel::LogLevelE::ERROR, "Asset3DManager", "damaged texture page " + location);
    assets::Asset::reportDamaged(location);
    dispatch("parseError", name);
}

// Scenes look their textures up while they are built, in a loading, so that a page decoded here is never decoded in a
// running frame.
scene3d::TextureResource* Asset3DManager::withDecodedPage(scene3d::TextureResource& wanted, Texture3D& page,
                                                          const std::string& pageName) {
    // wanted is the page itself or a region on it. Without a kept file there is nothing left to
    // decode.
    if (!page.hasKeptFile()) return &wanted;
    log("Decoding texture page '" + pageName + "'");
    if (page.decodeKeptFile()) return &wanted;
    // The removal below drops the store's hold on the page, and the parameter is a plain
    // reference, so a counted one and a copy of the location are taken first.
    const Ref<Texture3D> damaged = &page;
    const std::string location = damaged->rawAsset;
    // Once the entry is gone, later look-ups do not try the damaged file again.
    if (textures_.contains(pageName)) {
        removeTexture(pageName);
    } else {
        removeTextureAtlas(pageName);
    }
    reportDamagedPage(location, pageName);
    return nullptr;
}

// Textures with an entry of their own come before atlas regions, and where several atlases have a
// region of this name, the first in the order of the store wins. May decode a page, and gives null
// for an unknown name or a damaged page.
scene3d::TextureResource* Asset3DManager::getTexture(const std::string& name) {
    if (const auto found = textures_.find(name); found != textures_.end()) {
        return withDecodedPage(*found->second, *found->second, name);
    }
    for (const auto& [atlasName, atlas] : atlases_) {
        if (SubTexture3D* region = atlas->getTexture(name)) {
            // The name is copied because a damaged page gets this atlas removed, and with it the
            // key that atlasName refers to. Returning at once also matters, as the loop could not
            // go on from a removed entry.
            return withDecodedPage(*region, atlas->texture(), std::string(atlasName));
        }
    }
    return nullptr;
}

// Only lists names and decodes nothing. A region name that occurs in two atlases is listed twice.
std::vector<std::string> Asset3DManager::getTextureNames(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& [name, texture] : textures_) {
        if (name.starts_with(prefix)) names.push_back(name);
    }
    for (const auto& [atlasName, atlas] : atlases_) atlas->getNames(prefix, names);
    std::stable_sort(names.begin(), names.end(), isBeforeIgnoringCase);
    return names;
}

std::vector<Ref<scene3d::TextureResource>> Asset3DManager::getTextures(const std::string& prefix) {
    std::vector<Ref<scene3d::TextureResource>> found;
    // The names are collected beforehand because getTexture may remove a damaged page from the
    // stores on the way. Textures on such a page are left out, so the result can be shorter than
    // the list of names.
    for (const std::string& name : getTextureNames(prefix)) {
        if (scene3d::TextureResource* texture = getTexture(name)) found.emplace_back(texture);
    }
    return found;
}

TextureAtlas3D* Asset3DManager::getTextureAtlas(const std::string& name) const {
    const auto found = atlases_.find(name);
    return found == atlases_.end() ? nullptr : found->second.get();
}

std::optional<runtime::Xml> Asset3DManager::getXml(const std::string& name) const {
    const auto found = xmls_.find(name);
    return found == xmls_.end() ? std::nullopt : std::optional(found->second);
}

// The pointer leads into the store: it ends with removeObject or purge, and a new object of the
// same name overwrites what it points to.
const runtime::Json* Asset3DManager::getObject(const std::string& name) const {
    const auto found = objects_.find(name);
    return found == objects_.end() ? nullptr : &found->second;
}

// After dispose or purgeScenes the entry is still found, but its bytes have been cleared.
const runtime::Bytes* Asset3DManager::getByteArray(const std::string& name) const {
    const auto found = byteArrays_.find(name);
    return found == byteArrays_.end() ? nullptr : &found->second;
}

scene3d::Group* Asset3DManager::getScene(const std::string& name) {
    return scenes_->get(name);
}

bool Asset3DManager::hasScene(const std::string& name) const {
    return scenes_->has(name);
}

template <class Map>
std::vector<std::string> Asset3DManager::namesIn(const Map& store, const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& [name, item] : store) {
        if (name.starts_with(prefix)) names.push_back(name);
    }
    std::stable_sort(names.begin(), names.end(), isBeforeIgnoringCase);
    return names;
}

std::vector<std::string> Asset3DManager::getTextureAtlasNames(const std::string& prefix) const {
    return namesIn(atlases_, prefix);
}

std::vector<std::string> Asset3DManager::getXmlNames(const std::string& prefix) const {
    return namesIn(xmls_, prefix);
}

std::vector<std::string> Asset3DManager::getObjectNames(const std::string& prefix) const {
    return namesIn(objects_, prefix);
}

void Asset3DManager::addTexture(const std::string& name, Texture3D& texture) {
    log("Adding texture '" + name + "'");
    if (const auto old = textures_.find(name); old != textures_.end()) {
        log("Warning: name was already in use; the previous texture will be replaced.");
        // Whoever still holds the old texture is left with a disposed one. The test keeps a
        // texture that is added again under its own name from being disposed.
        if (old->second != &texture) old->second->dispose();
    }
    textures_[name] = &texture;
}

void Asset3DManager::addTextureAtlas(const std::string& name, TextureAtlas3D& atlas) {
    log("Adding texture atlas '" + name + "'");
    if (const auto old = atlases_.find(name); old != atlases_.end()) {
        log("Warning: name was already in use; the previous atlas will be replaced.");
        if (old->second != &atlas) old->second->dispose();
    }
    atlases_[name] = &atlas;
}

// XML, like JSON and bytes, has nothing to dispose of, so a second one of the same name simply
// overwrites the first.
void Asset3DManager::addXml(const std::string& name, const runtime::Xml& xml) {
    log("Adding XML '" + name + "'");
    if (xmls_.contains(name)) log("Warning: name was already in use; the previous XML will be replaced.");
    xmls_[name] = xml;
}

void Asset3DManager::addObject(const std::string& name, runtime::Json object) {
    log("Adding object '" + name + "'");
    if (objects_.contains(name)) log("Warning: name was already in use; the previous object will be replaced.");
    objects_[name] = std::move(object);
}

void Asset3DManager::addByteArray(const std::string& name, runtime::Bytes bytes) {
    log("Adding byte array '" + name + "'");
    if (byteArrays_.contains(name)) {
        log("Warning: name was already in use; the previous byte array will be replaced.");
    }
    byteArrays_[name] = std::move(bytes);
}

// Scenes live in the cache rather than in a map, so adding one may push out another, which
// cleanupScene then tidies up.
void Asset3DManager::addScene(const std::string& name, scene3d::Group& scene) {
    log("Adding scene '" + name + "'");
    scenes_->push(name, scene);
}

// With dispose false only the entry goes, which is how buildAtlas passes a page on to its atlas.
// An unknown name is logged and otherwise ignored.
void Asset3DManager::removeTexture(const std::string& name, bool dispose) {
    log("Removing texture '" + name + "'");
    const auto found = textures_.find(name);
    if (found == textures_.end()) return;
    if (dispose) found->second->dispose();
    textures_.erase(found);
}

void Asset3DManager::removeTextureAtlas(const std::string& name, bool dispose) {
    log("Removing texture atlas '" + name + "'");
    const auto found = atlases_.find(name);
    if (found == atlases_.end()) return;
    if (dispose) found->second->dispose();
    atlases_.erase(found);
}

void Asset3DManager::removeXml(const std::string& name) {
    log("Removing xml '" + name + "'");
    xmls_.erase(name);
}

void Asset3DManager::removeObject(const std::string& name) {
    log("Removing object '" + name + "'");
    objects_.erase(name);
}

void Asset3DManager::removeByteArray(const std::string& name) {
    log("Removing byte array '" + name + "'");
    byteArrays_.erase(name);
}

void Asset3DManager::removeScene(const std::string& name) {
    log("Removing scene '" + name + "'");
    scenes_->removeObject(name);
}

// Releases the contents but leaves textures, atlases and byte arrays listed under their names;
// purge clears those stores afterwards.
void Asset3DManager::dispose() {
    for (const auto& [name, texture] : textures_) texture->dispose();
    for (const auto& [name, atlas] : atlases_) atlas->dispose();
    for (auto& [name, bytes] : byteArrays_) bytes.clear();
    scenes_->purge();
}

void Asset3DManager::purge(int cacheSize) {
    log("Purging all assets, emptying queue");
    // The runs are cancelled first, or files still on their way would land in the emptied stores.
    purgeQueue();
    // Clearing a map only drops its references, so the textures and atlases must be disposed while
    // the stores still list them.
    dispose();
    textures_.clear();
    atlases_.clear();
    xmls_.clear();
    objects_.clear();
    byteArrays_.clear();
    // A negative size leaves the limit of the scene cache as it was.
    if (cacheSize >= 0) scenes_->setSize(cacheSize);
}

// Empties the byte arrays too, though their names stay; textures, atlases, XML and objects are not
// touched.
void Asset3DManager::purgeScenes() {
    for (auto& [name, bytes] : byteArrays_) bytes.clear();
    scenes_->purge();
}

// Writes the current memory figures to the logger as a warning, whatever verbose says.
void Asset3DManager::adoptCacheSize() const {
    const runtime::MemoryFigures memory = runtime::memoryFigures();
    const std::string report = "Low memory:\nFree memory: " + std::to_string(memory.freeMemory) +
                               "\nTotal memory: " + std::to_string(memory.totalMemory) +
                               "\nPrivate memory: " + std::to_string(memory.privateMemory) + "\n";
    kernel::Logger::instance().log(kernel::LogLevelE::WARNING, "Asset3DManager", report);
}

}  // namespace engine
