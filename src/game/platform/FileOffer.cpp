/*
 * Answers for a build without downloads: every offer fails and gives the reason.
 */
#include "game/platform/FileOffer.h"

namespace FileOffer {

bool Available() {
    return false;
}

bool Offer(const std::string&, const std::string&, std::string& why) {
    why = "this build offers no downloads; the files are in the data folder";
    return false;
}

}  // namespace FileOffer
