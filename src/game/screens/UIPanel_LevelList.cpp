/*
 * Resolves the level list from a resource path while the prefab is read, then shares it with
 * LevelManager and the tile list when the panel opens. Deserialize has to come before Init, which
 * passes on whatever config was loaded. Later returns to the panel only ask the tile list to
 * update itself.
 */
#include "game/screens/UIPanel_LevelList.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/ResManager.h"
#include "game/core/Utils.h"
#include "game/gameplay/LevelManager.h"
#include "game/screens/FieldRefs.h"
#include "game/screens/UIElement_LevelList.h"
#include "game/ui/UIPanelHelper.h"

TRAPWISE_REGISTER_COMPONENT(UIPanel_LevelList)

void UIPanel_LevelList::Init() {
    // Both receivers get the same shared config, which is null if the path was empty or the load
    // failed.
    if (LevelManager* levels = LevelManager::Instance()) levels->Init(levelListConfig);
    if (UIElement_LevelList* list = uiElementLevelList.get()) list->SetData(levelListConfig);
    if (engine::Image* bg = ivBg.get()) Utils::SetupImageSize(*bg, FitType::Cover);
    if (engine::Button* bt = btTest.get()) {
        bt->onClick.AddListener([this] { ClickTest(); });
        bt->gameObject()->SetActive(false);
    }
}

void UIPanel_LevelList::ClickTest() {
    UIPanelHelper::Instance().PushTest();
}

void UIPanel_LevelList::OnPopNext() {
    BaseUIPanel::OnPopNext();
    if (UIElement_LevelList* list = uiElementLevelList.get()) list->UpdateData();
}

void UIPanel_LevelList::OnReactive(const ObjectArray& arguments) {
    BaseUIPanel::OnReactive(arguments);
    if (UIElement_LevelList* list = uiElementLevelList.get()) list->UpdateData();
}

bool UIPanel_LevelList::Deserialize(engine::FieldReader& reader) {
    if (!BaseUIPanel::Deserialize(reader) || !ReadRef(reader, "ivBg", ivBg) ||
        !ReadRef(reader, "uiElementLevelList", uiElementLevelList) ||
        !ReadRef(reader, "btTest", btTest))
        return false;
    std::string path;
    // An unreadable field rejects the panel, while an empty path is accepted and leaves the config
    // null.
    if (!reader.Read("levelListConfig", path)) return false;
    if (!path.empty()) {
        // A failed load is reported, yet the method still returns true.
        levelListConfig = ResourceLoader<LevelListConfig>::Load(path);
        if (!levelListConfig) ResManager::ReportMissing(path);
    }
    return true;
}
