/*
 * Takes the Android game from its storage lock to a running frame loop through a chain of
 * callbacks: GPU profile, 3D viewport, 2D stage with the shell, splash, theme, language list, and
 * the text bundles that the startup sequence waits for. Each step creates objects that later ones
 * use without a check, so the order matters. Once the viewport is ready, frame() updates and draws
 * the scene, and the 2D stage is drawn over it just before the image is presented. deactivate()
 * and activate() take turns as listeners to halt and resume this.
 */
#include "shellAndroid/AndroidMain.h"

#include "assets/Asset.h"
#include "assets/MobileAssetProvider.h"
#include "assets/Scale.h"
#include "engine/utils/Asset3D.h"
#include "gui/theme/PopupSkins.h"
#include "gui/theme/TindercragTheme.h"
#include "kernel/log/Logger.h"
#include "kernel/log/Monitor.h"
#include "kernel/resources/ResourceBundleLoader.h"
#include "kernel/resources/ResourceManager.h"
#include "kernel/sound/SimplePackedSound.h"
#include "kernel/sound/SoundManager.h"
#include "kernel/time/TimerVO.h"
#include "kernel/utils/Net.h"
#include "kernel/utils/Push.h"
#include "mobile/DynamicConfigProvider.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/gpu/Context.h"
#include "platform/gpu/Surface.h"
#include "platform/native/system.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/EventLoop.h"
#include "platform/runtime/File.h"
#include "platform/runtime/StorageLock.h"
#include "platform/runtime/Window.h"
#include "platform/runtime/input.h"
#include "platform/scene3d/graph/Scene.h"
#include "platform/scene3d/render/Context3DResource.h"
#include "platform/scene3d/render/Viewport.h"
#include "platform/tween/Animation.h"
#include "shell/Shell.h"
#include "shell/ShellModule.h"
#include "shell/startup/StartupSequence.h"
#include "shell/startup/StartupStep.h"
#include "shell/view/StartupSplash.h"
#include "shellAndroid/AndroidInit.h"
#include "shellAndroid/Context3DUtil.h"
#include "shellAndroid/TindercragScreenDensityScaleFactorManager.h"

