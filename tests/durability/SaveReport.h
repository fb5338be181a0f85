#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "SavedValue.h"

// What the playing child tells the parent through a pipe, one line a record,
// each line one write() so that a kill never leaves half of one:
//   f                        a frame has ended
//   v KEY VALUE              the game holds VALUE under KEY, and has saved it
//   i KEY                    the next step may flip this switch
//   d                        that step is over
//   l PROGRESS LIGHT MUSIC SOUND   what the managers loaded at boot
//   s RUNS                   after a full disk, the store writes again; RUNS
//                            is how many runs of failed saves it had
//   x MESSAGE                the child cannot go on
struct SaveRecord {
    enum class Kind { Frame, Value, Intent, Done, Loaded, Stored, Error };
    Kind kind = Kind::Frame;
    std::string key;  // Value, Intent, Stored; the message of Error
    SavedValue value;
    std::array<int, 4> loaded{};
};

class SaveReportWriter {
  public:
    explicit SaveReportWriter(int fd) : fd_(fd) {}
    void Frame() { Line("f"); }
    void Value(const std::string& key, const SavedValue& v) { Line("v " + key + " " + v.Encode()); }
    void Intent(const std::string& key) { Line("i " + key); }
    void Done() { Line("d"); }
    void Stored(int runs) { Line("s " + std::to_string(runs)); }
    void Loaded(int progress, int light, bool music, bool sound);
    void Error(std::string_view message);

  private:
    void Line(std::string line);
    int fd_;
};

class SaveReportReader {
  public:
    explicit SaveReportReader(int fd) : fd_(fd) {}
    // The next record; none once the child has gone and the pipe is drained.
    // A line that does not parse comes back as an Error record.
    std::optional<SaveRecord> Next();

  private:
    static SaveRecord Parse(std::string_view line);
    int fd_;
    std::string buffer_;
    bool eof_ = false;
};
