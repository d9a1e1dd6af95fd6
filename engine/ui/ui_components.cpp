/*
 * Binds names used in scene and template data to the fields of the UI components, and adds the
 * "rect" node key. RegisterUIComponents installs the key once, then registers the component types
 * one after another; two generic lambdas add the fields shared by graphics and by selectable
 * controls. A Field is bound straight to a member, while a Property goes through a getter and a
 * setter. Textures get a codec of their own, and enumerations get tables of names.
 */
#include "engine/ui/ui_components.h"

#include "engine/core/log.h"
#include "engine/core/texture.h"
#include "engine/scene/component_fields.h"
#include "engine/scene/node_keys.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"

#include <any>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {
namespace {

// Recovers the component type T from a ComponentTypeBuilder<T>. The generic lambda below sees just
// the builder's type, yet needs T to declare its accessors. The primary template stays undefined,
// so any other argument fails to compile.
template <class B>
struct BuilderOf;
template <class T>
struct BuilderOf<ComponentTypeBuilder<T>> {
    using Type = T;
};

// Textures live in memory only: files hold null; copies of live objects name the live texture they show.
ValueCodec<std::shared_ptr<Texture>> TextureCodec() {
    ValueCodec<std::shared_ptr<Texture>> codec;
    codec.read = [](std::shared_ptr<Texture>& out, const FieldValue& j, LoadContext& context, std::string& error) {
        if (j.IsNull()) {
            out.reset();
            return true;
        }
        // The live form is accepted when loading for real; while context.checking is set, it falls
        // through to the error below. A texture with id 7 is written as {"live": 7} and looked up
        // again by that number.
        if (!context.checking && j.IsObject() && j.Has("live") && j.Member("live").IsInteger()) {
            out = Texture::FindLive(j.Member("live").AsUnsigned());
            return true;
        }
        error = "expected null (textures are made at run time, not named in files)";
        return false;
    };
    // Writes the id and not the pixels, so what is written has meaning only while that texture is
    // alive in this process.
    codec.write = [](const std::shared_ptr<Texture>& texture, FieldWriter& j, SaveContext&) {
        if (texture) {
            j.Member("live").SetUnsigned(texture->Id());
        } else {
            j.SetNull();
        }
    };
    return codec;
}

// "rect": { "anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y], "anchoredPosition": [x, y],
// "sizeDelta": [w, h] }, each optional (RectLayout's defaults otherwise). The node becomes a UI element: its x, y
// come from the layout rather than "pos", whose z still counts.
bool ReadRectLayout(const FieldValue& j, std::any& out, std::string& error) {
    // The comma expression fills in the error first and then returns false.
    if (!j.IsObject()) return error = "expected an object", false;
    // Maps key names to members of RectLayout, so reading a further Vector2 needs just another row
    // here.
    static const std::pair<const char*, Vector2 RectLayout::*> kFields[] = {
        {"anchorMin", &RectLayout::anchorMin},
        {"anchorMax", &RectLayout::anchorMax},
        {"pivot", &RectLayout::pivot},
        {"anchoredPosition", &RectLayout::anchoredPosition},
        {"sizeDelta", &RectLayout::sizeDelta}};
    // Starts from the defaults and overwrites what is present: {"pivot": [0, 1]} changes the pivot
    // and leaves the other four as they were.
    RectLayout layout;
    const bool ok = j.ForEachMember([&](std::string_view key, const FieldValue& value) {
        for (const auto& [name, member] : kFields) {
            if (key != name) continue;
            // Reads two floats starting at x, so this relies on y lying directly after x in
            // Vector2.
            if (ReadFloats(value, &(layout.*member).x, 2, error)) return true;
            // Puts the key in front of the reader's message, so the user can tell which of the
            // five entries was wrong.
            error = std::string(key) + ": " + error;
            return false;
        }
        // Reached when no row matched. An unknown key is an error and not ignored, so a misspelt
        // "pivott" is reported instead of quietly leaving the default.
        error = "no key \"" + std::string(key) + "\"";
        return false;
    });
    // The output is set only after the whole object was read, so a failure leaves the caller's
    // value untouched.
    if (ok) out = layout;
    return ok;
}

// Ties the three steps of the key together: read parses into a std::any, apply puts that value on
// an object, and describe produces it again from a live one. The type inside the std::any must
// stay RectLayout throughout, because apply casts to exactly that type and std::any_cast throws on
// another.
void RegisterRectKey() {
    NodeKey key;
    key.name = "rect";
    key.read = ReadRectLayout;
    key.apply = [](SceneObject& object, const std::any& value) {
        // Asks for a RectTransform first, since the layout is set on that kind of transform; this
        // is what makes the node a UI element.
        object.UseTransform<RectTransform>()->SetLayout(std::any_cast<const RectLayout&>(value));
    };
    key.describe = [](const SceneObject& object) -> std::any {
        // An object with another kind of transform yields an empty std::any, which says there is
        // no rect to describe.
        if (const auto* rect = dynamic_cast<const RectTransform*>(object.GetTransform())) return rect->Layout();
        return {};
    };
    if (!NodeKeys::Register(std::move(key))) Log::Error("UI elements cannot be read from files");
}

}  // namespace

