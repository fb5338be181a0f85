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
    // Lets callers list names and values of any text type: {{"day", tag}}.
    struct Field {
        Field(std::string_view k, std::string_view v) : key(k), value(v) {}
        std::string key;
        std::string value;
    };

    EventArgs() = default;
    EventArgs(std::initializer_list<Field> fields) {
        for (const auto& f : fields) Set(f.key, f.value);
    }

    void Set(std::string_view key, std::string_view value) {
        for (auto& entry : entries_) {
            if (entry.first == key) {
                entry.second = value;
                return;
            }
        }
        entries_.emplace_back(key, value);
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
