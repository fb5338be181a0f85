#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "game/services/IRemoteConfigService.h"
#include "game/services/RemoteConfigFetcher.h"
#include "game/services/RemoteConfigValues.h"

// The remote configuration service on the desktop: a JSON document fetched
// with libcurl from a URL, each fetch on its own worker thread. A document
// that does not arrive or is not a JSON object fails the fetch; the values
// active before stay.
class HttpRemoteConfigService : public IRemoteConfigService {
  public:
    explicit HttpRemoteConfigService(RemoteConfigFetcher::Options options);
    // Stops running transfers and waits for their workers.
    ~HttpRemoteConfigService() override;

    void SetDefaults(RemoteConfigDefaults defaults, std::function<void()> done) override;
    void FetchAndActivate(std::function<void(RemoteConfigFetchResult)> done) override;
    bool GetLong(std::string_view key, int64_t& value, std::string& error) override;
    bool GetBool(std::string_view key, bool& value, std::string& error) override;

    // Waits until every fetch started so far has reported.
    void WaitIdle();
    const RemoteConfigFetcher::Options& options() const { return options_; }

  private:
    friend struct RemoteConfigWebFetch;  // the browser's fetch, which activates there
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    void JoinFinished();
    RemoteConfigFetchResult Run();

    RemoteConfigFetcher::Options options_;
    std::atomic<bool> cancel_{false};
    std::vector<Worker> workers_;  // touched by the main thread only
    std::mutex mutex_;             // guards values_
    RemoteConfigValues values_;
};
