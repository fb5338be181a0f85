#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace engine {

class Text;

// Marks the Text on its object as translated: it shows the phrase `key` in
// the current language and follows every change of language while enabled.
class LocalizedText : public Component {
  public:
    const std::string& key() const { return key_; }
    void SetKey(std::string key);
    bool replaceTokens = true;

    // Shows the phrase again (after token values changed, say).
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;
    bool Deserialize(FieldReader& r) override;

  private:
    std::string key_;
    int subscription_ = 0;
};

}  // namespace engine
