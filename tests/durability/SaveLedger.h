#pragma once
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "SaveReport.h"
#include "SavedValue.h"

// The parent's account of one child: what the store held when it started and
// every value it reported saved. After the kill, each watched value in the
// store must be the last one reported, or one step past it: the step the
// kill cut short between its save and its report (a level more, a bulb more
// or less, one more reported pass, a switch the child was about to flip).
class SaveLedger {
  public:
    explicit SaveLedger(int levelCount) : levelCount_(levelCount) {}

    // The store as the child will find it.
    void Reset(const std::map<std::string, SavedValue>& stored);
    void Add(const SaveRecord& record);

    // One line per problem of the store found after the kill; empty when it
    // keeps every report and holds nothing garbled.
    std::vector<std::string> Check(const std::map<std::string, SavedValue>& found) const;

    int values() const { return values_; }

  private:
    bool OneStepOn(const std::string& key, const SavedValue& from, const SavedValue& to) const;
    std::optional<std::string> Garbled(const std::string& key, const SavedValue& v) const;
    std::optional<std::vector<int>> PassList(const SavedValue& v) const;

    int levelCount_;
    std::map<std::string, SavedValue> start_, last_;
    std::set<std::string> intents_;
    std::optional<std::array<int, 4>> loaded_;
    int values_ = 0;
};
