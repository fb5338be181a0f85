/*
 * Formats the problems of a level map as single lines, stores them in the order found and, unless
 * quiet, logs each at once. Add puts the parts together and passes the line to AddLine, so both
 * ways log and store alike. The label functions make text that fits Add's where.
 */
#include "game/gameplay/level/LevelProblems.h"

#include <charconv>

#include "engine/log/Log.h"

void LevelProblems::Add(std::string_view where, std::string_view property, std::string_view what) {
    std::string line = file_ + ":";
    if (!where.empty()) line += " " + std::string(where) + ":";
    if (!property.empty()) line += " property '" + std::string(property) + "':";
    line += " " + std::string(what);
    AddLine(std::move(line));
}

void LevelProblems::AddLine(std::string line) {
    if (!quiet_) engine::Log::Error(line);
    lines_.push_back(std::move(line));
}

namespace {
// Built in place: every object of a map gets its name and label.
std::string Named(std::string_view before, std::string_view name, int id, std::string_view after) {
    // Sixteen characters hold any 32-bit id with its sign, so to_chars cannot run out of room.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, id).ptr;
    std::string out;
    // The 6 counts the space, "(id " and ")".
    out.reserve(before.size() + name.size() + 6 + size_t(end - digits) + after.size());
    out += before;
    if (!name.empty()) {
        out += name;
        out += ' ';
    }
    out += "(id ";
    out.append(digits, end);
    out += ')';
    out += after;
    return out;
}
}  // namespace

std::string LevelProblems::ObjectName(std::string_view name, int id) {
    return Named("", name, id, "");
}

std::string LevelProblems::ObjectLabel(std::string_view name, int id) {
    return Named("object '", name, id, "'");
}
