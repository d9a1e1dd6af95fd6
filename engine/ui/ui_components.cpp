#include "engine/ui/ui_components.h"

#include "engine/core/texture.h"
#include "engine/scene/component_fields.h"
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

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {
namespace {

template <class B>
struct BuilderOf;
template <class T>
struct BuilderOf<ComponentTypeBuilder<T>> {
    using Type = T;
};

template <class E>
using EnumNames = std::vector<std::pair<E, const char*>>;

// An enumeration written by name; read by name or by number.
template <class T, class E>
void EnumField(ComponentTypeBuilder<T>& builder, std::string name, std::function<E&(T&)> member, EnumNames<E> names) {
    builder.Custom(
        std::move(name),
        [member, names](T& c, const Json& j, LoadContext&, std::string& error) {
            if (j.is_number_integer()) {
                const int value = j.get<int>();
                for (const auto& [e, n] : names) {
                    if (static_cast<int>(e) == value) return member(c) = e, true;
                }
            } else if (j.is_string()) {
                for (const auto& [e, n] : names) {
                    if (j.get<std::string>() == n) return member(c) = e, true;
                }
            }
            error = "expected one of";
            for (const auto& [e, n] : names) error += std::string(" \"") + n + "\"";
            error += " or its number";
            return false;
        },
        [member, names](const T& c, Json& j, SaveContext&) {
            const E value = member(const_cast<T&>(c));
            for (const auto& [e, n] : names) {
                if (e == value) j = n;
            }
        });
}

// A value read and written through the component's getter and setter (for values with rules, such as a clamp).
template <class V, class T>
void Property(ComponentTypeBuilder<T>& builder, std::string name, std::function<V(const T&)> get,
              std::function<void(T&, V)> set) {
    builder.Custom(
        std::move(name),
        [set](T& c, const Json& j, LoadContext& context, std::string& error) {
            V value{};
            if (!FieldCodec<V>::Read(value, j, context, error)) return false;
            set(c, value);
            return true;
        },
        [get](const T& c, Json& j, SaveContext& context) { FieldCodec<V>::Write(get(c), j, context); });
}

// Textures live in memory only: files hold null; copies of live objects name the live texture they show.
bool ReadTexture(std::shared_ptr<Texture>& out, const Json& j, std::string& error) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if (j.is_object() && j.contains("live") && j["live"].is_number_unsigned()) {
        out = Texture::FindLive(j["live"].get<std::uint64_t>());
        return true;
    }
    error = "expected null (textures are made at run time, not named in files)";
    return false;
}

void WriteTexture(const std::shared_ptr<Texture>& texture, Json& j) {
    j = texture ? Json{{"live", texture->Id()}} : Json(nullptr);
}

bool ReadRect(Rect& out, const Json& j, std::string& error) {
    float values[4];
    if (!ReadFloats(j, values, 4, error)) return false;
    out = {values[0], values[1], values[2], values[3]};
    return true;
}

}  // namespace

