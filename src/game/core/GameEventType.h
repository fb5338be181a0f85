/*
 * Defines the game's events and converts between each value and its text name. ToString is the
 * single source of the names: parsing compares against its output, so the two directions cannot
 * drift apart.
 */
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

enum class GameEventType : int {
    Success = 0,
    Failure = 1,
    SuccessEvent = 2,
    FailureEvent = 3,
    SetJumpActive = 4,
    SetMoveLeftActive = 5,
    SetMoveRightActive = 6,
};

// Parsing searches only this array, so a new enumerator must be added here as well as to the
// switch, or its name will not parse back.
inline constexpr std::array<GameEventType, 7> kAllGameEventTypes = {
    GameEventType::Success,           GameEventType::Failure,
    GameEventType::SuccessEvent,      GameEventType::FailureEvent,
    GameEventType::SetJumpActive,     GameEventType::SetMoveLeftActive,
    GameEventType::SetMoveRightActive};

// The type name on the bus is the value's name.
inline std::string ToString(GameEventType t) {
    switch (t) {
        case GameEventType::Success:
            return "Success";
        case GameEventType::Failure:
            return "Failure";
        case GameEventType::SuccessEvent:
            return "SuccessEvent";
        case GameEventType::FailureEvent:
            return "FailureEvent";
        case GameEventType::SetJumpActive:
            return "SetJumpActive";
        case GameEventType::SetMoveLeftActive:
            return "SetMoveLeftActive";
        case GameEventType::SetMoveRightActive:
            return "SetMoveRightActive";
    }
    // Reached only by a value cast from outside the enumerators: 9 becomes "9", which parses back
    // to none.
    return std::to_string(int(t));
}

// The value a bus type name stands for; none for a name that is not one.
inline std::optional<GameEventType> ParseGameEventType(std::string_view type) {
    for (GameEventType t : kAllGameEventTypes)
        if (ToString(t) == type) return t;
    return std::nullopt;
}
