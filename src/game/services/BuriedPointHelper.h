#pragma once
#include <string_view>

#include "BuildSettings.h"
#include "game/core/Singleton.h"
#include "game/services/EventArgs.h"

// The one gateway through which the game sends events to both analytics
// services, with the event shapes that many screens share. Page begin/end and
// level start/finish/fail go to service B alone, straight through
// Analytics::B(), from their senders.
class BuriedPointHelper : public Singleton<BuriedPointHelper> {
  public:
    static constexpr std::string_view CHANNEL_ID = build::kAnalyticsBChannel;

    // Starts service B; called once by the start-up sequence.
    void Init();
    // Absent and empty args both send the parameterless form. B hears it first.
    void Event(std::string_view key, const EventArgs& args = {});
    void AllPage(std::string_view position);
    void AllButtonClick(std::string_view position);
    // Reported once per level per installation.
    void PassLevel(std::string_view id);
    void UseStar(int caseIndex, int useStarIndex);

  private:
    friend class Singleton<BuriedPointHelper>;
    BuriedPointHelper() = default;
};
