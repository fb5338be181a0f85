#pragma once
#include <string>
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/scene/Component.h"

// Components that prefab tests build; each notes its Deserialize and Awake in
// one shared journal, with what it could see at the time.
std::vector<std::string>& Journal();

class TestText : public engine::Component {
  public:
    std::string text = "unset";
    engine::GameObject* owner = nullptr;
    bool Deserialize(engine::FieldReader& r) override;
    void Awake() override;
};

class TestImage : public engine::Component {
  public:
    engine::Color color;
    std::string sprite;
    bool Deserialize(engine::FieldReader& r) override;
    void Awake() override;
};

class TestToast : public engine::Component {
  public:
    TestText* tvContent = nullptr;
    engine::GameObject* self = nullptr;
    engine::Ref<engine::GameObject> icon;
    std::vector<TestText*> texts;
    bool Deserialize(engine::FieldReader& r) override;
    void Awake() override;
};
