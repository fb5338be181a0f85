/*
 * Fills the shared component registry with the UI component types, tying each class to the string
 * that names it in prefabs.
 */
#include "engine/ui/RegisterUiComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

void RegisterUiComponents() {
    auto& r = ComponentRegistry::Instance();
    // The string is separate from the C++ class name: after renaming a class, keep its string
    // here, or prefabs that use the old name no longer match. A new UI component needs its include
    // above and a line here.
    r.Register<RectTransform>("RectTransform");
    r.Register<Canvas>("Canvas");
    r.Register<CanvasScaler>("CanvasScaler");
    r.Register<CanvasGroup>("CanvasGroup");
    r.Register<Image>("Image");
    r.Register<Text>("Text");
    r.Register<Button>("Button");
    r.Register<Toggle>("Toggle");
    r.Register<ScrollRect>("ScrollRect");
    r.Register<GridLayoutGroup>("GridLayoutGroup");
    r.Register<ContentSizeFitter>("ContentSizeFitter");
    r.Register<RectMask2D>("RectMask2D");
    r.Register<SafeArea>("SafeArea");
    r.Register<LocalizedText>("LocalizedText");
}

}  // namespace engine
