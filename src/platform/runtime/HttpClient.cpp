#include "platform/runtime/HttpClient.h"

#include <curl/curl.h>

#include <thread>

#include "platform/runtime/EventLoop.h"
#include "platform/runtime/File.h"
#include "platform/runtime/Load.h"

namespace runtime {
namespace {

using namespace std::chrono_literals;

constexpr Clock::Duration STALL_LIMIT = 30s;
/// The loop polls far more often than this while it runs; a longer gap means that it was held up or suspended.
constexpr Clock::Duration MAX_WATCHED_GAP = 1s;
constexpr long FIRST_ERROR_STATUS = 400;
constexpr long MAX_REDIRECTS = 5;
constexpr long RECEIVE_BUFFER_BYTES = 256L * 1024;
constexpr std::string_view SET_COOKIE = "set-cookie:";

Ref<HttpClient> client;
const core::OnReset forgetClient([] { client = nullptr; });

/// The name of the cookie that a header line sets, if it is a "Set-Cookie" line that gives its cookie a value.
std::optional<std::string> cookieSetBy(std::string_view line) {
    if (text::toLower(line.substr(0, SET_COOKIE.size())) != SET_COOKIE) return std::nullopt;
    const std::string pair = text::split(line.substr(SET_COOKIE.size()), ";").front();
    const std::size_t equals = pair.find('=');
    if (equals == std::string::npos) return std::nullopt;
    std::string name = text::trim(pair.substr(0, equals));
    if (name.empty() || text::trim(pair.substr(equals + 1)).empty()) return std::nullopt;
    return name;
}

LoadFailure::Cause causeOf(CURLcode code) {
    const bool refused = code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_UNSUPPORTED_PROTOCOL;
    return refused ? LoadFailure::Cause::Security : LoadFailure::Cause::InputOutput;
}

}  // namespace

/// The connections and the cookies that all transfers share.
struct HttpClient::Session {
    Session() { curl_share_setopt(jar, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE); }
    ~Session() {
        curl_multi_cleanup(multi);
        curl_share_cleanup(jar);
    }

