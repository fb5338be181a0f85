/*
 * Turns the command line into a CommandLine and describes the same options as a man page. A table
 * holds one row for each option; Build walks it to register the options with CLI11, and
 * WriteManPage walks it again to print them in roff. Each row's bind function ties its option to a
 * field, so parsing writes straight into the caller's object. Parse turns CLI11's exceptions into
 * an exit code and text, and leaves printing and exiting to its caller.
 */
#include "game/app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "BuildSettings.h"

namespace {

using Bind = CLI::Option* (*)(CLI::App&, CommandLine&, const std::string& names);

// One option: its names as CLI11 takes them ("-h,--help"), the name of its
// value (empty for a switch), what it does, and how it lands in CommandLine.
struct OptionRow {
    // Separated by commas without spaces, since WriteManPage splits at the commas and keeps all
    // else.
    const char* names;
    const char* value;
    const char* help;
    // A plain function pointer, so a row's outer lambda can't capture anything; it gets the
    // CommandLine as an argument.
    Bind bind;
};

// A whole number in [lo, hi], refused with the option's name and the value.
CLI::Validator WholeNumber(long lo, long hi) {
    // The bounds are captured by value because the validator is used long after this call returns.
    // An empty result means accepted. The empty description at the end matters too: CLI11 would
    // add a description to the value's name, and --help would show more than "N".
    return CLI::Validator(
        [lo, hi](std::string& v) -> std::string {
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            // A leftover character refuses "60x". A number too big for long comes back from strtol
            // as LONG_MAX and fails the upper bound, as long as hi is below that.
            if (v.empty() || *end || n < lo || n > hi)
                return "needs a whole number from " + std::to_string(lo) + " to " +
                       std::to_string(hi) + ", not '" + v + "'";
            return {};
        },
        "");
}

CLI::Option* WindowSize(CLI::App& app, CommandLine& c, const std::string& names) {
    return app.add_option_function<std::string>(names, [&c](const std::string& v) {
        int w = 0, h = 0;
        char x = 0, extra = 0;
        // Exactly three conversions are wanted: "540x960" gives 3, "540" gives 1, and "540x960p"
        // gives 4 because the last letter lands in extra. The exception is a CLI::ParseError, so
        // Parse reports it with exit code 2.
        if (std::sscanf(v.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || x != 'x' || w < 64 ||
            h < 64 || w > 16384 || h > 16384)
            throw CLI::ValidationError("--size",
                                       "needs WIDTHxHEIGHT (64 to 16384 each), not '" + v + "'");
        // Set only once both numbers have passed, so a refused value never leaves half a size
        // behind.
        c.window.width = w;
        c.window.height = h;
    });
}

// To add an option: one row here (and a field in CommandLine). Its name and
// text show in --help and in the man page by themselves.
const OptionRow kOptions[] = {
    {"--data-dir", "DIR",
     "keep saves, the log and the caches in DIR instead of the per-user data folder",
     [](CLI::App& app, CommandLine& c, const std::string& n) {
         return app.add_option(n, c.host.dataDir);
     }},
    {"--assets", "DIR", "load the game's assets from DIR",
     [](CLI::App& app, CommandLine& c, const std::string& n) {
         return app.add_option(n, c.host.assetsDir);
     }},
    {"--headless", "", "run without a window and without sound, on a virtual clock",
     [](CLI::App& app, CommandLine& c, const std::string& n) {
         return app.add_flag(n, c.headless);
     }},
    {"--frames", "N",
     "run N frames, then exit 0 (the window too); with --screenshot: the frame to capture "
     "(default 60)",
     [](CLI::App& app, CommandLine& c, const std::string& n) {
         return app
             .add_option_function<int>(n,
                                       [&c](int frames) {
                                           // One number feeds both fields, which is why this needs
                                           // a callback rather than a plain bound variable.
                                           c.window.screenshotFrames = frames;
                                           c.window.quitAfterFrames = frames;
                                       })
             ->check(WholeNumber(1, 1000000));
     }},
    {"--screenshot", "FILE.png", "write what the window shows after --frames N frames, then exit",
     [](CLI::App& app, CommandLine& c, const std::string& n) {
         return app.add_option(n, c.window.screenshotPath);
     }},
    {"--size", "WIDTHxHEIGHT", "the window's size in pixels (default 540x960)", WindowSize},
    {"--software", "", "draw with SDL's software renderer",
     [](CLI::App& app, CommandLine& c, const std::string& n) {
         return app.add_flag(n, c.window.softwareRenderer);
     }},
    {"--fullscreen", "", "start in full screen (F11 toggles it)",
     [](CLI::App& app, CommandLine& c, const std::string& n) {
         return app.add_flag(n, c.window.fullscreen);
     }},
    {"--script", "FILE",
     "play a script of player actions and checks (headless too); exit 1 when a step fails",
     [](CLI::App& app, CommandLine& c, const std::string& n) {
         return app.add_option(n, c.script);
     }},
    {"--check-levels", "", "check every level of the level list; exit non-zero on a problem",
     [](CLI::App& app, CommandLine& c, const std::string& n) {
         return app.add_flag(n, c.checkLevels);
     }},
    {"--write-tiled-types", "FILE", "write the level classes for Tiled's project to FILE",
     [](CLI::App& app, CommandLine& c, const std::string& n) {
         return app.add_option(n, c.tiledTypesFile);
     }},
    {"--level", "N", "play level N straight away, without the screens around it",
     [](CLI::App& app, CommandLine& c, const std::string& n) {
         return app.add_option(n, c.level.level)->check(WholeNumber(1, 100000000));
     }},
    {"--record", "FILE", "with --level N in the window: write the first won try as a replay",
     [](CLI::App& app, CommandLine& c, const std::string& n) {
         return app.add_option(n, c.level.recordFile);
     }},
    {"--watch", "", "with --level N in the window: rebuild the level when its files are saved",
     [](CLI::App& app, CommandLine& c, const std::string& n) {
         return app.add_flag(n, c.level.watch);
     }},
    {"--replay", "FILE", "play a replay back (headless too); exit 0 only when the level is won",
     [](CLI::App& app, CommandLine& c, const std::string& n) {
         return app.add_option(n, c.level.replayFile);
     }},
    {"--demo", "", "show the engine's render demo scene instead of the game",
     [](CLI::App& app, CommandLine& c, const std::string& n) { return app.add_flag(n, c.demo); }},
    {"--remote-config", "URL",
     "fetch the remote configuration from URL (http, https or file; \"\" turns it off)",
     [](CLI::App& app, CommandLine& c, const std::string& n) {
         // The callback leaves the optional unset when the option isn't given, which keeps "not
         // given" apart from an empty URL.
         return app.add_option_function<std::string>(
             n, [&c](const std::string& v) { c.remoteConfig = v; });
     }},
    {"--verbose", "", "also show SDL's and the sound system's own messages",
     [](CLI::App& app, CommandLine& c, const std::string& n) {
         return app.add_flag(n, c.verbose);
     }},
    {"--version", "", "print the version and exit",
     [](CLI::App& app, CommandLine&, const std::string& n) {
         return app.set_version_flag(n, "trapwise " + std::string(build::kVersionName));
     }},
    {"-h,--help", "", "print this help and exit",
     [](CLI::App& app, CommandLine&, const std::string& n) { return app.set_help_flag(n); }},
};

constexpr const char* kSummary = "Trapwise, a trick-level puzzle platformer";

class Formatter : public CLI::Formatter {
  public:
    // "DIR" rather than CLI11's type names, and no "[default]" or "REQUIRED".
    std::string make_option_opts(const CLI::Option* opt) const override {
        // For a switch the value's name is empty and nothing follows the option; otherwise it is
        // set off by a space, as in "--assets DIR".
        return opt->get_type_name().empty() ? "" : " " + opt->get_type_name();
    }
};

void Build(CLI::App& app, CommandLine& out) {
    app.formatter(std::make_shared<Formatter>());
    app.set_help_flag();  // the table names it
    // An option given twice: the last one counts.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    // CLI11 copies the defaults into an option when it is added, so this loop has to come after
    // the policy is set. With it, "--level 3 --level 7" plays level 7 instead of being refused.
    for (const OptionRow& row : kOptions) {
        CLI::Option* opt = row.bind(app, out, row.names);
        opt->description(row.help);
        // Replaces the name CLI11 derives from the bound type, such as TEXT, with the row's own.
        opt->type_name(row.value);
    }
}

// Escapes plain text for roff: "--data-dir" becomes "\-\-data\-dir", so the dashes print as minus
// signs, and a backslash no longer starts an escape.
std::string Roff(std::string_view text) {
    std::string out;
    for (char ch : text) {
        if (ch == '-' || ch == '\\') out += '\\';
        out += ch;
    }
    // Roff reads a line that starts with a dot or an apostrophe as a request; the zero-width \& in
    // front makes it text. Only the start of the whole string is guarded, so the text must not
    // contain line breaks.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

}  // namespace

// On success exitCode stays -1. When an option is refused, out may already hold values from
// others, so look at exitCode before using it.
CommandLine::Result CommandLine::Parse(int argc, const char* const* argv, CommandLine& out) {
    // The fixed name keeps the path in argv[0] out of the help's usage line.
    CLI::App app(kSummary, "trapwise");
    Build(app, out);
    Result r;
    // CLI11 reports help and version as exceptions too, both derived from CLI::ParseError. Their
    // handlers must stay ahead of the general one, or --help would end with code 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        r.exitCode = 0;
        r.out = app.help();
    } catch (const CLI::CallForVersion& e) {
        r.exitCode = 0;
        r.out = std::string(e.what()) + "\n";
    } catch (const CLI::ParseError& e) {
        r.exitCode = 2;
        r.err = "trapwise: " + std::string(e.what()) + "\nRun 'trapwise --help' for the options.\n";
    }
    return r;
}

// The fixed text is already roff and is written as it stands; the names, values and help from the
// table go through Roff.
void CommandLine::WriteManPage(std::ostream& out) {
    out << ".TH TRAPWISE 6 \"\" \"trapwise " << build::kVersionName << "\" \"Games\"\n"
        << ".SH NAME\ntrapwise \\- trick\\-level puzzle platformer\n"
        << ".SH SYNOPSIS\n.B trapwise\n.RI [ options ]\n"
        << ".SH DESCRIPTION\n"
        << "Steer a small character left and right and jump through short levels full of\n"
        << "traps. Without options the game opens its window; arrows or A/D run, space, W or\n"
        << "up jump, Esc pauses, F11 toggles full screen; a gamepad works too.\n"
        << ".SH OPTIONS\n";
    for (const OptionRow& row : kOptions) {
        // The request takes the next line as the tag and the text after it as the indented body,
        // so names and value must stay on one line.
        out << ".TP\n";
        std::string names = row.names;
        std::string line;
        // "-h,--help" is cut at 2 into "-h", then from 3 to the end into "--help"; start becomes
        // 10, past the size of 9, and the loop stops. The pieces are joined with ", ", each in
        // bold.
        for (size_t start = 0; start <= names.size();) {
            size_t comma = names.find(',', start);
            if (comma == std::string::npos) comma = names.size();
            line += (line.empty() ? "" : ", ") + std::string("\\fB") +
                    Roff(std::string_view(names).substr(start, comma - start)) + "\\fR";
            start = comma + 1;
        }
        if (*row.value) line += " \\fI" + Roff(row.value) + "\\fR";
        out << line << "\n" << Roff(row.help) << "\n";
    }
    // From here on nothing comes from the table: renaming --data-dir or --remote-config, or
    // changing the exit code in Parse, means editing this text as well.
    out << ".SH FILES\n"
        << ".TP\n.I ~/.local/share/trapwise/\n"
        << "The saves (prefs.sqlite3), the log of the last runs (trapwise.log) and an optional\n"
        << "game controller mapping file (gamecontrollerdb.txt); $XDG_DATA_HOME/trapwise when "
           "set.\n"
        << ".TP\n.I ~/.cache/trapwise/\n"
        << "Drawn vector art kept for the next launch; $XDG_CACHE_HOME/trapwise when set.\n"
        << ".SH ENVIRONMENT\n"
        << ".TP\n.B TRAPWISE_DATA_DIR\nThe data folder, as \\fB\\-\\-data\\-dir\\fR (the option "
           "wins).\n"
        << ".TP\n.B TRAPWISE_REMOTE_CONFIG_URL\nAs \\fB\\-\\-remote\\-config\\fR.\n"
        << ".SH EXIT STATUS\n"
        << "0 on success, 1 when the game cannot start or a check fails, 2 for an unknown\n"
        << "option or a bad value.\n";
}
