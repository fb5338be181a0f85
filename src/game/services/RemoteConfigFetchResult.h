#pragma once
#include <string>

// How one fetch of the remote configuration ended.
struct RemoteConfigFetchResult {
    bool ok = false;
    bool activated = false;  // the fetched values differ from the active ones
    std::string error;       // why it failed, when not ok
};
