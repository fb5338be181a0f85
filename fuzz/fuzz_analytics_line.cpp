// The analytics sinks' line writer: any call name and any argument texts
// (screen names, translations, level ids) must come out as one line that
// parses back as a JSON object, starting with "ts" and "call".
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzSupport.h"
#include "game/services/AnalyticsFileWriter.h"

namespace {
// Aborts instead of using assert, so a broken rule stops the fuzzer with this input even in a
// build with NDEBUG.
void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz_analytics_line: %s\n", what);
    std::abort();
}

// Builds one random JSON value. Lists and objects can be drawn only at depths 0 to 2, so a value
// at depth 3 is a plain one and the recursion ends there. When the input runs out, each draw gives
// its lowest value, here an empty string.
nlohmann::ordered_json Value(FuzzedDataProvider& in, int depth) {
    switch (in.ConsumeIntegralInRange(0, depth > 2 ? 4 : 6)) {
        case 0:
            return in.ConsumeRandomLengthString(32);
        case 1:
            return in.ConsumeIntegral<int64_t>();
        case 2:
            return in.ConsumeFloatingPoint<double>();  // NaN and infinities too
        case 3:
            return in.ConsumeBool();
        case 4:
            return nullptr;
        case 5: {
            auto list = nlohmann::ordered_json::array();
            for (int n = in.ConsumeIntegralInRange(0, 3); n > 0; --n)
                list.push_back(Value(in, depth + 1));
            return list;
        }
        default: {
            auto obj = nlohmann::ordered_json::object();
            for (int n = in.ConsumeIntegralInRange(0, 3); n > 0; --n)
                obj[in.ConsumeRandomLengthString(8)] = Value(in, depth + 1);
            return obj;
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const auto dir = fuzz::ScratchDir() / "data";
    std::error_code ec;
    // The folder outlives a run, and lines left by the last one would break the single-line check
    // below.
    std::filesystem::remove_all(dir, ec);

    const std::string call = in.ConsumeRandomLengthString(24);
    auto fields = nlohmann::ordered_json::object();
    // At most six fields: a repeated key overwrites the earlier value, and a skipped one still
    // uses up its turn.
    for (int n = in.ConsumeIntegralInRange(0, 6); n > 0; --n) {
        std::string key = in.ConsumeRandomLengthString(12);
        // The writer's own two names; the game's parameters never use them.
        if (key == "ts" || key == "call") continue;
        fields[key] = Value(in, 0);
    }
    {
        // The fixed clock makes "ts" predictable. The inner block destroys the writer before the
        // file is read.
        AnalyticsFileWriter writer(dir, [] { return int64_t(1798000000000); });
        writer.Append("events.jsonl", call, fields);
        Check(!writer.failed(), "the writer gave up on a writable folder");
    }

    std::ifstream file(dir / "analytics" / "events.jsonl", std::ios::binary);
    std::string line, extra;
    Check(bool(std::getline(file, line)), "no line was written");
    // A raw line break let through from any text would show up here as a second line. The newline
    // that ends the first does not count as one.
    Check(!std::getline(file, extra), "one call wrote more than one line");
    // With exceptions off, bad JSON gives a discarded value, which fails the object check.
    auto back = nlohmann::ordered_json::parse(line, nullptr, false);
    Check(back.is_object(), "the line is not a JSON object");
    // ordered_json keeps the order of the text, so begin() is the first key written.
    Check(back.begin().key() == "ts" && back["ts"] == 1798000000000,
          "the line does not start with ts");
    // Only the type of "call" is checked, not its text against the input.
    Check(back.contains("call") && back["call"].is_string(), "the line has no call");
    return 0;
}
