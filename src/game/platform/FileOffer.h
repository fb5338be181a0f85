#pragma once
#include <string>

// Hands a file to the player to keep: in the browser, a download. A desktop
// needs none (the files lie in its data folder) and offers nothing.
namespace FileOffer {
bool Available();
// False, with why, when the file could not be offered.
bool Offer(const std::string& name, const std::string& bytes, std::string& why);
}  // namespace FileOffer
