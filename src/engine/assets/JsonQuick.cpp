/*
 * Parses JSON text into a library value by recursive descent, in one pass, and gives up with false
 * on anything outside the subset it handles, even if that is valid JSON. A cursor moves through
 * the text: Value picks the rule from the next character, and each rule that succeeds leaves the
 * cursor just past what it read. After a failure the output may be partly filled, so it has to be
 * dropped and the text read by the library's own parser.
 */
#include "engine/assets/JsonQuick.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

using nlohmann::json;

namespace engine {
namespace {

// Deeper documents are left to the library, whose parser keeps no call
// stack per level.
constexpr int kMaxDepth = 200;

// Holds pointers into the text, which must outlive the reader. The text needs no terminating zero,
// since the end is found by comparing with end_.
class QuickReader {
  public:
    explicit QuickReader(std::string_view text)
        : p_(text.data()), end_(text.data() + text.size()) {}

    bool Document(json& out) {
        SkipSpace();
        if (!Value(out, 0)) return false;
        SkipSpace();
        // Anything but white space after the value refuses the document, so "1 2" fails.
        return p_ == end_;
    }

  private:
    void SkipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    // Does not look at what follows the word: "truex" passes here and is refused by the caller,
    // which finds an x where a comma, a bracket or the end should be.
    bool Literal(std::string_view word) {
        if (size_t(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        return true;
    }

    // Expects white space to be skipped already. The depth is that of the enclosing container, 0
    // for the document itself.
    bool Value(json& out, int depth) {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{':
                return Object(out, depth + 1);
            case '[':
                return Array(out, depth + 1);
            case '"': {
                std::string s;
                if (!String(s)) return false;
                out = std::move(s);
                return true;
            }
            case 't':
                if (!Literal("true")) return false;
                out = true;
                return true;
            case 'f':
                if (!Literal("false")) return false;
                out = false;
                return true;
            case 'n':
                if (!Literal("null")) return false;
                out = nullptr;
                return true;
            default:
                // Also takes characters that start no value at all; Number refuses them for want
                // of a digit.
                return Number(out);
        }
    }

    bool Object(json& out, int depth) {
        // The outermost container has depth 1, so 200 nested levels are read and the 201st is
        // refused.
        if (depth > kMaxDepth) return false;
        ++p_;  // {
        // Assigning a new object drops whatever the slot held, so the values of a repeated key are
        // not merged: {"a": {"b": 1}, "a": {"c": 2}} keeps only c.
        out = json(json::value_t::object);
        auto& members = out.get_ref<json::object_t&>();
        SkipSpace();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        for (;;) {
            // Also reached after a comma, which is how {"a": 1,} gets refused.
            if (p_ == end_ || *p_ != '"') return false;
            std::string key;
            if (!String(key)) return false;
            SkipSpace();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            SkipSpace();
            // Keys often come in order: then the end is their place, found
            // without a search. A repeated key keeps its last value, as the
            // library does.
            json& slot = !members.empty() && members.rbegin()->first < key
                             ? members.emplace_hint(members.end(), std::move(key), nullptr)->second
                             : members[std::move(key)];
            // The value is parsed straight into its place in the map, which saves a copy. If this
            // fails, the member stays behind unfinished.
            if (!Value(slot, depth)) return false;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == '}') {
                ++p_;
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
            SkipSpace();
        }
    }

    bool Array(json& out, int depth) {
        if (depth > kMaxDepth) return false;
        ++p_;  // [
        out = json(json::value_t::array);
        auto& items = out.get_ref<json::array_t&>();
        SkipSpace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            return true;
        }
        for (;;) {
            // The element is added first and then parsed in place. The reference holds meanwhile,
            // because nested values grow their own containers and not this one. In [1,] the added
            // element meets the closing bracket, which Number refuses.
            items.emplace_back();
            if (!Value(items.back(), depth)) return false;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == ']') {
                ++p_;
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
            SkipSpace();
        }
    }

    // Plain ASCII text with the one-letter escapes; anything else goes to
    // the library (it checks UTF-8 and pairs \u surrogates).
    bool String(std::string& out) {
        ++p_;  // "
        for (;;) {
            // Plain characters are gathered as a run and appended in one go; only escapes are
            // handled singly.
            const char* run = p_;
            while (p_ != end_ && *p_ != '"' && *p_ != '\\' && uint8_t(*p_) >= 0x20 &&
                   uint8_t(*p_) < 0x80)
                ++p_;
            out.append(run, size_t(p_ - run));
            if (p_ == end_) return false;
            if (*p_ == '"') {
                ++p_;
                return true;
            }
            // A control character or a byte from 0x80 up also ends the run and, being no
            // backslash, fails here. The second test catches text that ends right after a
            // backslash.
            if (*p_ != '\\' || ++p_ == end_) return false;
            switch (*p_++) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                default:
                    return false;
            }
        }
    }

    static bool Digit(const char* p, const char* end) { return p != end && *p >= '0' && *p <= '9'; }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, typed as the library
    // types it: unsigned without a sign, signed with one, else a double.
    bool Number(json& out) {
        const char* start = p_;
        bool negative = false, real = false;
        // Reading *p_ needs no test here, because Value has already made sure that a character is
        // left.
        if (*p_ == '-') {
            negative = true;
            ++p_;
        }
        if (!Digit(p_, end_)) return false;
        // A leading zero stands alone: in "012" the number ends after the 0, and the caller then
        // refuses the 1.
        if (*p_ == '0')
            ++p_;
        else
            while (Digit(p_, end_)) ++p_;
        if (p_ != end_ && *p_ == '.') {
            real = true;
            ++p_;
            if (!Digit(p_, end_)) return false;
            while (Digit(p_, end_)) ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            real = true;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (!Digit(p_, end_)) return false;
            while (Digit(p_, end_)) ++p_;
        }
        // Whole numbers out of range: the library's reading decides.
        if (real) {
            // strtod, as the library reads a number with a fraction or an
            // exponent (libc++ has no from_chars for doubles); it wants the
            // text to end, and a locale whose decimal point is not '.' stops
            // it early: either way the library reads the number.
            char digits[64];
            const size_t length = size_t(p_ - start);
            // One byte is kept for the terminating zero, so up to 63 characters are converted
            // here.
            if (length >= sizeof digits) return false;
            std::memcpy(digits, start, length);
            digits[length] = '\0';
            char* stop = nullptr;
            const double d = std::strtod(digits, &stop);
            // An overflow such as 1e999 comes back from strtod as infinity and is refused.
            if (stop != digits + length || !std::isfinite(d)) return false;
            out = d;
        } else if (negative) {
            int64_t i = 0;
            // Reads the minus sign along with the digits, since start still points at it. Going
            // through int64_t stores -5 as a signed integer.
            auto [ptr, ec] = std::from_chars(start, p_, i);
            if (ec != std::errc() || ptr != p_) return false;
            out = i;
        } else {
            uint64_t u = 0;
            auto [ptr, ec] = std::from_chars(start, p_, u);
            // A value past the range is refused, not wrapped: 18446744073709551615 still fits, one
            // more does not.
            if (ec != std::errc() || ptr != p_) return false;
            out = u;
        }
        return true;
    }

    const char* p_;
    const char* end_;
};

}  // namespace

bool ReadJsonQuick(std::string_view text, json& out) {
    return QuickReader(text).Document(out);
}

}  // namespace engine
