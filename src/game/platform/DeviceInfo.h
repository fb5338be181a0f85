#pragma once
#include <string>

// What the feedback e-mail tells about the machine the game runs on.
class DeviceInfo {
  public:
    // The computer's model as its firmware names it, else a plain "PC".
    static std::string Model();
    // Kernel name, release and machine ("Linux 6.1.0-18-amd64 x86_64").
    static std::string OperatingSystem();
};
