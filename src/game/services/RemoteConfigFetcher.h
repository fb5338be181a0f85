#pragma once
#include <atomic>
#include <cstddef>
#include <string>

// One blocking download of the remote configuration document with libcurl:
// http, https or file, bounded in time and size. Runs on a worker thread.
class RemoteConfigFetcher {
  public:
    struct Options {
        std::string url;
        long connectTimeoutMs = 5000;
        long timeoutMs = 10000;  // the whole transfer
        size_t maxBytes = 64 * 1024;
    };

    // Once per process, before any worker starts.
    static void GlobalInit();

    // The body of a successful answer (an http status of 2xx, or a file read),
    // else false with why. cancel stops a running transfer soon.
    static bool Fetch(const Options& options, const std::atomic<bool>& cancel, std::string& body,
                      std::string& error);
};