    CURLM* multi = curl_multi_init();
    CURLSH* jar = curl_share_init();
};

struct HttpClient::Transfer {
    Transfer(Session& owner, Load& served) : session(owner), load(served) {
        curl_easy_setopt(handle, CURLOPT_URL, load->request().url.c_str());
        curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(handle, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
        curl_easy_setopt(handle, CURLOPT_NOPROXY, "localhost,127.0.0.1");
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle, CURLOPT_SHARE, session.jar);
        curl_easy_setopt(handle, CURLOPT_COOKIEFILE, "");
        curl_easy_setopt(handle, CURLOPT_BUFFERSIZE, RECEIVE_BUFFER_BYTES);
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, receiveBytes);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, receiveHeader);
        curl_easy_setopt(handle, CURLOPT_HEADERDATA, this);
        if (load->request().body) attachBody(load->request());
        for (const auto& [name, value] : load->request().headers)
            headers = curl_slist_append(headers, (name + ": " + value).c_str());
        if (headers) curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
        if (load->request().saveTo) partial.emplace(*load->request().saveTo);
        curl_multi_add_handle(session.multi, handle);
    }

    ~Transfer() {
        curl_multi_remove_handle(session.multi, handle);
        curl_easy_cleanup(handle);
        curl_slist_free_all(headers);
    }

    void attachBody(const HttpRequest& request) {
        headers = curl_slist_append(headers, ("Content-Type: " + request.contentType).c_str());
        headers = curl_slist_append(headers, "Expect:");
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body->data());
        // On a reused connection that drops, the library would send the call again behind the caller's back.
        curl_easy_setopt(handle, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(handle, CURLOPT_FORBID_REUSE, 1L);
    }

    template <class Value>
    Value info(CURLINFO which) const {
        Value value = 0;
        curl_easy_getinfo(handle, which, &value);
        return value;
    }

    long status() const { return info<long>(CURLINFO_RESPONSE_CODE); }

    Clock::Duration deadline() const { return load->request().saveTo ? Load::SAVED_DEADLINE : Load::HELD_DEADLINE; }

    /// A download that has not come whole leaves nothing behind. This is done as soon as it ends, because a new
    /// download of the same file may begin in the load's callbacks.
    void discard() { partial.reset(); }

    /// Puts a download that has come whole in its file's place, on the disk.
    bool save() {
        const bool saved = partial->commit();
        partial.reset();
        return saved;
    }

    static std::size_t receiveBytes(char* data, std::size_t, std::size_t count, void* self) {
        return static_cast<Transfer*>(self)->keep({data, count}) ? count : 0;
    }

    static std::size_t receiveHeader(char* data, std::size_t, std::size_t count, void* self) {
        const Ref<Load>& served = static_cast<Transfer*>(self)->load;
        if (std::optional<std::string> cookie = cookieSetBy({data, count})) served->cookiesSet_.push_back(*cookie);
        return count;
    }

    /// Refusing the bytes ends the transfer, and `refusal` says why. An error page is held in memory even for a
    /// download to a file, so that the failure can show it.
    bool keep(std::string_view bytes) {
        const auto count = static_cast<std::int64_t>(bytes.size());
        if (partial && status() < FIRST_ERROR_STATUS) {
            if (!partial->append(bytes)) refusal = LoadFailure::Cause::Storage;
        } else if (load->bytesLoaded_ + count > Load::MAX_HELD_BYTES) {
            refusal = LoadFailure::Cause::TooLarge;
        } else {
            load->content_.append(bytes);
        }
        if (refusal) return false;
        load->bytesLoaded_ += count;
        return true;
    }

    Session& session;
    Ref<Load> load;
    CURL* handle = curl_easy_init();
    curl_slist* headers = nullptr;
    /// Where a download to a file is written until it has come whole.
    std::optional<FileWriter> partial;
    bool opened = false;
    std::int64_t bytesReported = 0;
    std::int64_t bytesMoved = 0;
    Clock::Duration lastPoll = clock().elapsed();
    Clock::Duration stalled{};
    Clock::Duration watched{};
    bool overDeadline = false;
    std::optional<LoadFailure::Cause> refusal;
    std::optional<CURLcode> result;
};

HttpClient& HttpClient::instance() {
    if (!client) client = make<HttpClient>();
    loop::addSource(*client);
    return *client;
}

HttpClient::HttpClient() : session_(std::make_unique<Session>()) {}

HttpClient::~HttpClient() = default;

void HttpClient::begin(Load& load) {
    transfers_.push_back(std::make_shared<Transfer>(*session_, load));
}

void HttpClient::abort(Load& load) {
    const auto found =
        std::ranges::find_if(transfers_, [&load](const auto& transfer) { return transfer->load == &load; });
    if (found == transfers_.end()) return;
    (*found)->discard();
    transfers_.erase(found);
}

bool HttpClient::poll() {
    if (transfers_.empty()) return false;
    perform();
    bool news = false;
    for (const auto& transfer : std::vector(transfers_)) news = report(*transfer) || news;
    return news;
}

bool HttpClient::moveQuietly() {
    if (!transfers_.empty()) perform();
    return std::ranges::all_of(transfers_, [](const auto& transfer) { return transfer->result.has_value(); });
}

void HttpClient::deliverRunning(std::chrono::milliseconds limit) {
    // Real time, not the loop's clock: this bounds how long a program that is ending waits in fact.
    constexpr auto PAUSE = 1ms;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (busy() && std::chrono::steady_clock::now() < deadline) {
        if (!poll()) std::this_thread::sleep_for(PAUSE);
    }
}

std::vector<HttpClient::Unfinished> HttpClient::unfinished() const {
    std::vector<Unfinished> running;
    for (const auto& transfer : transfers_) {
        if (!transfer->result)
            running.push_back(
                {transfer->load->request().url, static_cast<int>(transfer->info<long>(CURLINFO_LOCAL_PORT))});
    }
    return running;
}

void HttpClient::perform() {
    int ignored = 0;
    curl_multi_perform(session_->multi, &ignored);
    while (const CURLMsg* message = curl_multi_info_read(session_->multi, &ignored)) {
        for (const auto& transfer : transfers_) {
            if (transfer->handle == message->easy_handle) transfer->result = message->data.result;
        }
    }
}

