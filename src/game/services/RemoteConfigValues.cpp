/*
 * Parses a JSON configuration document, keeps it as the active one and answers typed reads from
 * it. Activate replaces the whole document instead of merging, so a key missing from the new one
 * falls back to its registered default. A read consults the defaults only when the key is absent
 * from the active document: an active value of the wrong type fails the read. A failed read leaves
 * the caller's value untouched and fills in the error text.
 */
#include "game/services/RemoteConfigValues.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace {
std::string Quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

// The value as the document wrote it, short, for the log line.
std::string Shown(const nlohmann::json& v) {
    // The replace handler writes a substitute for invalid UTF-8, where the default one would
    // throw.
    std::string text = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > 40) text = text.substr(0, 40) + "...";
    return text;
}
}  // namespace

std::optional<nlohmann::json> RemoteConfigValues::Parse(std::string_view text, std::string& error) {
    // With exceptions turned off, a syntax error gives a discarded value instead of a throw.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "the document is not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = "the document is not a JSON object";
        return std::nullopt;
    }
    return doc;
}

bool RemoteConfigValues::Activate(nlohmann::json document) {
    // Compared first, because the move below overwrites the old values.
    bool changed = document != active_;
    active_ = std::move(document);
    return changed;
}

const nlohmann::json* RemoteConfigValues::Active(std::string_view key) const {
    auto it = active_.find(key);
    return it == active_.end() ? nullptr : &*it;
}

const RemoteConfigDefault* RemoteConfigValues::Default(std::string_view key) const {
    for (const auto& [k, v] : defaults_)
        if (k == key) return &v;
    return nullptr;
}

bool RemoteConfigValues::GetLong(std::string_view key, int64_t& value, std::string& error) const {
    if (const nlohmann::json* v = Active(key)) {
        // is_number_integer is also true for unsigned numbers, the form the parser gives to
        // non-negative integers: -3 is read here, 40 by the next branch.
        if (v->is_number_integer() && !v->is_number_unsigned()) {
            value = v->get<int64_t>();
            return true;
        }
        if (v->is_number_unsigned()) {
            // Beyond the signed range: its low bits, as the service would read it.
            value = static_cast<int64_t>(v->get<uint64_t>());
            return true;
        }
        if (v->is_number_float()) {
            double d = v->get<double>();
            // 40.0 is read as 40, while 40.5 fails the floor test. The bounds lie just inside the
            // int64_t range, since casting a double from outside it is undefined.
            if (std::isfinite(d) && d == std::floor(d) && d >= -9.2e18 && d <= 9.2e18) {
                value = static_cast<int64_t>(d);
                return true;
            }
        }
        error = Quoted(key) + " is not an integer (" + Shown(*v) + ")";
        return false;
    }
    if (const RemoteConfigDefault* d = Default(key)) {
        if (const int64_t* i = std::get_if<int64_t>(d)) {
            value = *i;
            return true;
        }
    }
    error = Quoted(key) + " has no integer value";
    return false;
}

bool RemoteConfigValues::GetBool(std::string_view key, bool& value, std::string& error) const {
    if (const nlohmann::json* v = Active(key)) {
        if (v->is_boolean()) {
            value = v->get<bool>();
            return true;
        }
        error = Quoted(key) + " is not a boolean (" + Shown(*v) + ")";
        return false;
    }
    if (const RemoteConfigDefault* d = Default(key)) {
        if (const bool* b = std::get_if<bool>(d)) {
            value = *b;
            return true;
        }
    }
    error = Quoted(key) + " has no boolean value";
    return false;
}
