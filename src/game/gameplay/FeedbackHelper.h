#pragma once

// One call per game moment, so callers need not know which clip belongs to
// which. Sounds only; no vibration.
class FeedbackHelper {
  public:
    static void Jump();
    static void Dead();
    static void PassLevel();
    static void Applaud();
};