void RegisterUIComponents() {
    static std::once_flag once;
    // Guards the node key alone. The component registrations below run again on each call of this
    // function.
    std::call_once(once, RegisterRectKey);

    // Lambdas, not helper functions: only this function may name the components' private fields.
    auto graphicFields = [](auto& b) {
        b.Field("color", &Graphic::m_color).Field("raycastTarget", &Graphic::m_raycastTarget);
    };
    // Adds the fields of Selectable to the builder of Selectable itself or of a derived control.
    // Called for Selectable, Button, Toggle and Slider, so a field added here appears in all four.
    auto selectableFields = [](auto& b) {
        using T = typename BuilderOf<std::remove_reference_t<decltype(b)>>::Type;
        b.Field("interactable", &Selectable::m_interactable)
            .Field("targetGraphic", &Selectable::m_targetGraphic)
            .Field("transition", &Selectable::m_transition,
                   NamedEnum<Transition>({{Transition::None, "None"}, {Transition::ColorTint, "ColorTint"}}));
        // The colours sit inside m_colors, and a single member pointer cannot reach through a
        // nested struct, so each is exposed as a Property with two small accessors. They capture
        // the member pointer by value and so do not depend on this lambda's locals. The auto
        // member type lets one helper serve both colours and floats.
        auto block = [&b](std::string name, auto ColorBlock::*member) {
            b.Property(
                std::move(name), [member](const T& c) { return c.m_colors.*member; },
                [member](T& c, auto value) { c.m_colors.*member = value; });
        };
        block("normalColor", &ColorBlock::normalColor);
        block("highlightedColor", &ColorBlock::highlightedColor);
        block("pressedColor", &ColorBlock::pressedColor);
        block("disabledColor", &ColorBlock::disabledColor);
        block("colorMultiplier", &ColorBlock::colorMultiplier);
        block("fadeDuration", &ColorBlock::fadeDuration);
    };

    ComponentRegistry::Register<Canvas>("Canvas")
        .Field("sortingOrder", &Canvas::m_sortingOrder)
        .Field("overrideSorting", &Canvas::m_overrideSorting)
        .Field("referenceResolution", &Canvas::m_referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::m_matchWidthOrHeight);

    // Alpha goes through SetAlpha, so a loaded value gets the same treatment as one set from code;
    // the three flags are bound directly.
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup")
        .Property("alpha", &CanvasGroup::Alpha, &CanvasGroup::SetAlpha)
        .Field("interactable", &CanvasGroup::m_interactable)
        .Field("blocksRaycasts", &CanvasGroup::m_blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::m_ignoreParentGroups);

    ComponentRegistry::Register<GraphicRaycaster>("GraphicRaycaster");
    ComponentRegistry::Register<EventSystem>("EventSystem").Field("dragThreshold", &EventSystem::m_dragThreshold);

    // The builder is kept in a named variable because graphicFields takes it by non-const
    // reference, which a temporary cannot bind to.
    auto image = ComponentRegistry::Register<Image>("Image");
    graphicFields(image);
    // The texture is passed TextureCodec explicitly, which limits files to null. The fill amount
    // uses its setter, unlike the neighbouring fields.
    image.Field("sprite", &Image::m_sprite)
        .Field("texture", &Image::m_texture, TextureCodec())
        .Field("imageType", &Image::m_type,
               NamedEnum<ImageType>({{ImageType::Simple, "Simple"}, {ImageType::Filled, "Filled"}}))
        .Field("fillMethod", &Image::m_fillMethod,
               NamedEnum<FillMethod>({{FillMethod::Horizontal, "Horizontal"},
                                      {FillMethod::Vertical, "Vertical"},
                                      {FillMethod::Radial360, "Radial360"}}))
        .Field("fillOrigin", &Image::m_fillOrigin)
        .Field("fillClockwise", &Image::m_fillClockwise)
        .Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount)
        .Field("preserveAspect", &Image::m_preserveAspect);

    auto raw = ComponentRegistry::Register<RawImage>("RawImage");
    graphicFields(raw);
    raw.Field("texture", &RawImage::m_texture, TextureCodec()).Field("uvRect", &RawImage::m_uvRect);

    auto text = ComponentRegistry::Register<Text>("Text");
    graphicFields(text);
    // The font size uses SetFontSize so that the minimum holds for loaded data too: a size of 0 in
    // a file becomes 1.
    text.Field("text", &Text::m_text)
        .Field("font", &Text::m_font)
        .Property("fontSize", &Text::FontSize, &Text::SetFontSize)
        .Field("alignment", &Text::m_alignment,
               NamedEnum<TextAnchor>({{TextAnchor::UpperLeft, "UpperLeft"},
                                      {TextAnchor::UpperCenter, "UpperCenter"},
                                      {TextAnchor::UpperRight, "UpperRight"},
                                      {TextAnchor::MiddleLeft, "MiddleLeft"},
                                      {TextAnchor::MiddleCenter, "MiddleCenter"},
                                      {TextAnchor::MiddleRight, "MiddleRight"},
                                      {TextAnchor::LowerLeft, "LowerLeft"},
                                      {TextAnchor::LowerCenter, "LowerCenter"},
                                      {TextAnchor::LowerRight, "LowerRight"}}))
        .Field("lineSpacing", &Text::m_lineSpacing)
        .Field("wrap", &Text::m_wrap);

    ComponentRegistry::Register<Mask>("Mask").Field("showMaskGraphic", &Mask::m_showMaskGraphic);

    auto selectable = ComponentRegistry::Register<Selectable>("Selectable");
    selectableFields(selectable);

    auto button = ComponentRegistry::Register<Button>("Button");
    selectableFields(button);

    auto toggle = ComponentRegistry::Register<Toggle>("Toggle");
    selectableFields(toggle);
    // isOn is bound to the member and bypasses Toggle::Set, so reading it runs no event and turns
    // no other toggle off. Toggle::Awake and Toggle::OnEnable later bring the graphic and the
    // group in line with the value.
    toggle.Field("isOn", &Toggle::m_isOn).Field("graphic", &Toggle::m_graphic).Field("group", &Toggle::m_group);
    ComponentRegistry::Register<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::m_allowSwitchOff);

    auto slider = ComponentRegistry::Register<Slider>("Slider");
    selectableFields(slider);
    // Range, value and direction are bound to their members, so no setter of the slider runs when
    // they are read.
    slider.Field("minValue", &Slider::m_minValue)
        .Field("maxValue", &Slider::m_maxValue)
        .Field("wholeNumbers", &Slider::m_wholeNumbers)
        .Field("value", &Slider::m_value)
        .Field("direction", &Slider::m_direction,
               NamedEnum<SliderDirection>({{SliderDirection::LeftToRight, "LeftToRight"},
                                           {SliderDirection::RightToLeft, "RightToLeft"},
                                           {SliderDirection::BottomToTop, "BottomToTop"},
                                           {SliderDirection::TopToBottom, "TopToBottom"}}))
        .Field("fillRect", &Slider::m_fillRect)
        .Field("handleRect", &Slider::m_handleRect);

    // The names in these tables are part of the file format: renaming one breaks existing files
    // that use it, even when the C++ enumerator stays the same.
    ComponentRegistry::Register<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::m_content)
        .Field("viewport", &ScrollRect::m_viewport)
        .Field("horizontal", &ScrollRect::m_horizontal)
        .Field("vertical", &ScrollRect::m_vertical)
        .Field("movementType", &ScrollRect::m_movementType,
               NamedEnum<MovementType>(
                   {{MovementType::Unrestricted, "Unrestricted"}, {MovementType::Clamped, "Clamped"}}));
}

}  // namespace eng
