#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TestComponents.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/PrefabBuilder.h"
#include "engine/assets/Resources.h"
#include "engine/scene/World.h"
#include "support/LogCapture.h"

using engine::GameObject;
using engine::Instantiate;
using engine::Prefab;
using engine::Vec3;

namespace {

class PrefabTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Resources::SetRoot(TRAPWISE_SOURCE_DIR "/tests/data/assets");
        Journal().clear();
    }
    std::shared_ptr<const Prefab> Load(const std::string& path) {
        auto p = Prefab::Load(path);
        EXPECT_TRUE(p) << path;
        return p;
    }
    engine::World world_;
};

TEST_F(PrefabTest, BuildsObjectsComponentsAndReferences) {
    auto prefab = Load("Prefabs/Toast");
    ASSERT_TRUE(prefab);
    GameObject* parent = world_.CreateObject("Canvas");
    GameObject* root = Instantiate(world_, *prefab, parent);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->parent(), parent);
    EXPECT_EQ(root->name(), "Toast");
    EXPECT_EQ(root->tag(), "UI");
    EXPECT_EQ(root->layer(), 5);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(root->transform().localPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(root->transform().localRotation(), 45.0f);
    EXPECT_EQ(root->transform().localScale(), Vec3(2, 2, 1)) << "[x, y] keeps z";

    GameObject* text = root->Find("Text");
    GameObject* icon = root->Find("Text/Icon");
    ASSERT_TRUE(text && icon);
    EXPECT_EQ(text->transform().localPosition(), Vec3(0, -1, 0));
    EXPECT_FALSE(icon->activeSelf());

    auto* image = root->GetComponent<TestImage>();
    auto* toast = root->GetComponent<TestToast>();
    auto* label = text->GetComponent<TestText>();
    auto* iconText = icon->GetComponent<TestText>();
    ASSERT_TRUE(image && toast && label && iconText);
    EXPECT_EQ(image->sprite, "UI/toast_bg");
    EXPECT_EQ(image->color, (engine::Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(toast->tvContent, label);
    EXPECT_EQ(toast->self, root);
    EXPECT_EQ(toast->icon.get(), icon);
    EXPECT_EQ(toast->texts, (std::vector<TestText*>{label, iconText}));
    EXPECT_EQ(label->owner, root);
    EXPECT_EQ(label->text, "hello");
    EXPECT_FALSE(iconText->enabled());
}

TEST_F(PrefabTest, AwakeRunsInTreeOrderAfterEveryFieldIsSet) {
    auto prefab = Load("Prefabs/Toast");
    ASSERT_TRUE(prefab);
    ASSERT_TRUE(Instantiate(world_, *prefab, nullptr));
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{
                  "read Toast", "read Toast", "read Text", "read Icon",
                  "awake TestImage Toast sprite=UI/toast_bg",
                  "awake TestToast Toast tvContent=hello",  // a later object's fields already set
                  "awake TestText Text text=hello",
                  // Icon is inactive: no Awake yet
              }));
}

TEST_F(PrefabTest, UnderAnInactiveParentAwakeWaitsForActivation) {
    auto prefab = Load("Prefabs/Toast");
    ASSERT_TRUE(prefab);
    GameObject* hidden = world_.CreateObject("Hidden");
    hidden->SetActive(false);
    ASSERT_TRUE(Instantiate(world_, *prefab, hidden));
    EXPECT_EQ(Journal().size(), 4u) << "reads only";
    hidden->SetActive(true);
    EXPECT_EQ(Journal().size(), 7u);
}

struct Broken {
    const char* prefab;
    const char* line;  // the whole error line starts with this
};

class BrokenPrefabTest : public PrefabTest, public ::testing::WithParamInterface<Broken> {};

TEST_P(BrokenPrefabTest, FailsWholeWithOneLineAndLeavesNothing) {
    auto prefab = Load(GetParam().prefab);
    ASSERT_TRUE(prefab);
    GameObject* parent = world_.CreateObject("Canvas");
    const size_t components = world_.ComponentCount();

    LogCapture log;
    EXPECT_EQ(Instantiate(world_, *prefab, parent), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.lines[0].text.rfind(GetParam().line, 0), 0u) << log.lines[0].text;

    // Until the end of the frame the remains are inactive and marked for
    // destruction; nothing woke up.
    ASSERT_EQ(parent->childCount(), 1);
    EXPECT_FALSE(parent->GetChild(0)->activeSelf());
    EXPECT_TRUE(parent->GetChild(0)->destroyRequested());
    EXPECT_EQ(parent->GetComponentInChildren<TestImage>(), nullptr);
    for (const std::string& e : Journal()) EXPECT_EQ(e.rfind("awake", 0), std::string::npos) << e;
    world_.Frame(0.0);
    EXPECT_EQ(parent->childCount(), 0);
    EXPECT_EQ(world_.ComponentCount(), components);
}

