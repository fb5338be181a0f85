#include "game/gameplay/level/LevelProblems.h"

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

std::string LevelProblems::ObjectName(std::string_view name, int id) {
    std::string idText = "(id " + std::to_string(id) + ")";
    return name.empty() ? idText : std::string(name) + " " + idText;
}

std::string LevelProblems::ObjectLabel(std::string_view name, int id) {
    return "object '" + ObjectName(name, id) + "'";
}
