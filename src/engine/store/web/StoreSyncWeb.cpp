// The browser's files live in memory until the page copies them to
// IndexedDB (web/pre.js: one copy at a time, in one transaction); the store
// follows each copy by its ticket.
#include <emscripten.h>

#include <cstdlib>

#include "engine/store/StoreSync.h"

namespace engine {
namespace {

// clang-format off
EM_JS(double, trapwise_sync_request, (const char* path), {
    return Module.trapwiseSyncRequest ? Module.trapwiseSyncRequest(UTF8ToString(path)) : -1;
});
// 0 under way, 1 landed, 2 failed, 3 failed for want of room; the error
// words (malloc'd, the caller frees them) when it failed.
EM_JS(int, trapwise_sync_state, (double ticket, char** error), {
    var state = Module.trapwiseSyncState ? Module.trapwiseSyncState(ticket) : {code: 2, error: "the page has no storage copy"};
    if (state.code >= 2) {
        var size = lengthBytesUTF8(state.error) + 1;
        var ptr = _malloc(size);
        stringToUTF8(state.error, ptr, size);
        HEAPU32[error >> 2] = ptr;
    }
    return state.code;
});
// clang-format on

class BrowserStoreSync final : public StoreSync {
  public:
    uint64_t Request(const std::string& path) override {
        const double ticket = trapwise_sync_request(path.c_str());
        return ticket < 0 ? 0 : uint64_t(ticket);
    }
    State Check(uint64_t ticket, SaveProblem& why, std::string& error) override {
        char* words = nullptr;
        const int code = trapwise_sync_state(double(ticket), &words);
        if (words) {
            error = words;
            std::free(words);
        }
        if (code == 0) return State::Pending;
        if (code == 1) return State::Done;
        why = code == 3 ? SaveProblem::DiskFull : SaveProblem::IoError;
        return State::Failed;
    }
};

}  // namespace

std::unique_ptr<StoreSync> MakePlatformStoreSync() {
    return std::make_unique<BrowserStoreSync>();
}

}  // namespace engine
