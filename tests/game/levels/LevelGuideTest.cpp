// The designers' guide names the classes a map may use; each must be one the
// game registers, and every level class of the game must be in it.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/assets/ComponentRegistry.h"

namespace {

// Collects the backticked names in the first column of the guide's class table, looking no further
// than the next second-level heading. With no later heading, end is npos and substr runs to the
// end of the text.
std::set<std::string> GuideClasses() {
    std::ifstream in(std::string(TRAPWISE_SOURCE_DIR) + "/docs/LEVELS.md");
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    size_t start = text.find("## Classes"), end = text.find("\n## ", start + 1);
    std::string section = text.substr(start, end - start);
    std::set<std::string> names;
    // One cell may list several names: "| `SpringExpand`, `SpringShrink` |" gives both. The match
    // stops after the first cell, leaving the next row's newline for the next match.
    std::regex row(R"(\n\| (`[A-Za-z0-9]+`(?:, `[A-Za-z0-9]+`)*) \|)");
    std::regex name("`([A-Za-z0-9]+)`");
    for (std::sregex_iterator it(section.begin(), section.end(), row), e; it != e; ++it) {
        // A named copy, because the inner iterator keeps pointing into this string while it runs.
        std::string cell = (*it)[1];
        for (std::sregex_iterator n(cell.begin(), cell.end(), name); n != e; ++n)
            names.insert((*n)[1]);
    }
    return names;
}

// Checks both directions: guide to registry, then a list kept by hand to guide. A new level class
// has to be added to that list, or its absence from the guide goes unnoticed here.
TEST(LevelGuide, ClassTableMatchesTheRegistry) {
    std::set<std::string> guide = GuideClasses();
    ASSERT_FALSE(guide.empty()) << "docs/LEVELS.md has no class table";
    for (const std::string& cls : guide)
        EXPECT_TRUE(engine::ComponentRegistry::Instance().Find(cls))
            << cls << " is not a registered class";
    for (const char* cls : {"PlayerController",
                            "GameFinish",
                            "PlayerCollision",
                            "PlayerTriggerMoveTime",
                            "PointerDown",
                            "StartTriggerBehaviors",
                            "StartSetObjectActive",
                            "Trigger",
                            "TriggerStay",
                            "TriggerChangePosition",
                            "DragMove",
                            "ChangeBodyTypeBehavior",
                            "ObjectActiveBehavior",
                            "LoopMoveBehavior",
                            "OtherPlayerMoveBehavior",
                            "PlaySoundBehavior",
                            "SetJumpActiveBehavior",
                            "SetMoveLeftActiveBehavior",
                            "SetMoveRightActiveBehavior",
                            "SetTileLayerEnableBehavior",
                            "SingleMoveBehavior",
                            "SpringExpand",
                            "SpringShrink"})
        EXPECT_TRUE(guide.count(cls)) << cls << " is missing from the guide's class table";
}

}  // namespace
