/*
 * Judges the store found after a kill against what the child reported. Reset takes the store's
 * contents before the child starts, Add follows the records as they arrive, and Check compares the
 * values found with the last ones known. A value passes if it is equal or exactly one step further
 * by OneStepOn, since the kill may fall between a save and its report. Garbled looks at the form
 * of a value alone, before any comparison.
 */
#include "SaveLedger.h"

#include <charconv>
#include <cstdlib>

#include "game/core/PrefsKeys.h"

namespace {
// Gives a key that was never saved the value the caller names as its default.
int IntOr(const SavedValue& v, int absent) {
    return v.kind == SavedValue::Kind::Int ? v.i : absent;
}
bool IsSwitch(const std::string& key) {
    return key == PrefsKeys::Music || key == PrefsKeys::Sound;
}
}  // namespace

// The map must hold every watched key, as SavedValue::ReadWatched builds it, because Check reads
// start_ with at(), which throws on a missing one.
void SaveLedger::Reset(const std::map<std::string, SavedValue>& stored) {
    start_ = last_ = stored;
    intents_.clear();
    loaded_.reset();
    values_ = 0;
}

void SaveLedger::Add(const SaveRecord& r) {
    switch (r.kind) {
        case SaveRecord::Kind::Value:
            last_[r.key] = r.value;
            ++values_;
            break;
        case SaveRecord::Kind::Intent:
            // Kept until Done, so a kill anywhere in between leaves the switch marked as possibly
            // flipped.
            intents_.insert(r.key);
            break;
        case SaveRecord::Kind::Done:
            intents_.clear();
            break;
        case SaveRecord::Kind::Loaded:
            if (!loaded_) loaded_ = r.loaded;
            break;
        case SaveRecord::Kind::Frame:
        case SaveRecord::Kind::Stored:
        case SaveRecord::Kind::Error:
            break;
    }
}

// Absent and empty text both give an empty list; nullopt means malformed. With at least 3 levels
// "3,1" gives {3, 1}, while "3,3", "0" and "3,x" are refused.
std::optional<std::vector<int>> SaveLedger::PassList(const SavedValue& v) const {
    std::vector<int> out;
    if (v.kind == SavedValue::Kind::Absent) return out;
    if (v.kind != SavedValue::Kind::Text) return std::nullopt;
    if (v.s.empty()) return out;
    size_t start = 0;
    // The <= lets a trailing comma fail: in "3," the second piece starts at 2, the size of the
    // text, and is empty. After a proper last piece, start is the size plus one and the loop ends.
    while (start <= v.s.size()) {
        size_t comma = std::min(v.s.find(',', start), v.s.size());
        std::string_view piece(v.s.data() + start, comma - start);
        int n = 0;
        auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), n);
        if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size() || n < 1 ||
            n > levelCount_)
            return std::nullopt;
        for (int seen : out)
            if (seen == n) return std::nullopt;
        out.push_back(n);
        start = comma + 1;
    }
    return out;
}

std::optional<std::string> SaveLedger::Garbled(const std::string& key, const SavedValue& v) const {
    // The one key that holds text, so it is settled before the integer rule below.
    if (key == PrefsKeys::PassLevel)
        return PassList(v) ? std::nullopt
                           : std::optional<std::string>("not a list of distinct level numbers");
    if (v.kind == SavedValue::Kind::Absent) return std::nullopt;
    if (v.kind != SavedValue::Kind::Int) return "a text where an integer belongs";
    if (key == SavedValue::ProgressKey() && (v.i < 0 || v.i > levelCount_))
        return "outside 0.." + std::to_string(levelCount_);
    if (key == PrefsKeys::PlayerLight && v.i < 0) return "a negative bulb count";
    if (IsSwitch(key) && v.i != 0 && v.i != 1) return "a switch that is neither 0 nor 1";
    return std::nullopt;
}

bool SaveLedger::OneStepOn(const std::string& key, const SavedValue& from,
                           const SavedValue& to) const {
    if (key == PrefsKeys::PassLevel) {
        auto a = PassList(from), b = PassList(to);
        // The old list must be the beginning of the new one: "3,1" may become "3,1,2" but not
        // "1,3,2". The size test comes first and keeps std::equal inside b.
        return a && b && b->size() == a->size() + 1 && std::equal(a->begin(), a->end(), b->begin());
    }
    if (to.kind != SavedValue::Kind::Int) return false;
    if (key == SavedValue::ProgressKey()) return to.i == IntOr(from, 0) + 1;
    // Subtracts in 64 bits so that extreme values cannot overflow. From 4, both 3 and 5 pass and 6
    // does not.
    if (key == PrefsKeys::PlayerLight) return std::abs(int64_t(to.i) - IntOr(from, 0)) == 1;
    // Needs an open intent. An absent switch counts as on, so its one allowed step is to 0.
    if (IsSwitch(key)) return intents_.count(key) && to.i == 1 - (IntOr(from, 1) == 1 ? 1 : 0);
    return false;
}

std::vector<std::string> SaveLedger::Check(const std::map<std::string, SavedValue>& found) const {
    std::vector<std::string> problems;
    for (const auto& [key, last] : last_) {
        auto it = found.find(key);
        SavedValue now = it == found.end() ? SavedValue{} : it->second;
        if (auto why = Garbled(key, now)) {
            problems.push_back("\"" + key + "\" holds " + now.Describe() + ": " + *why);
            // A garbled value gets this one line and is not compared as well.
            continue;
        }
        if (now == last || OneStepOn(key, last, now)) continue;
        problems.push_back("\"" + key + "\" holds " + now.Describe() + " after " +
                           (values_ ? "the child reported " : "the store held ") + last.Describe() +
                           (start_.at(key) == last ? " (unchanged)" : ""));
    }
    if (loaded_) {
        auto at = [&](const std::string& key) { return start_.at(key); };
        // Same order as the Loaded record. Absent keys count as 0 for progress and bulbs and as on
        // for the switches; start_ is used because the child booted from it, whatever it saved
        // later.
        const std::array<int, 4> stored{
            IntOr(at(SavedValue::ProgressKey()), 0), IntOr(at(PrefsKeys::PlayerLight), 0),
            IntOr(at(PrefsKeys::Music), 1) == 1, IntOr(at(PrefsKeys::Sound), 1) == 1};
        const char* names[] = {"progress", "bulbs", "music", "sound"};
        for (size_t k = 0; k < stored.size(); ++k)
            if ((*loaded_)[k] != stored[k])
                problems.push_back(std::string("the game booted with ") + names[k] + " " +
                                   std::to_string((*loaded_)[k]) + " while the store held " +
                                   std::to_string(stored[k]));
    }
    return problems;
}
