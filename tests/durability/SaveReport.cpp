/*
 * Carries the records between child and parent as lines of text over a file descriptor. The writer
 * puts a one-letter tag in front of each line; the reader collects bytes, cuts them at newlines
 * and has Parse turn each line into a record. Parse splits at white space, so keys must have none,
 * and values come encoded as a single word.
 */
#include "SaveReport.h"

#include <unistd.h>

#include <cerrno>
#include <sstream>

void SaveReportWriter::Loaded(int progress, int light, bool music, bool sound) {
    Line("l " + std::to_string(progress) + " " + std::to_string(light) + " " +
         std::to_string(int(music)) + " " + std::to_string(int(sound)));
}

// A newline inside the message would split the record in two, so it becomes a space. The cut at
// 400 bytes keeps the line to 403 with tag and newline.
void SaveReportWriter::Error(std::string_view message) {
    std::string text(message.substr(0, 400));
    for (char& c : text)
        if (c == '\n') c = ' ';
    Line("x " + text);
}

void SaveReportWriter::Line(std::string line) {
    line += '\n';
    const char* p = line.data();
    size_t left = line.size();
    while (left > 0) {
        // Normally one call takes the whole line; the loop covers a short write and a call
        // interrupted by a signal.
        ssize_t n = ::write(fd_, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // the parent has gone; nothing to tell
        p += n;
        left -= size_t(n);
    }
}

std::optional<SaveRecord> SaveReportReader::Next() {
    while (true) {
        size_t nl = buffer_.find('\n');
        if (nl != std::string::npos) {
            std::string line = buffer_.substr(0, nl);
            // What follows the newline stays for the next call: after reading "f\nv a", this call
            // returns the frame and "v a" waits for its rest.
            buffer_.erase(0, nl + 1);
            return Parse(line);
        }
        if (eof_) return std::nullopt;  // a torn last line is dropped
        char chunk[4096];
        ssize_t n = ::read(fd_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A read error counts as the end, too.
            eof_ = true;
            continue;
        }
        buffer_.append(chunk, size_t(n));
    }
}

SaveRecord SaveReportReader::Parse(std::string_view line) {
    SaveRecord r;
    auto bad = [&] {
        SaveRecord e;
        e.kind = SaveRecord::Kind::Error;
        e.key = "unreadable report line: " + std::string(line);
        return e;
    };
    // Must come first, since line[0] and substr(1) below need at least one character.
    if (line.empty()) return bad();
    std::istringstream in{std::string(line.substr(1))};
    switch (line[0]) {
        case 'f':
            r.kind = SaveRecord::Kind::Frame;
            return r;
        case 'd':
            r.kind = SaveRecord::Kind::Done;
            return r;
        case 'i':
            r.kind = SaveRecord::Kind::Intent;
            return in >> r.key ? r : bad();
        case 'v': {
            r.kind = SaveRecord::Kind::Value;
            std::string word;
            if (!(in >> r.key >> word)) return bad();
            auto v = SavedValue::Decode(word);
            if (!v) return bad();
            r.value = *v;
            return r;
        }
        case 'l':
            r.kind = SaveRecord::Kind::Loaded;
            // "l 4 2 1 0" fills loaded with 4, 2, 1 and 0; fewer than four numbers make it an
            // Error record.
            for (int& n : r.loaded)
                if (!(in >> n)) return bad();
            return r;
        case 's':
            r.kind = SaveRecord::Kind::Stored;
            return in >> r.key ? r : bad();
        case 'x':
            r.kind = SaveRecord::Kind::Error;
            r.key = std::string(line.size() > 2 ? line.substr(2) : "");
            return r;
        default:
            return bad();
    }
}
