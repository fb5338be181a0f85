/*
 * Downloads a configuration document on a worker thread, parses it and makes its values the active
 * ones. Reads and activation meet in values_ under mutex_, while workers_ belongs to the calling
 * thread and needs no lock. Each fetch first clears away workers that have finished.
 */
#include "game/services/HttpRemoteConfigService.h"

#include <nlohmann/json.hpp>

HttpRemoteConfigService::HttpRemoteConfigService(RemoteConfigFetcher::Options options)
    : options_(std::move(options)) {
    RemoteConfigFetcher::GlobalInit();
}

HttpRemoteConfigService::~HttpRemoteConfigService() {
    // Set before waiting: running transfers poll this flag, and without it the join could last
    // until their time-out.
    cancel_ = true;
    WaitIdle();
}

void HttpRemoteConfigService::SetDefaults(RemoteConfigDefaults defaults,
                                          std::function<void()> done) {
    {
        std::lock_guard lock(mutex_);
        values_.SetDefaults(std::move(defaults));
    }
    // Called after the lock is released, so done may read values or start a fetch without locking
    // mutex_ twice.
    if (done) done();
}

void HttpRemoteConfigService::FetchAndActivate(std::function<void(RemoteConfigFetchResult)> done) {
    JoinFinished();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    // Shared, because both the worker and the catch below need the callback.
    auto report = std::make_shared<std::function<void(RemoteConfigFetchResult)>>(std::move(done));
    try {
        // If the push threw, the still joinable thread would be destroyed, which ends the process.
        workers_.reserve(workers_.size() + 1);  // the push below must not throw
        std::thread thread([this, finished, report] {
            RemoteConfigFetchResult result = Run();
            // The flag is set after the report, so JoinFinished never waits for a callback.
            if (*report) (*report)(std::move(result));
            *finished = true;
        });
        workers_.push_back({std::move(thread), std::move(finished)});
    } catch (const std::exception& e) {
        // No thread to spare: the fetch fails like a network that is down.
        if (*report) (*report)({false, false, std::string("no worker thread: ") + e.what()});
    }
}

RemoteConfigFetchResult HttpRemoteConfigService::Run() {
    RemoteConfigFetchResult result;
    std::string body;
    if (!RemoteConfigFetcher::Fetch(options_, cancel_, body, result.error)) return result;
    auto doc = RemoteConfigValues::Parse(body, result.error);
    if (!doc) return result;
    // Taken only now, so reads are not blocked during the download and parsing.
    std::lock_guard lock(mutex_);
    result.activated = values_.Activate(std::move(*doc));
    result.ok = true;
    return result;
}

bool HttpRemoteConfigService::GetLong(std::string_view key, int64_t& value, std::string& error) {
    std::lock_guard lock(mutex_);
    return values_.GetLong(key, value, error);
}

bool HttpRemoteConfigService::GetBool(std::string_view key, bool& value, std::string& error) {
    std::lock_guard lock(mutex_);
    return values_.GetBool(key, value, error);
}

void HttpRemoteConfigService::WaitIdle() {
    for (auto& w : workers_)
        if (w.thread.joinable()) w.thread.join();
    workers_.clear();
}

void HttpRemoteConfigService::JoinFinished() {
    std::erase_if(workers_, [](Worker& w) {
        if (!*w.finished) return false;
        w.thread.join();
        return true;
    });
}
