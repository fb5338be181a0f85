#include "TestComponents.h"

#include "engine/assets/ComponentRegistry.h"

TRAPWISE_REGISTER_COMPONENT(TestText)
TRAPWISE_REGISTER_COMPONENT(TestImage)
TRAPWISE_REGISTER_COMPONENT(TestToast)

std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

bool TestText::Deserialize(engine::FieldReader& r) {
    Journal().push_back("read " + gameObject()->name());
    return r.Read("text", text) && r.Read("owner", owner);
}
void TestText::Awake() {
    Journal().push_back("awake TestText " + gameObject()->name() + " text=" + text);
}

bool TestImage::Deserialize(engine::FieldReader& r) {
    Journal().push_back("read " + gameObject()->name());
    return r.Read("color", color) && r.Read("sprite", sprite);
}
void TestImage::Awake() {
    Journal().push_back("awake TestImage " + gameObject()->name() + " sprite=" + sprite);
}

bool TestToast::Deserialize(engine::FieldReader& r) {
    Journal().push_back("read " + gameObject()->name());
    return r.ReadComponent("tvContent", tvContent) && r.Read("self", self) &&
           r.Read("icon", icon) && r.ReadComponents("texts", texts);
}
void TestToast::Awake() {
    Journal().push_back("awake TestToast " + gameObject()->name() +
                        " tvContent=" + (tvContent ? tvContent->text : std::string("null")));
}
