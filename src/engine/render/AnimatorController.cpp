/*
 * Reads animator controllers from JSON, checks them and keeps them by path for sharing. Load looks
 * in the cache, then resolves, reads and parses the file, and stores the outcome whether it worked
 * or not. Parse goes through parameters, states, entry and transitions in that order, because
 * later sections refer to names in earlier ones and state names become indexes. The first error
 * ends parsing and gives null, so a half-built controller never reaches a caller.
 */
#include "engine/render/AnimatorController.h"

#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/assets/JsonNumber.h"
#include "engine/assets/Resources.h"

namespace engine {
namespace {

// A null value marks a path that failed to load. The transparent std::less<> lets find take a
// string_view without building a string.
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
    return cache;
}

// Returns false for convenience only; Parse drops the result with a comma operator and returns
// null in the same statement.
bool Fail(std::string& error, std::string_view source, const std::string& what) {
    error = "animator controller '" + std::string(source) + "': " + what;
    return false;
}

}  // namespace

// Gives -1 for an unknown name. The same number means any state in Transition::from, so callers
// must tell the two apart.
int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return int(i);
    return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(const nlohmann::json& doc,
                                                              std::string_view source,
                                                              std::string& error) {
    auto c = std::make_shared<AnimatorController>();
    if (!doc.is_object()) return Fail(error, source, "expected a JSON object"), nullptr;
    float ppu = Sprite::kDefaultPixelsPerUnit;
    if (auto it = doc.find("pixelsPerUnit"); it != doc.end()) {
        // Read answers with an empty string when the number was accepted.
        if (!JsonNumber::Read(*it, ppu).empty() || ppu <= 0)
            return Fail(error, source, "\"pixelsPerUnit\" must be a number above 0"), nullptr;
    }
    if (auto it = doc.find("parameters"); it != doc.end()) {
        if (!it->is_object())
            return Fail(error, source, "\"parameters\" must be an object"), nullptr;
        for (auto& [name, v] : it->items()) {
            if (!v.is_boolean())
                return Fail(error, source, "parameter '" + name + "' must be true or false"),
                       nullptr;
            c->parameters_.emplace_back(name, v.get<bool>());
        }
    }
    auto states = doc.find("states");
    // At least one state is required because entry_ defaults to index 0, which must exist.
    if (states == doc.end() || !states->is_object() || states->empty())
        return Fail(error, source, "\"states\" must be an object with at least one state"), nullptr;
    // The library's default object type keeps keys sorted, so indexes follow the names and not the
    // order in the file: with "Run" written before "Idle", "Idle" still gets index 0 and is the
    // default entry.
    for (auto& [name, s] : states->items()) {
        State st;
        st.name = name;
        if (!s.is_object())
            return Fail(error, source, "state '" + name + "' must be an object"), nullptr;
        auto frames = s.find("frames");
        // An empty list is refused since Animator::Update divides by the number of frames.
        if (frames == s.end() || !frames->is_array() || frames->empty())
            return Fail(error, source, "state '" + name + "' needs a list of \"frames\""), nullptr;
        for (auto& f : *frames) {
            if (!f.is_string())
                return Fail(error, source, "state '" + name + "': frames are sprite paths"),
                       nullptr;
            // One pixelsPerUnit goes to every frame of every state, which is why it is read before
            // the states.
            st.frames.push_back(Sprite::Load(f.get<std::string>(), ppu));
        }
        if (auto fps = s.find("fps"); fps != s.end()) {
            if (!JsonNumber::Read(*fps, st.fps, 0).empty())
                return Fail(error, source, "state '" + name + "': \"fps\" must be 0 or more"),
                       nullptr;
        }
        if (auto loop = s.find("loop"); loop != s.end()) {
            if (!loop->is_boolean())
                return Fail(error, source, "state '" + name + "': \"loop\" must be true or false"),
                       nullptr;
            st.loop = loop->get<bool>();
        }
        c->states_.push_back(std::move(st));
    }
    if (auto it = doc.find("entry"); it != doc.end()) {
        // A value that is not a string is treated like an unknown name, so both end in the same
        // error.
        c->entry_ = it->is_string() ? c->FindState(it->get<std::string>()) : -1;
        if (c->entry_ < 0) return Fail(error, source, "\"entry\" names no state"), nullptr;
    }
    if (auto it = doc.find("transitions"); it != doc.end()) {
        if (!it->is_array()) return Fail(error, source, "\"transitions\" must be a list"), nullptr;
        for (size_t i = 0; i < it->size(); ++i) {
            const auto& t = (*it)[i];
            // Counted from 0, so the second entry of the list is reported as "transition 1".
            std::string where = "transition " + std::to_string(i);
            if (!t.is_object()) return Fail(error, source, where + " must be an object"), nullptr;
            Transition tr;
            auto from = t.find("from"), to = t.find("to");
            if (from == t.end() || !from->is_string() || to == t.end() || !to->is_string())
                return Fail(error, source, where + " needs \"from\" and \"to\" state names"),
                       nullptr;
            std::string fromName = from->get<std::string>();
            tr.from = fromName == "*" ? -1 : c->FindState(fromName);
            tr.to = c->FindState(to->get<std::string>());
            // For "*", from is -1 on purpose, so the text has to be checked as well; "to" has no
            // such wildcard and must name a state.
            if ((fromName != "*" && tr.from < 0) || tr.to < 0)
                return Fail(error, source, where + " names a state that does not exist"), nullptr;
            if (auto when = t.find("when"); when != t.end()) {
                if (!when->is_object())
                    return Fail(error, source, where + ": \"when\" must be an object"), nullptr;
                for (auto& [param, v] : when->items()) {
                    bool known = false;
                    for (auto& p : c->parameters_) known |= p.first == param;
                    // Refusing undeclared names here matters because Animator::GetBool answers
                    // false for them, and a condition wanting false would then hold unnoticed.
                    if (!known || !v.is_boolean())
                        return Fail(error, source,
                                    where + ": condition '" + param +
                                        "' needs a declared bool parameter"),
                               nullptr;
                    tr.conditions.push_back({param, v.get<bool>()});
                }
            }
            if (auto ae = t.find("afterEnd"); ae != t.end()) {
                if (!ae->is_boolean())
                    return Fail(error, source, where + ": \"afterEnd\" must be true or false"),
                           nullptr;
                tr.afterEnd = ae->get<bool>();
            }
            c->transitions_.push_back(std::move(tr));
        }
    }
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view path,
                                                                   std::string& error) {
    auto& cache = Cache();
    // The key is the path as the caller wrote it, not the resolved file, so two spellings of one
    // file are loaded separately.
    if (auto it = cache.find(path); it != cache.end()) {
        error.clear();  // reported when it first failed
        return it->second;
    }
    std::shared_ptr<const AnimatorController> result;
    std::string file = Resources::ResolveFile(path, {".json"});
    if (file.empty()) {
        Fail(error, path, "file not found");
    } else {
        std::ifstream in(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // With exceptions turned off, bad JSON gives a discarded value, which is tested below.
        nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        // Tested before the JSON result, because a file that did not open leaves an empty text and
        // would otherwise be reported as invalid JSON.
        if (!in && !in.eof())
            Fail(error, file, "could not be read");
        else if (doc.is_discarded())
            Fail(error, file, "is not valid JSON");
        else
            result = Parse(doc, file, error);
    }
    // Failures are stored as null too, so the file is not tried again until ClearCache.
    cache.emplace(std::string(path), result);
    return result;
}

// Animators keep their own shared pointers and go on playing the old data; the next Load of a path
// reads its file again and can report its error again.
void AnimatorController::ClearCache() {
    Cache().clear();
}

}  // namespace engine
