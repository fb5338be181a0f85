#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The parameters of one analytics event: text names to text values, kept in
// insertion order, because that order becomes service A's parameter list.
// Setting a name twice keeps its first place and takes the new value.
class EventArgs {
  public:
    using Entry = std::pair<std::string, std::string>;

    EventArgs() = default;
    EventArgs(std::initializer_list<Entry> entries) {
        for (const auto& [key, value] : entries) Set(key, value);
    }

    void Set(std::string key, std::string value) {
        for (auto& entry : entries_) {
            if (entry.first == key) {
                entry.second = std::move(value);
                return;
            }
        }
        entries_.emplace_back(std::move(key), std::move(value));
    }

    const std::string* Find(std::string_view key) const {
        for (const auto& entry : entries_)
            if (entry.first == key) return &entry.second;
        return nullptr;
    }

    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }
    const std::vector<Entry>& entries() const { return entries_; }

    bool operator==(const EventArgs&) const = default;

  private:
    std::vector<Entry> entries_;
};
