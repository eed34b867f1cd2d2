#include "platform/runtime/HttpClient.h"

#include <curl/curl.h>

#include "platform/runtime/EventLoop.h"
#include "platform/runtime/Load.h"

namespace runtime {
namespace {

using namespace std::chrono_literals;

constexpr Clock::Duration STALL_LIMIT = 30s;
/// The loop polls far more often than this while it runs; a longer gap means that it was held up or suspended.
constexpr Clock::Duration MAX_WATCHED_GAP = 1s;
constexpr long FIRST_ERROR_STATUS = 400;
constexpr long MAX_REDIRECTS = 5;
constexpr long RECEIVE_BUFFER_BYTES = 256 * 1024;

Ref<HttpClient> client;
const core::OnReset forgetClient([] { client = nullptr; });

std::size_t appendBytes(char* data, std::size_t, std::size_t count, void* target) {
    static_cast<Bytes*>(target)->append(data, count);
    return count;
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
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, appendBytes);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &load->content_);
        if (load->request().body) attachBody(load->request());
        for (const auto& [name, value] : load->request().headers)
            headers = curl_slist_append(headers, (name + ": " + value).c_str());
        if (headers) curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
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

    Session& session;
    Ref<Load> load;
    CURL* handle = curl_easy_init();
    curl_slist* headers = nullptr;
    bool opened = false;
    std::int64_t bytesReported = 0;
    std::int64_t bytesMoved = 0;
    Clock::Duration lastPoll = clock().elapsed();
    Clock::Duration stalled{};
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
    std::erase_if(transfers_, [&load](const auto& transfer) { return transfer->load == &load; });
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
    countStall(transfer, opens || moves);
    if (!transfer.result && transfer.stalled >= STALL_LIMIT) transfer.result = CURLE_OPERATION_TIMEDOUT;

    if (transfer.bytesReported != load.bytesLoaded() && transfer.status() < FIRST_ERROR_STATUS) {
        transfer.bytesReported = load.bytesLoaded();
        load.bytesTotal_ = std::max<std::int64_t>(0, transfer.info<curl_off_t>(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T));
        load.notify(load.onProgress);
    }
    if (transfer.result) finish(transfer);
    return opens || moves || transfer.result;
}

// Only time in which the loop was there to see the bytes counts. A jump of the clock while the application was in the
// background or suspended would otherwise fail a call that the server is still answering, and a caller that resends
// lost calls would have it carried out twice.
void HttpClient::countStall(Transfer& transfer, bool progressed) {
    const Clock::Duration gap = clock().elapsed() - std::exchange(transfer.lastPoll, clock().elapsed());
    if (progressed) {
        transfer.stalled = {};
    } else if (isActive()) {
        transfer.stalled += std::min(gap, MAX_WATCHED_GAP);
    }
}

void HttpClient::finish(Transfer& transfer) {
    Load& load = *transfer.load;
    const CURLcode result = *transfer.result;
    const int status = static_cast<int>(transfer.status());
    load.status_ = status;
    if (const char* type = transfer.info<char*>(CURLINFO_CONTENT_TYPE)) load.contentType_ = type;
    abort(load);

    // The query is left out of the failure's text, which is logged: a sign-in address identifies the player.
    const std::string address = text::split(load.request().url, "?").front();
    if (result != CURLE_OK) {
        load.fail({.cause = causeOf(result), .text = fmt::format("{}: {}", address, curl_easy_strerror(result))});
    } else if (status >= FIRST_ERROR_STATUS) {
        load.fail({.cause = LoadFailure::Cause::Status,
                   .text = fmt::format("{}: HTTP status {}", address, status),
                   .status = status,
                   .body = load.content().empty() ? std::nullopt : std::optional(load.content())});
    } else {
        load.complete();
    }
}

}  // namespace runtime
