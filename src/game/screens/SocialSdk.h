#pragma once

// The social SDK of the phone build. The desktop game has none: the start-up
// sequence still calls its initialisation, which only notes that it ran.
class SocialSdk {
  public:
    static void Init();
    static bool initialized() { return initialized_; }

  private:
    static inline bool initialized_ = false;
};
