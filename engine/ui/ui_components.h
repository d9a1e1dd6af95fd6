#pragma once
// Registers the UI toolkit's component types and their template fields (called by RegisterEngineComponents),
// and the "rect" node key that makes a node of a scene or template file a UI element:
//
//   "rect": { "anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y], "anchoredPosition": [x, y],
//             "sizeDelta": [w, h] }    (each optional, RectLayout's defaults otherwise; x, y of "pos" give way)
//
//   Canvas         sortingOrder, overrideSorting, referenceResolution [w, h], matchWidthOrHeight
//   CanvasGroup    alpha, interactable, blocksRaycasts, ignoreParentGroups
//   GraphicRaycaster, EventSystem (dragThreshold)
//   Image          color [r, g, b, a], raycastTarget, sprite, imageType "Simple"|"Filled",
//                  fillMethod "Horizontal"|"Vertical"|"Radial360", fillOrigin, fillClockwise, fillAmount,
//                  preserveAspect
//   RawImage       color, raycastTarget, uvRect [x, y, w, h]
//   Text           color, raycastTarget, text, font, fontSize, alignment ("UpperLeft" .. "LowerRight"),
//                  lineSpacing, wrap
//   Mask           showMaskGraphic
//   Selectable, Button, Toggle, Slider: interactable, transition "None"|"ColorTint", targetGraphic {"ref": N},
//                  normalColor, highlightedColor, pressedColor, disabledColor, colorMultiplier, fadeDuration
//   Toggle         + isOn, graphic, group;   ToggleGroup   allowSwitchOff
//   Slider         + minValue, maxValue, wholeNumbers, value,
//                    direction "LeftToRight"|"RightToLeft"|"BottomToTop"|"TopToBottom", fillRect, handleRect
//   ScrollRect     content, viewport, horizontal, vertical, movementType "Unrestricted"|"Clamped"
//
// Enumerations read their names or their numbers. In-memory textures are not part of files; copies of live
// objects keep showing the same texture. Event listeners are never saved.
namespace eng {

void RegisterUIComponents();

}  // namespace eng
