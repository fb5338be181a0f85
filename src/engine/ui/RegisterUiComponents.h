#pragma once

namespace engine {

// Names the UI components for prefabs: "RectTransform", "Canvas",
// "CanvasScaler", "CanvasGroup", "Image", "Text", "Button", "Toggle",
// "ScrollRect", "GridLayoutGroup", "ContentSizeFitter", "RectMask2D",
// "SafeArea", "LocalizedText".
void RegisterUiComponents();

}  // namespace engine