namespace shellAndroid {
namespace {

using shell::StartupStep;

constexpr auto START_SOUND = "sounds/fx_app_start.mp3";
constexpr auto LOGO = "data/assets/logo.png";
constexpr auto LANGUAGES = "xml/languages.xml";
constexpr auto BASICS = "basics.properties";
constexpr auto FALLBACK_LOCALE = "en_US";
/// Below this the system volume counts as silence.
constexpr double AUDIBLE_VOLUME = 0.1;
/// The runtime ends with this when the device can draw nothing.
constexpr int NO_GPU_STATUS = 1;

std::string errorReport(const std::exception& error) {
    // C++ exceptions carry no stack trace of their own.
    return error.what();
}

/// The device's first language in front of English, if the client has texts for it.
std::vector<std::string> deviceLocaleChain(const std::vector<std::string>& locales) {
    const runtime::Device& device = runtime::device();
    // English is in the chain from the start and stays last, because a better match is inserted in
    // front of it.
    std::vector<std::string> chain{FALLBACK_LOCALE};
    const std::string language = device.languageCode();
    // For "en" the chain is en_US alone, whatever region the preferred language names.
    if (language == "en") return chain;

    // front() needs a non-empty list; packedFilesLoaded() checks that before it calls this
    // function.
    std::string preferred = device.preferredLanguages.front();
    // Brings the device's form into that of the locale names: "pt-BR" becomes "pt_BR".
    if (const auto dash = preferred.find('-'); dash != std::string::npos) preferred[dash] = '_';
    if (lists::contains(locales, preferred)) {
        chain.insert(chain.begin(), preferred);
        return chain;
    }
    std::map<std::string, std::string> byLanguage;
    // A later locale replaces an earlier one of the same language. With pt_BR listed before pt_PT,
    // a device set to "pt-AO" finds no exact match, looks up "pt" and gets the chain pt_PT, en_US.
    for (const std::string& locale : locales) byLanguage[text::split(locale, "_").front()] = locale;
    if (const auto found = byLanguage.find(language); found != byLanguage.end())
        chain.insert(chain.begin(), found->second);
    return chain;
}

}  // namespace

AndroidMain::AndroidMain() = default;

bool AndroidMain::holdStorage() {
    // Only a lock held by another process ends the start. Where locking is not possible at all,
    // the result is still true, so the caller cannot tell that case from a lock that was taken.
    switch (runtime::StorageLock::take()) {
        case runtime::StorageLock::Outcome::Taken: return true;
        case runtime::StorageLock::Outcome::Unavailable:
            runtime::trace("[android] The storage cannot be locked; the game goes on without the lock.");
            return true;
        case runtime::StorageLock::Outcome::HeldByAnother: break;
    }
    runtime::warn(
        "Quorbits is already running with this storage (" +
        runtime::File::inStorage(std::string(runtime::StorageLock::FILE_NAME)).nativePath().parent_path().string() +
        "): only one game at a time can use it. This one ends and has changed nothing.");
    runtime::requestExit(STORAGE_IN_USE_STATUS);
    return false;
}

void AndroidMain::constructed() {
    trace("construct");
    // Must come before removeUnfinishedWrites(): with the storage in another process's hands, the
    // unfinished files could be ones which that process is still writing.
    if (!holdStorage()) return;
    removeUnfinishedWrites();
    startSound_ = make<kernel::SimplePackedSound>("fx", START_SOUND);
    shell::reportStep(StartupStep::Constructed, "constructed");
    // The start goes on in profileProbed(), whichever way the probe ends.
    Context3DUtil::supportsProfile(gpu::Surface::BASELINE_EXTENDED, bind(this, &AndroidMain::profileProbed));
}

void AndroidMain::removeUnfinishedWrites() const {
    // Nothing writes yet, and the storage is this process's alone. A write or download that the end of the last process
    // cut is never continued.
    if (const int removed = runtime::File::removeUnfinished())
        trace(fmt::format("removed {} unfinished files", removed));
}

void AndroidMain::trace(const std::string& line) const {
    runtime::trace("[android] " + line);
}

void AndroidMain::profileProbed(const std::string& profile, bool success) {
    // On this path scene_, viewport_ and stage_ stay null, and no frame or background listener is
    // added.
    if (!success) {
        // Nothing can be drawn: say why, and end instead of showing the logo for good.
        runtime::trace("[android] No GPU profile is supported; the last one tried was " + profile + ".");
        runtime::warn("Quorbits cannot start: the graphics driver offers no usable profile (" + profile + ").");
        runtime::requestExit(NO_GPU_STATUS);
        return;
    }
    trace("GPU profile " + profile);
    // The viewport is built on the scene, so the scene has to exist first.
    scene_ = make<scene3d::Scene>();
    viewport_ = make<scene3d::Viewport>(*scene_, profile);
    viewport_->onInitialized.add(bind(this, &AndroidMain::viewportInitialized));
    viewport_->beforePresent.add(bind(this, &AndroidMain::drawOverScene));

    shell::reportStep(StartupStep::Display2D, "2D");
    // deactivate() returns at once while this is false, so it has to be set before the first move
    // to the background.
    activated_ = true;
    // Registered before the shell is made, which is why uncaughtError() has to cope with a null
    // shell_.
    runtime::events().uncaughtError.add(bind(this, &AndroidMain::uncaughtError));
}

void AndroidMain::viewportInitialized() {
    shell::reportStep(StartupStep::Display3D, "3D");
    // A one-time step: left in place, another initialization would add the frame listener through
    // this method again.
    viewport_->onInitialized.remove(bind(this, &AndroidMain::viewportInitialized));
    if (!stage_) {
        controls::PopUpManager::setFactory(&gui::PopupSkins::managerFactory);
        stage_ = make<display::Stage>(runtime::window().width(), runtime::window().height());
        stage_->start();
        scaler_ = make<TindercragScreenDensityScaleFactorManager>(*stage_);
        showLogo();
        // Called once by hand, because the listener added next hears only of later changes in
        // size.
        resizeViewport();
        runtime::window().resized.add(bind(this, &AndroidMain::resizeViewport));
        // Waits until stage_ exists, since deactivate() stops the stage without checking for null.
        runtime::events().deactivate.add(bind(this, &AndroidMain::deactivate));

        kernel::Monitor& monitor = kernel::Monitor::monitor();
        // These closures hold a bare this and read viewport_ and stage_ when they are called, so
        // both must still exist whenever the monitor asks for a value.
        monitor.watchProperty("triangles", [this] { return std::to_string(viewport_->numTriangles()); });
        monitor.watchProperty("draws 3D", [this] { return std::to_string(viewport_->numDrawCalls()); });
        monitor.watchProperty("draws 2D", [this] { return std::to_string(stage_->drawCount()); });

        shell_ = make<shell::Shell>();
        stage_->addChild(*shell_);
        stage_->addChild(monitor);
        rootCreated();
    }
    // Frames run from here on, so the logo can be seen while the splash is still loading.
    runtime::events().frame.add(bind(this, &AndroidMain::frame));
}

void AndroidMain::resizeViewport() {
    viewport_->setSize(runtime::window().width(), runtime::window().height());
}

void AndroidMain::showLogo() {
    const std::optional<runtime::Bytes> bytes = runtime::File::inPackage(LOGO).read();
    const Ref<display::Texture> texture = bytes ? display::Texture::fromFile(*bytes) : nullptr;
    // A logo that is missing or cannot be decoded does not stop the start: logo_ stays null, no
    // resize listener is added, and removeLogo() returns early.
    if (!texture) return;
    logo_ = stage_->add<display::Image>(texture);
    logo_->setTouchable(false);
    stage_->onResize.add(bind(this, &AndroidMain::placeLogo));
    placeLogo();
}

void AndroidMain::placeLogo() {
    // Shown only in landscape, centred, at a third of the stage's width.
    const double width = stage_->stageWidth();
    const double height = stage_->stageHeight();
    logo_->setVisible(width > height);
    // The scale is taken from the texture's own width, so repeated calls do not build on each
    // other. On a stage 1200 wide, a texture 800 wide gets 1200 / 3 / 800 = 0.5 and is drawn 400
    // wide; the next line then puts it at x = (1200 - 400) / 2 = 400. Scaling has to come first,
    // as the position uses the scaled size.
    logo_->setScale(width / 3 / logo_->texture()->width());
    logo_->setPosition((width - logo_->width()) / 2, (height - logo_->height()) / 2);
}

void AndroidMain::removeLogo() {
    if (!logo_) return;
    // placeLogo() uses logo_ without a check, so it must stop listening before logo_ is cleared.
    stage_->onResize.remove(bind(this, &AndroidMain::placeLogo));
    logo_->removeFromParent();
    logo_ = nullptr;
}

void AndroidMain::rootCreated() {
    shell::reportStep(StartupStep::ShellRoot, "2D root Shell");
    const auto provider = make<assets::MobileAssetProvider>("android");
    // The 2D and the 3D assets share one provider. The start continues in splashLoaded().
    assets::Asset::setup(*provider, bind(this, &AndroidMain::splashLoaded), assets::Scale::FACTOR());
    engine::Asset3D::setup(*provider);
}

void AndroidMain::splashLoaded() {
    trace("splash loaded");
    const auto splash = make<shell::StartupSplash>();
    startup_ = make<shell::StartupSequence>(*shell_, *splash, *make<AndroidInit>(), runtime::device().applicationId,
                                            AndroidInit::AFFILIATE);
    shell_->setScene(*scene_);
    shell_->interactionLayer().addChild(*splash);
    // Taken away only after the splash is in its layer, and in the same call, so no frame falls
    // between the two.
    removeLogo();

    const std::string appId = mobile::DynamicConfigProvider::getInstance().appId();
    shell::StartupSequence::installAnalytics(appId);
    followSystemVolume();
    assets::Asset::init(bind(this, &AndroidMain::hudLoaded));
}

void AndroidMain::followSystemVolume() {
    native::SystemVolume& volume = *native::services().systemVolume;
    volume.init(mobile::DynamicConfigProvider::getInstance().appId());
    // Without support nothing is muted here, and the sounds keep the state they had.
    if (!volume.isSupported()) return;
    volume.onChange.add(bind(this, &AndroidMain::applyVolume));
    volume.registerForChanges();
    // The listener hears only of changes, so the present volume is applied by hand; otherwise a
    // device that is already silent would play sound until its volume is next moved.
    applyVolume(volume.volume());
}

void AndroidMain::applyVolume(double volume) {
    // The limit itself counts as audible: 0.05 mutes, 0.1 does not.
    kernel::SoundManager::instance().setMuted(volume < AUDIBLE_VOLUME);
}

void AndroidMain::hudLoaded() {
    trace("hud loaded");
    theme_ = make<gui::TindercragTheme>();
    // Told only after theme_ is made, because the splash's percentage label needs the theme to be
    // drawn.
    startup_->themeLoaded();
    assets::Asset::enqueueWithName(LANGUAGES, LANGUAGES);
    assets::Asset::enqueueWithName(BASICS, BASICS);
    // Both files go through one queue, so packedFilesLoaded() can look for the two of them
    // together.
    assets::Asset::loadQueue(bind(this, &AndroidMain::packedFilesLoaded));
}

void AndroidMain::packedFilesLoaded() {
    kernel::ResourceManager& resources = kernel::ResourceManager::getInstance();
    display::AssetStore& store = assets::Asset::manager();

    std::vector<std::string> locales;
    for (const runtime::Xml& child : store.xml(LANGUAGES).children()) locales.push_back(child.text());
    resources.setLocales(locales);
    // With no preferred language reported, the chain is left as the resource manager has it.
    if (!runtime::device().preferredLanguages.empty()) resources.setLocaleChain(deviceLocaleChain(locales));

    const std::string* basics = store.bytes(BASICS);
    // A missing file becomes an empty bundle, so the start goes on without these texts. It is
    // registered for en_US, the locale that deviceLocaleChain() puts in every chain.
    resources.addBundle(*make<kernel::ResourceBundle>(FALLBACK_LOCALE, "basics", basics ? *basics : std::string()));
    // The basics pointer leads into the store, so the entries may go only after the bundle has
    // been made from it.
    store.removeXml(LANGUAGES);
    store.removeBytes(BASICS);

    // The bundles load one after the other: "generic" is requested when "startup" has finished,
    // and genericLoaded() runs after both.
    kernel::ResourceBundleLoader::instance().enqueAndLoad("startup", bind(this, [this] {
                                                              kernel::ResourceBundleLoader::instance().enqueAndLoad(
                                                                  "generic", bind(this, &AndroidMain::genericLoaded));
                                                          }));
}

void AndroidMain::genericLoaded() {
    shell::reportStep(StartupStep::PackedAssets, "packed assets");
    // Keys reach the shell only from here on, when the texts have been loaded.
    runtime::input().keyDownCapture.add(bind(shell_.get(), &shell::Shell::onKey));
    startup_->textsLoaded();
}

// The frame loop.

void AndroidMain::frame(double seconds) {
    // The scene counts in milliseconds: a frame of 0.02 seconds adds 20. Only frames move this
    // clock, so it stands still while the game is in the background.
    sceneTime_ += seconds * 1000;
    // An exception costs one frame: it is reported, the listener stays, and the next frame tries
    // again.
    try {
        scene_->update(sceneTime_);
        viewport_->draw();
    } catch (const std::exception& error) {
        reportRenderError(error);
    }
}

void AndroidMain::drawOverScene(gpu::Context& context) {
    // The 2D side starts from a clean state, whatever the 3D side left bound.
    scene3d::Context3DResource& cache = *viewport_->context();
    cache.invalidate();
    // Each slot is cleared through the cache and on the context itself, so that what the cache
    // remembers and what the context has bound agree before the stage draws.
    for (int slot = 0; slot < gpu::Context::SLOT_COUNT; ++slot) {
        cache.setVertexBufferAt(slot, nullptr);
        cache.setTextureAt(slot, nullptr);
        context.setVertexBufferAt(slot, nullptr);
        context.setTextureAt(slot, nullptr);
    }
    // Runs inside the viewport's beforePresent, so the 2D picture lands in the same image as the
    // scene below it.
    stage_->nextFrame(&context);
}

void AndroidMain::reportRenderError(const std::exception& error) {
    // The shell may exist before its module does, so both are checked; until then the error goes
    // to the trace.
    if (shell::ShellModule* core = shell_ ? shell_->core() : nullptr) {
        return core->logError("Scene render Error!", errorReport(error));
    }
    runtime::trace("Scene render Error!\n" + errorReport(error));
}

void AndroidMain::uncaughtError(const std::exception& error) {
    if (shell::ShellModule* core = shell_ ? shell_->core() : nullptr) {
        return core->logError("Uncaught Error!", errorReport(error));
    }
    // Before the shell module there is no log to report to; the developer still sees it.
    runtime::trace("Uncaught Error!\n" + errorReport(error));
}

// The background.

void AndroidMain::deactivate() {
    // The flag and the swapped listeners keep the two methods strictly alternating, so a repeated
    // event cannot pause twice or add the frame listener a second time.
    if (!activated_) return;
    activated_ = false;
    runtime::events().deactivate.remove(bind(this, &AndroidMain::deactivate));
    stage_->stop();
    kernel::SoundManager::instance().setBackground(true);
    // The game can go to the background before the start has set up notifications, so they may
    // still be null here; the transmitter below is checked in the same way.
    if (kernel::IPushNotifications* notifications = kernel::Push::notifications()) notifications->setForeground(false);
    kernel::TimerVO::background();
    kernel::Monitor::monitor().setVisible(false);
    kernel::Logger::addFlow("background");
    runtime::events().activate.add(bind(this, &AndroidMain::activate));
    if (kernel::INetTransmitter* transmitter = kernel::Net::transmitter()) transmitter->setBackground(true);
    // Without this listener neither the scene nor the 2D stage is drawn, since the stage gets its
    // frames through the viewport.
    runtime::events().frame.remove(bind(this, &AndroidMain::frame));
    tween::pauseAll();
}

void AndroidMain::activate() {
    if (activated_) return;
    activated_ = true;
    runtime::events().activate.remove(bind(this, &AndroidMain::activate));
    stage_->start();
    kernel::SoundManager::instance().setBackground(false);
    if (kernel::IPushNotifications* notifications = kernel::Push::notifications()) notifications->setForeground(true);
    kernel::TimerVO::foreground();
    kernel::Logger::addFlow("foreground");
    if (kernel::INetTransmitter* transmitter = kernel::Net::transmitter()) transmitter->setBackground(false);
    runtime::events().deactivate.add(bind(this, &AndroidMain::deactivate));
    // Puts back the one listener that deactivate() took away, so frame() runs once per frame
    // again.
    runtime::events().frame.add(bind(this, &AndroidMain::frame));
    // deactivate() hides the monitor in any case; it comes back only if it is switched on.
    kernel::Monitor::monitor().setVisible(kernel::Monitor::active());
    tween::resumeAll();
}

}  // namespace shellAndroid
