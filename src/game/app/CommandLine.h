#pragma once
#include <optional>
#include <ostream>
#include <string>

#include "engine/app/HostServices.h"
#include "engine/app/WindowHost.h"
#include "game/app/LevelRunner.h"

// What the command line asks for. Every option is one row of the table in
// CommandLine.cpp; that table parses, prints --help and writes the man page.
struct CommandLine {
    engine::HostOptions host;
    bool headless = false;
    engine::WindowOptions window;
    std::string script;  // --script FILE: scripted input, see the README
    bool checkLevels = false;
    std::string tiledTypesFile;  // --write-tiled-types FILE
    bool demo = false;           // --demo: the engine's render demo instead of the game
    LevelRunOptions level;       // --level N, --record FILE, --replay FILE
    std::optional<std::string> remoteConfig;  // --remote-config URL ("" turns it off)
    bool verbose = false;  // --verbose: SDL's and the sound system's own messages too

    struct Result {
        // -1: run the game; else exit with this code after printing out and err.
        int exitCode = -1;
        std::string out;  // for stdout (--help, --version)
        std::string err;  // for stderr (what was refused)
    };
    // Exit code 0 for --help and --version, 2 for an unknown option or a bad value.
    static Result Parse(int argc, const char* const* argv, CommandLine& out);
    // trapwise.6, in roff: the same options as --help.
    static void WriteManPage(std::ostream& out);
};