void RegisterUIComponents() {
    // Lambdas, not helper functions: only this function may name the components' private fields.
    auto graphicFields = [](auto& b) {
        b.Field("color", &Graphic::m_color).Field("raycastTarget", &Graphic::m_raycastTarget);
    };
    auto selectableFields = [](auto& b) {
        using T = typename BuilderOf<std::remove_reference_t<decltype(b)>>::Type;
        b.Field("interactable", &Selectable::m_interactable).Field("targetGraphic", &Selectable::m_targetGraphic);
        EnumField<T, Transition>(b, "transition", [](T& c) -> Transition& { return c.m_transition; },
                                 {{Transition::None, "None"}, {Transition::ColorTint, "ColorTint"}});
        auto color = [&b](std::string name, Color ColorBlock::*member) {
            b.Custom(
                std::move(name),
                [member](T& c, const Json& j, LoadContext& context, std::string& error) {
                    return FieldCodec<Color>::Read(c.m_colors.*member, j, context, error);
                },
                [member](const T& c, Json& j, SaveContext& context) {
                    FieldCodec<Color>::Write(c.m_colors.*member, j, context);
                });
        };
        color("normalColor", &ColorBlock::normalColor);
        color("highlightedColor", &ColorBlock::highlightedColor);
        color("pressedColor", &ColorBlock::pressedColor);
        color("disabledColor", &ColorBlock::disabledColor);
        Property<float, T>(
            b, "colorMultiplier", [](const T& c) { return c.m_colors.colorMultiplier; },
            [](T& c, float v) { c.m_colors.colorMultiplier = v; });
        Property<float, T>(
            b, "fadeDuration", [](const T& c) { return c.m_colors.fadeDuration; },
            [](T& c, float v) { c.m_colors.fadeDuration = v; });
    };

    ComponentRegistry::Register<Canvas>("Canvas")
        .Field("sortingOrder", &Canvas::m_sortingOrder)
        .Field("overrideSorting", &Canvas::m_overrideSorting)
        .Field("referenceResolution", &Canvas::m_referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::m_matchWidthOrHeight);

    auto group = ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    Property<float, CanvasGroup>(
        group, "alpha", [](const CanvasGroup& g) { return g.Alpha(); }, [](CanvasGroup& g, float a) { g.SetAlpha(a); });
    group.Field("interactable", &CanvasGroup::m_interactable)
        .Field("blocksRaycasts", &CanvasGroup::m_blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::m_ignoreParentGroups);

    ComponentRegistry::Register<GraphicRaycaster>("GraphicRaycaster");
    ComponentRegistry::Register<EventSystem>("EventSystem").Field("dragThreshold", &EventSystem::m_dragThreshold);

    auto image = ComponentRegistry::Register<Image>("Image");
    graphicFields(image);
    image.Field("sprite", &Image::m_sprite);
    image.Custom(
        "texture",
        [](Image& c, const Json& j, LoadContext&, std::string& error) { return ReadTexture(c.m_texture, j, error); },
        [](const Image& c, Json& j, SaveContext&) { WriteTexture(c.m_texture, j); });
    EnumField<Image, ImageType>(image, "imageType", [](Image& c) -> ImageType& { return c.m_type; },
                                {{ImageType::Simple, "Simple"}, {ImageType::Filled, "Filled"}});
    EnumField<Image, FillMethod>(image, "fillMethod", [](Image& c) -> FillMethod& { return c.m_fillMethod; },
                                 {{FillMethod::Horizontal, "Horizontal"},
                                  {FillMethod::Vertical, "Vertical"},
                                  {FillMethod::Radial360, "Radial360"}});
    image.Field("fillOrigin", &Image::m_fillOrigin).Field("fillClockwise", &Image::m_fillClockwise);
    Property<float, Image>(
        image, "fillAmount", [](const Image& c) { return c.FillAmount(); },
        [](Image& c, float v) { c.SetFillAmount(v); });
    image.Field("preserveAspect", &Image::m_preserveAspect);

    auto raw = ComponentRegistry::Register<RawImage>("RawImage");
    graphicFields(raw);
    raw.Custom(
        "texture",
        [](RawImage& c, const Json& j, LoadContext&, std::string& error) { return ReadTexture(c.m_texture, j, error); },
        [](const RawImage& c, Json& j, SaveContext&) { WriteTexture(c.m_texture, j); });
    raw.Custom(
        "uvRect",
        [](RawImage& c, const Json& j, LoadContext&, std::string& error) { return ReadRect(c.m_uvRect, j, error); },
        [](const RawImage& c, Json& j, SaveContext&) {
            j = Json::array({c.m_uvRect.x, c.m_uvRect.y, c.m_uvRect.width, c.m_uvRect.height});
        });

    auto text = ComponentRegistry::Register<Text>("Text");
    graphicFields(text);
    text.Field("text", &Text::m_text).Field("font", &Text::m_font);
    Property<int, Text>(
        text, "fontSize", [](const Text& c) { return c.FontSize(); }, [](Text& c, int v) { c.SetFontSize(v); });
    EnumField<Text, TextAnchor>(text, "alignment", [](Text& c) -> TextAnchor& { return c.m_alignment; },
                                {{TextAnchor::UpperLeft, "UpperLeft"},
                                 {TextAnchor::UpperCenter, "UpperCenter"},
                                 {TextAnchor::UpperRight, "UpperRight"},
                                 {TextAnchor::MiddleLeft, "MiddleLeft"},
                                 {TextAnchor::MiddleCenter, "MiddleCenter"},
                                 {TextAnchor::MiddleRight, "MiddleRight"},
                                 {TextAnchor::LowerLeft, "LowerLeft"},
                                 {TextAnchor::LowerCenter, "LowerCenter"},
                                 {TextAnchor::LowerRight, "LowerRight"}});
    text.Field("lineSpacing", &Text::m_lineSpacing).Field("wrap", &Text::m_wrap);

    ComponentRegistry::Register<Mask>("Mask").Field("showMaskGraphic", &Mask::m_showMaskGraphic);

    auto selectable = ComponentRegistry::Register<Selectable>("Selectable");
    selectableFields(selectable);

    auto button = ComponentRegistry::Register<Button>("Button");
    selectableFields(button);

    auto toggle = ComponentRegistry::Register<Toggle>("Toggle");
    selectableFields(toggle);
    toggle.Field("isOn", &Toggle::m_isOn).Field("graphic", &Toggle::m_graphic).Field("group", &Toggle::m_group);
    ComponentRegistry::Register<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::m_allowSwitchOff);

    auto slider = ComponentRegistry::Register<Slider>("Slider");
    selectableFields(slider);
    slider.Field("minValue", &Slider::m_minValue)
        .Field("maxValue", &Slider::m_maxValue)
        .Field("wholeNumbers", &Slider::m_wholeNumbers)
        .Field("value", &Slider::m_value);
    EnumField<Slider, SliderDirection>(slider, "direction", [](Slider& c) -> SliderDirection& { return c.m_direction; },
                                       {{SliderDirection::LeftToRight, "LeftToRight"},
                                        {SliderDirection::RightToLeft, "RightToLeft"},
                                        {SliderDirection::BottomToTop, "BottomToTop"},
                                        {SliderDirection::TopToBottom, "TopToBottom"}});
    slider.Field("fillRect", &Slider::m_fillRect).Field("handleRect", &Slider::m_handleRect);

    auto scroll = ComponentRegistry::Register<ScrollRect>("ScrollRect");
    scroll.Field("content", &ScrollRect::m_content)
        .Field("viewport", &ScrollRect::m_viewport)
        .Field("horizontal", &ScrollRect::m_horizontal)
        .Field("vertical", &ScrollRect::m_vertical);
    EnumField<ScrollRect, MovementType>(
        scroll, "movementType", [](ScrollRect& c) -> MovementType& { return c.m_movementType; },
        {{MovementType::Unrestricted, "Unrestricted"}, {MovementType::Clamped, "Clamped"}});
}

}  // namespace eng
