/*
 * Converts replays between events in memory and lines of text, and reads and writes them as files.
 * ToText and Parse share one table of input words, so what one writes the other can read. Parse
 * demands the header first, steps that never go down and an end line last, and hands over a result
 * only when the whole text is good. Save and Load wrap the two and log failures with the file's
 * name.
 */
#include "game/gameplay/level/Replay.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/log/Printable.h"

namespace {

struct KindName {
    ReplayEvent::Kind kind;
    const char* first;
    const char* second;
};
// The order must be that of ReplayEvent::Kind, since ToText uses the kind as the index. An empty
// second word marks an input of one word.
constexpr std::array<KindName, 8> kKinds = {{
    {ReplayEvent::Kind::LeftDown, "left", "down"},
    {ReplayEvent::Kind::LeftUp, "left", "up"},
    {ReplayEvent::Kind::RightDown, "right", "down"},
    {ReplayEvent::Kind::RightUp, "right", "up"},
    {ReplayEvent::Kind::Jump, "jump", ""},
    {ReplayEvent::Kind::PointerDown, "pointer", "down"},
    {ReplayEvent::Kind::PointerDrag, "pointer", "drag"},
    {ReplayEvent::Kind::PointerUp, "pointer", "up"},
}};

bool ParseStep(const std::string& word, uint64_t& out) {
    auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    // The whole word must be used up: "12x" stops at the x and fails, as do a minus sign, an empty
    // word and a number too big for 64 bits.
    return ec == std::errc() && p == word.data() + word.size();
}

bool ParseFloat(const std::string& word, float& out) {
    // from_chars for floats is not in every standard library of ours; strtof with
    // an end check is strict enough.
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtof(word.c_str(), &end);
    // isfinite turns away "inf" and "nan", which strtof accepts, and numbers too large for a
    // float.
    return end == word.c_str() + word.size() && std::isfinite(out);
}

std::string FormatFloat(float v) {
    char buf[32];
    // Nine significant digits are enough to read back exactly the same float.
    std::snprintf(buf, sizeof buf, "%.9g", double(v));
    return buf;
}

}  // namespace

void Replay::Add(ReplayEvent e) {
    events.push_back(e);
    // endStep only grows here, so a later end already set is kept.
    if (e.step > endStep) endStep = e.step;
}

std::string Replay::ToText() const {
    std::string out = "# Trapwise replay: control inputs keyed to fixed steps (0.02 s).\n";
    out += "trapwise-replay " + std::to_string(kVersion) + "\n";
    if (!level.empty()) out += "level " + level + "\n";
    if (!map.empty()) out += "map " + map + "\n";
    for (const ReplayEvent& e : events) {
        const KindName& k = kKinds[size_t(e.kind)];
        out += std::to_string(e.step) + " " + k.first;
        if (*k.second) out += std::string(" ") + k.second;
        if (e.IsPointer()) out += " " + FormatFloat(e.world.x) + " " + FormatFloat(e.world.y);
        out += "\n";
    }
    // Written even without events, because Parse takes a text without it as cut short.
    out += std::to_string(endStep) + " end\n";
    return out;
}

bool Replay::Parse(const std::string& text, Replay& out, std::string& error) {
    // Filled in place of out, which therefore stays untouched when any line fails.
    Replay r;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool header = false, ended = false;
    uint64_t last = 0;
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(number) + ": " + engine::Printable(what);
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        // getline leaves the carriage return of Windows line ends in place.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        // Skipped before the header check, so blank lines and comments may come ahead of the
        // header.
        if (w.empty() || w[0][0] == '#') continue;
        if (!header) {
            if (w.size() != 2 || w[0] != "trapwise-replay")
                return fail("expected \"trapwise-replay " + std::to_string(kVersion) + "\"");
            if (w[1] != std::to_string(kVersion))
                return fail("replay version " + w[1] + " is not known");
            header = true;
            continue;
        }
        if (ended) return fail("nothing may follow the end line");
        if (w[0] == "level" || w[0] == "map") {
            if (w.size() != 2) return fail("expected \"" + w[0] + " <resource path>\"");
            (w[0] == "level" ? r.level : r.map) = w[1];
            continue;
        }
        uint64_t step = 0;
        if (!ParseStep(w[0], step)) return fail("expected a step number, found '" + w[0] + "'");
        // Equal steps are allowed, as several inputs can fall before the same step.
        // ReplayPointers::Feed relies on this order, for it stops at the first later event.
        if (step < last) return fail("steps must not decrease");
        last = step;
        if (w.size() == 2 && w[1] == "end") {
            // May lie beyond the last input: 250 after a release at step 70 means the play ran on
            // without input.
            r.endStep = step;
            ended = true;
            continue;
        }
        const KindName* kind = nullptr;
        // Both words must match where the table has two, so "left" alone finds nothing, while
        // "jump" needs no second word.
        for (const KindName& k : kKinds)
            if (w.size() >= 2 && w[1] == k.first &&
                (*k.second ? w.size() >= 3 && w[2] == k.second : true))
                kind = &k;
        if (!kind) return fail("unknown input '" + line + "'");
        ReplayEvent e{step, kind->kind, {}};
        // The index of the first word after the input's name. "60 pointer down 3.25 -1.5" gives 3,
        // with the point in words 3 and 4 and five words in all; "41 jump" gives 2 and must end
        // there.
        size_t args = *kind->second ? 3 : 2;
        if (e.IsPointer()) {
            if (w.size() != args + 2 || !ParseFloat(w[args], e.world.x) ||
                !ParseFloat(w[args + 1], e.world.y))
                return fail("expected the world point: \"" + std::string(kind->first) + " " +
                            kind->second + " <x> <y>\"");
        } else if (w.size() != args) {
            return fail("unexpected words after the input");
        }
        r.Add(e);
    }
    if (!header) return fail("the file is empty");
    if (!ended) return fail("the replay has no end line (was it cut short?)");
    out = std::move(r);
    return true;
}

bool Replay::Save(const std::string& file) const {
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f << ToText();
    // Closed before the check, since buffered text may reach the disk, and fail to, only now.
    f.close();
    if (!f) {
        engine::Log::Error("Replay '" + file + "' could not be written");
        return false;
    }
    return true;
}

bool Replay::Load(const std::string& file, Replay& out) {
    std::ifstream f(file, std::ios::binary);
    if (!f) {
        engine::Log::Error("Replay '" + file + "' could not be read");
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    std::string error;
    // Parse's error already names the line, so only the file is added.
    if (!Parse(ss.str(), out, error)) {
        engine::Log::Error("Replay '" + file + "': " + error);
        return false;
    }
    return true;
}
