#include "game/services/RemoteConfigFetcher.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "BuildSettings.h"
#include "engine/log/Printable.h"

namespace {

struct Transfer {
    std::string* body;
    size_t maxBytes;
    bool tooLarge = false;
    const std::atomic<bool>* cancel;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->body->size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    t->body->append(data, n);
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->cancel->load() ? 1 : 0;
}

struct EasyDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

}  // namespace

void RemoteConfigFetcher::GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool RemoteConfigFetcher::Fetch(const Options& options, const std::atomic<bool>& cancel,
                                std::string& body, std::string& error) {
    GlobalInit();
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl) {
        error = "libcurl could not start a transfer";
        return false;
    }
    body.clear();
    Transfer transfer{&body, options.maxBytes, false, &cancel};
    char errorText[CURL_ERROR_SIZE] = {};
    const std::string agent = "Trapwise/" + std::string(build::kVersionName);
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, options.url.c_str());
    // Only these; a redirect may not turn a web address into a local file.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // time-outs without signals, safe in threads
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, options.timeoutMs);
    curl_easy_setopt(c, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);

    CURLcode code = curl_easy_perform(c);
    if (transfer.tooLarge) {
        error = "the document is larger than " + std::to_string(options.maxBytes) + " bytes";
        return false;
    }
    if (code != CURLE_OK) {
        error = errorText[0] ? errorText : curl_easy_strerror(code);
        // libcurl calls a refused redirect an unsupported protocol; say what happened.
        const char* at = nullptr;
        long redirects = 0;
        curl_easy_getinfo(c, CURLINFO_REDIRECT_COUNT, &redirects);
        curl_easy_getinfo(c, CURLINFO_EFFECTIVE_URL, &at);
        if (code == CURLE_UNSUPPORTED_PROTOCOL && redirects > 0 && at)
            error = "the server redirected to " + engine::Printable(at) +
                    "; the game refused to follow (it follows redirects only to http and https "
                    "addresses)";
        return false;
    }
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // A file read has no status; a web answer must be a success.
    if (status != 0 && (status < 200 || status > 299)) {
        error = "the server answered with status " + std::to_string(status);
        return false;
    }
    return true;
}