INSTANTIATE_TEST_SUITE_P(
    Prefabs, BrokenPrefabTest,
    ::testing::Values(
        Broken{"Prefabs/UnknownComponent",
               "Prefabs/UnknownComponent.json: object 'Broken/Child': field 'components[1]': "
               "unknown component "
               "type 'NoSuchComponent'"},
        Broken{
            "Prefabs/WrongFieldType",
            "Prefabs/WrongFieldType.json: object 'Broken/Child': field 'text': expected a string"},
        Broken{
            "Prefabs/MissingReference",
            "Prefabs/MissingReference.json: object 'Broken/Child': field 'owner': the reference"},
        Broken{"Prefabs/MissingComponent",
               "Prefabs/MissingComponent.json: object 'Broken/Child': field 'tvContent': object "
               "'Broken' has no "
               "TestText"},
        Broken{"Prefabs/BadTransform",
               "Prefabs/BadTransform.json: object 'Broken/Child': field 'position':"}),
    [](const auto& info) {
        std::string name = info.param.prefab;
        return name.substr(name.find('/') + 1);
    });

// A chain of children: {"name": "L0", "children": [{"name": "L1", ...}]}.
std::shared_ptr<const Prefab> Chain(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += R"({"name": "L)" + std::to_string(i) + R"(", "children": [)";
    text += "{}";
    for (int i = 0; i < levels; ++i) text += "]}";
    return Prefab::FromJson(std::make_shared<const nlohmann::json>(nlohmann::json::parse(text)),
                            "Prefabs/Chain.json");
}

// Nesting is bounded, so a hostile file ends in a log line instead of
// running the builder out of stack.
TEST_F(PrefabTest, NestingIsBoundedWithOneLine) {
    const int limit = engine::PrefabBuilder::kMaxDepth;
    struct Case {
        int levels;  // chain length above the innermost empty object
        bool builds;
    };
    for (const Case& c : {Case{limit, true}, Case{limit + 1, false}, Case{30000, false}}) {
        SCOPED_TRACE(c.levels);
        LogCapture log;
        GameObject* root = Instantiate(world_, *Chain(c.levels));
        EXPECT_EQ(root != nullptr, c.builds);
        if (c.builds) {
            EXPECT_TRUE(log.lines.empty());
            world_.Destroy(root);
        } else {
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_NE(log.lines[0].text.find("nest deeper than"), std::string::npos)
                << log.lines[0].text.substr(0, 200);
        }
        world_.Frame(0.0);
        EXPECT_TRUE(world_.roots().empty());
    }
}

TEST_F(PrefabTest, LoadGivesNullForMissingAndNonObjectFiles) {
    LogCapture log;
    EXPECT_EQ(Prefab::Load("Prefabs/Nothing"), nullptr);
    EXPECT_TRUE(log.lines.empty()) << "missing is the caller's to report";
    EXPECT_EQ(Prefab::Load("Prefabs/NotAnObject"), nullptr);
    EXPECT_EQ(log.Count("Prefabs/NotAnObject.json"), 1);
}

TEST_F(PrefabTest, InstantiatingALiveObjectRebuildsItFromItsPrefab) {
    auto prefab = Load("Prefabs/Toast");
    ASSERT_TRUE(prefab);
    GameObject* original = Instantiate(world_, *prefab, nullptr);
    ASSERT_TRUE(original);
    original->SetName("Renamed");  // run-time changes are not copied
    original->transform().SetLocalPosition({9, 9, 9});
    original->GetComponent<TestImage>()->sprite = "changed";

    GameObject* copy = Instantiate(world_, *original, nullptr);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->name(), "Toast");
    EXPECT_EQ(copy->transform().localPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(copy->GetComponent<TestImage>()->sprite, "UI/toast_bg");
    EXPECT_EQ(copy->GetComponent<TestToast>()->tvContent,
              copy->Find("Text")->GetComponent<TestText>())
        << "references point into the copy";

    // A part of an instance: references leaving the part point into the original instance.
    GameObject* text = original->Find("Text");
    GameObject* textCopy = Instantiate(world_, *text, original);
    ASSERT_TRUE(textCopy);
    EXPECT_EQ(textCopy->name(), "Text");
    EXPECT_EQ(textCopy->parent(), original);
    ASSERT_TRUE(textCopy->Find("Icon"));
    EXPECT_EQ(textCopy->GetComponent<TestText>()->owner, original);

    // And a copy of a copy works the same.
    EXPECT_TRUE(Instantiate(world_, *copy, nullptr));
}

TEST_F(PrefabTest, InstantiatingAnObjectNotFromAPrefabIsRefused) {
    GameObject* plain = world_.CreateObject("Plain");
    LogCapture log;
    EXPECT_EQ(Instantiate(world_, *plain, nullptr), nullptr);
    EXPECT_EQ(log.Count("'Plain' was not built from a prefab"), 1);
    EXPECT_EQ(world_.roots().size(), 1u);
}

}  // namespace
