/*
 * Loads libcurl at run time and uses it for one blocking download into a string. Lib opens the
 * library on first use and keeps the outcome, good or bad, for the whole process. Fetch sets up a
 * transfer whose two callbacks, OnData and OnProgress, enforce the size limit and cancellation
 * through a shared Transfer, then turns each kind of failure into a readable error.
 */
#include "game/services/RemoteConfigFetcher.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <memory>
#include <mutex>
#include <string>
#include <type_traits>

#include "BuildSettings.h"
#include "engine/log/Printable.h"

namespace {

// What the callbacks see of the running Fetch. It lives on Fetch's stack and only points to the
// body and the cancel flag, which must outlast the transfer.
struct Transfer {
    std::string* body;
    size_t maxBytes;
    bool tooLarge = false;
    const std::atomic<bool>* cancel;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // Checked before appending, so the body never exceeds the limit. With 65536 allowed and 65000
    // held, a block of 536 still fits and one of 537 ends the transfer.
    if (t->body->size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    t->body->append(data, n);
    return n;
}

// A nonzero return makes libcurl abort. It also calls this while no data arrives, so a stalled
// transfer can be cancelled too.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->cancel->load() ? 1 : 0;
}

// libcurl, opened when a remote configuration is first asked for instead of
// linked: with the libraries it brings it cost about 11 ms of every launch,
// and most launches fetch nothing.
struct Curl {
    // decltype takes only the type from the header and does not use the function, so no link to
    // libcurl is needed.
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    std::string problem;  // why it cannot be used; empty when it can
};

Curl Open() {
    Curl lib;
    constexpr const char* kFile = "libcurl.so.4";
    void* so = dlopen(kFile, RTLD_NOW | RTLD_LOCAL);
    if (!so) {
        // Read at once, as a later dl call would replace the message; it may be null.
        const char* why = dlerror();
        lib.problem = std::string("libcurl is not available (") + (why ? why : kFile) + ")";
        return lib;
    }
    bool all = true;
    auto find = [&](auto& fn, const char* name) {
        // fn is a reference to the member, so the reference is stripped to get the pointer type
        // for the cast.
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(so, name));
        all = all && fn;
    };
    find(lib.global_init, "curl_global_init");
    find(lib.easy_init, "curl_easy_init");
    find(lib.easy_setopt, "curl_easy_setopt");
    find(lib.easy_perform, "curl_easy_perform");
    find(lib.easy_getinfo, "curl_easy_getinfo");
    find(lib.easy_strerror, "curl_easy_strerror");
    find(lib.easy_cleanup, "curl_easy_cleanup");
    if (!all) {
        // Clears the pointers that were found, so GlobalInit's null test holds for a partly usable
        // library as well.
        lib = Curl{};
        lib.problem = std::string(kFile) + " lacks a function the game needs";
    }
    return lib;  // kept open for the rest of the process
}

const Curl& Lib() {
    // A local static is initialised once even when threads race here; a failed opening is not
    // tried again.
    static const Curl lib = Open();
    return lib;
}

struct EasyDeleter {
    // unique_ptr calls this only for a non-null handle, which exists only if the library loaded.
    void operator()(CURL* c) const { Lib().easy_cleanup(c); }
};

}  // namespace

void RemoteConfigFetcher::GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (Lib().global_init) Lib().global_init(CURL_GLOBAL_DEFAULT);
    });
}

bool RemoteConfigFetcher::Fetch(const Options& options, const std::atomic<bool>& cancel,
                                std::string& body, std::string& error) {
    // Repeated here so a caller that skipped it still gets an initialised library; after the first
    // time it does nothing.
    GlobalInit();
    const Curl& lib = Lib();
    if (!lib.problem.empty()) {
        error = lib.problem;
        return false;
    }
    std::unique_ptr<CURL, EasyDeleter> curl(lib.easy_init());
    if (!curl) {
        error = "libcurl could not start a transfer";
        return false;
    }
    // OnData counts what the string already holds, so old content would use up the limit.
    body.clear();
    Transfer transfer{&body, options.maxBytes, false, &cancel};
    char errorText[CURL_ERROR_SIZE] = {};
    const std::string agent = "Trapwise/" + std::string(build::kVersionName);
    CURL* c = curl.get();
    lib.easy_setopt(c, CURLOPT_URL, options.url.c_str());
    // Only these; a redirect may not turn a web address into a local file.
    lib.easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // Narrower than the list above: file is allowed as the configured address but not as a
    // redirect target.
    lib.easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib.easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    lib.easy_setopt(c, CURLOPT_MAXREDIRS, 3L);
    lib.easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // time-outs without signals, safe in threads
    lib.easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    lib.easy_setopt(c, CURLOPT_TIMEOUT_MS, options.timeoutMs);
    lib.easy_setopt(c, CURLOPT_USERAGENT, agent.c_str());
    lib.easy_setopt(c, CURLOPT_WRITEFUNCTION, OnData);
    lib.easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    lib.easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
    lib.easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    // Progress reports are off by default, and without this OnProgress would not run and cancel
    // would have no effect.
    lib.easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    lib.easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);

    CURLcode code = lib.easy_perform(c);
    // Tested before the code, because libcurl would report the callback's refusal only as a
    // general write error.
    if (transfer.tooLarge) {
        error = "the document is larger than " + std::to_string(options.maxBytes) + " bytes";
        return false;
    }
    if (code != CURLE_OK) {
        // The buffer holds the more detailed text but can stay empty, hence the fallback.
        error = errorText[0] ? errorText : lib.easy_strerror(code);
        // libcurl calls a refused redirect an unsupported protocol; say what happened.
        const char* at = nullptr;
        // More than zero redirects tells a refused redirect from a configured address whose own
        // scheme is unsupported.
        long redirects = 0;
        lib.easy_getinfo(c, CURLINFO_REDIRECT_COUNT, &redirects);
        lib.easy_getinfo(c, CURLINFO_EFFECTIVE_URL, &at);
        if (code == CURLE_UNSUPPORTED_PROTOCOL && redirects > 0 && at)
            error = "the server redirected to " + engine::Printable(at) +
                    "; the game refused to follow (it follows redirects only to http and https "
                    "addresses)";
        return false;
    }
    long status = 0;
    lib.easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // A file read has no status; a web answer must be a success.
    if (status != 0 && (status < 200 || status > 299)) {
        error = "the server answered with status " + std::to_string(status);
        return false;
    }
    return true;
}
