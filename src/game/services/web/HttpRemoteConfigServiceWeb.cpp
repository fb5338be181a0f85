// The remote configuration service in the browser: the document comes through
// the page's fetch(), whose answer arrives on the main thread between frames,
// so no worker thread is needed.
#include <emscripten.h>

#include <map>

#include "game/services/HttpRemoteConfigService.h"

namespace {
// A fetch whose answer is still awaited. The service pointer does not own; the service's
// destructor removes its entries, so an entry found in the map has a live service.
struct PendingFetch {
    HttpRemoteConfigService* service;
    std::function<void(RemoteConfigFetchResult)> done;
};
// Keyed by the id that the page hands back with the answer, and shared by all the services.
std::map<int, PendingFetch>& Pending() {
    static std::map<int, PendingFetch> pending;
    return pending;
}
int nextFetch = 1;
}  // namespace

// clang-format off
EM_JS(void, trapwise_fetch_text, (int id, const char* url, int maxBytes, int timeoutMs), {
    var done = function(ok, text) {
        // Counts UTF-8 bytes, not JavaScript characters, plus one for the terminating zero that
        // stringToUTF8 writes.
        var size = lengthBytesUTF8(text) + 1;
        var ptr = _malloc(size);
        stringToUTF8(text, ptr, size);
        // The C++ side is done with the buffer when this call returns, so it can be freed right
        // after.
        _trapwise_fetch_done(id, ok ? 1 : 0, ptr);
        _free(ptr);
    };
    var abort = new AbortController();
    var timer = setTimeout(function() { abort.abort(); }, timeoutMs);
    fetch(UTF8ToString(url), {signal: abort.signal, cache: "no-store"})
        .then(function(response) {
            // fetch() resolves on statuses such as 404 too; the throw sends them to the catch
            // below.
            if (!response.ok) throw new Error("HTTP status " + response.status);
            // The timer is still running here, so the time limit covers reading the body as well
            // as waiting for the headers.
            return response.text();
        })
        .then(function(text) {
            clearTimeout(timer);
            if (lengthBytesUTF8(text) > maxBytes)
                done(false, "the document is larger than " + maxBytes + " bytes");
            else
                done(true, text);
        })
        .catch(function(e) {
            // A failure skips the step above that clears the timer, so it is cleared here too.
            clearTimeout(timer);
            done(false, e && e.name === "AbortError" ? "timed out" : String(e && e.message || e));
        });
});
// clang-format on

struct RemoteConfigWebFetch {
    static bool Activate(HttpRemoteConfigService& service, nlohmann::json doc) {
        return service.values_.Activate(std::move(doc));
    }
};

// Takes the outcome of one fetch from the page: text is the document when ok is set, otherwise the
// reason for the failure.
extern "C" EMSCRIPTEN_KEEPALIVE void trapwise_fetch_done(int id, int ok, const char* text) {
    auto it = Pending().find(id);
    if (it == Pending().end()) return;  // its service is gone
    // Taken out of the map before done runs, so done may start another fetch or drop the service
    // without disturbing this one.
    PendingFetch fetch = std::move(it->second);
    Pending().erase(it);
    RemoteConfigFetchResult result;
    if (!ok) {
        result.error = text;
    } else if (auto doc = RemoteConfigValues::Parse(text, result.error)) {
        // activated tells whether the values changed; a fetch that brings the same document again
        // is still ok.
        result.activated = RemoteConfigWebFetch::Activate(*fetch.service, std::move(*doc));
        result.ok = true;
    }
    if (fetch.done) fetch.done(std::move(result));
}

HttpRemoteConfigService::HttpRemoteConfigService(RemoteConfigFetcher::Options options)
    : options_(std::move(options)) {}

HttpRemoteConfigService::~HttpRemoteConfigService() {
    // Forgets the outstanding fetches, so a late answer finds no entry and its done callback is
    // not called.
    std::erase_if(Pending(), [this](const auto& p) { return p.second.service == this; });
}

void HttpRemoteConfigService::SetDefaults(RemoteConfigDefaults defaults,
                                          std::function<void()> done) {
    values_.SetDefaults(std::move(defaults));
    if (done) done();
}

void HttpRemoteConfigService::FetchAndActivate(std::function<void(RemoteConfigFetchResult)> done) {
    int id = nextFetch++;
    // Entered before the page is asked, so the answer will find it.
    Pending()[id] = {this, std::move(done)};
    // The page turns the URL into a JavaScript string during this call and does not keep the
    // pointer.
    trapwise_fetch_text(id, options_.url.c_str(), int(options_.maxBytes), int(options_.timeoutMs));
}

bool HttpRemoteConfigService::GetLong(std::string_view key, int64_t& value, std::string& error) {
    return values_.GetLong(key, value, error);
}

bool HttpRemoteConfigService::GetBool(std::string_view key, bool& value, std::string& error) {
    return values_.GetBool(key, value, error);
}

// A fetch's answer comes between frames; nothing to wait for inside one.
void HttpRemoteConfigService::WaitIdle() {}

void HttpRemoteConfigService::JoinFinished() {}

// Answers with a failure without fetching; FetchAndActivate is the way to fetch in the browser.
RemoteConfigFetchResult HttpRemoteConfigService::Run() {
    return {false, false, "fetches run through the page"};
}
