// The browser's download: the bytes as a Blob behind a link with a download
// name, clicked once and let go.
#include <emscripten.h>

#include "game/platform/FileOffer.h"

namespace {
// clang-format off
EM_JS(int, trapwise_offer_file, (const char* name, const char* bytes, int size), {
    try {
        var blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {type: "application/x-ndjson"});
        var link = document.createElement("a");
        link.href = URL.createObjectURL(blob);
        link.download = UTF8ToString(name);
        link.style.display = "none";
        document.body.appendChild(link);
        link.click();
        document.body.removeChild(link);
        setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
        return 1;
    } catch (e) {
        console.warn("trapwise: could not offer " + UTF8ToString(name) + ": " + e);
        return 0;
    }
});
// clang-format on
}  // namespace

namespace FileOffer {

bool Available() {
    return true;
}

bool Offer(const std::string& name, const std::string& bytes, std::string& why) {
    if (trapwise_offer_file(name.c_str(), bytes.data(), int(bytes.size()))) return true;
    why = "the browser refused the download";
    return false;
}

}  // namespace FileOffer