// A load that is cancelled on the way has dropped its callbacks, so the remaining steps do nothing for it.
bool HttpClient::report(Transfer& transfer) {
    Load& load = *transfer.load;
    const bool opens = !std::exchange(transfer.opened, true);
    if (opens) load.notify(load.onOpen);

    const std::int64_t moved = load.bytesLoaded() + transfer.info<curl_off_t>(CURLINFO_SIZE_UPLOAD_T);
    const bool moves = std::exchange(transfer.bytesMoved, moved) != moved;
    countWatchedTime(transfer, opens || moves);
    if (!transfer.result && transfer.stalled >= STALL_LIMIT) transfer.result = CURLE_OPERATION_TIMEDOUT;
    if (!transfer.result && transfer.watched >= transfer.deadline()) {
        transfer.result = CURLE_OPERATION_TIMEDOUT;
        transfer.overDeadline = true;
    }

    if (transfer.bytesReported != load.bytesLoaded() && transfer.status() < FIRST_ERROR_STATUS) {
        transfer.bytesReported = load.bytesLoaded();
        load.bytesTotal_ = std::max<std::int64_t>(0, transfer.info<curl_off_t>(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T));
        load.notify(load.onProgress);
    }
    if (transfer.result) finish(transfer);
    return opens || moves || transfer.result;
}

// Only time in which the loop was there to see the bytes counts, towards the stall and the deadline alike. A jump of
// the clock while the application was in the background or suspended would otherwise fail a call that the server is
// still answering, and a caller that resends lost calls would have it carried out twice.
void HttpClient::countWatchedTime(Transfer& transfer, bool progressed) {
    const Clock::Duration gap = clock().elapsed() - std::exchange(transfer.lastPoll, clock().elapsed());
    const Clock::Duration watched = isActive() ? std::min(gap, MAX_WATCHED_GAP) : Clock::Duration{};
    transfer.watched += watched;
    transfer.stalled = progressed ? Clock::Duration{} : transfer.stalled + watched;
}

void HttpClient::finish(Transfer& transfer) {
    Load& load = *transfer.load;
    load.status_ = static_cast<int>(transfer.status());
    if (const char* type = transfer.info<char*>(CURLINFO_CONTENT_TYPE)) load.contentType_ = type;
    std::optional<LoadFailure> failure = failureOf(transfer);
    abort(load);

    if (failure) return load.fail(std::move(*failure));
    load.complete();
}

std::optional<LoadFailure> HttpClient::failureOf(Transfer& transfer) {
    using Cause = LoadFailure::Cause;
    const Load& load = *transfer.load;
    // The query is left out of the failure's text, which is logged: a sign-in address identifies the player.
    const std::string address = text::split(load.request().url, "?").front();
    const auto failure = [&address](Cause cause, std::string_view what) {
        return LoadFailure{.cause = cause, .text = fmt::format("{}: {}", address, what)};
    };

    if (transfer.refusal == Cause::TooLarge) {
        return failure(Cause::TooLarge, fmt::format("the reply is larger than {} bytes", Load::MAX_HELD_BYTES));
    }
    if (transfer.refusal == Cause::Storage) {
        return failure(Cause::Storage, "unable to write " + load.request().saveTo->url());
    }
    if (transfer.overDeadline) {
        const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(transfer.deadline()).count();
        return failure(Cause::InputOutput, fmt::format("no end within {} minutes", minutes));
    }
    if (*transfer.result != CURLE_OK) return failure(causeOf(*transfer.result), curl_easy_strerror(*transfer.result));
    if (load.status() >= FIRST_ERROR_STATUS) {
        LoadFailure error = failure(Cause::Status, fmt::format("HTTP status {}", load.status()));
        error.status = load.status();
        if (!load.content().empty()) error.body = load.content();
        return error;
    }
    if (transfer.partial && !transfer.save()) {
        return failure(Cause::Storage, "unable to write " + load.request().saveTo->url());
    }
    return std::nullopt;
}

}  // namespace runtime
