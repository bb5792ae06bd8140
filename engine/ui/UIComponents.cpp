/*
 * Registers the interface components by name, each with functions that fill it from the JSON
 * fields of a prefab. Loading has two steps: the first callback reads plain values, and the
 * second, which also receives a PrefabScope, looks up other components by name and does work that
 * depends on them. Most readers pass the component's current value as the fallback, so an absent
 * field leaves the default set in the class. Malformed shapes, colours and enum names raise
 * PrefabError with the field's name.
 */
#include "engine/ui/UIComponents.h"

#include "engine/render/Camera.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/PrefabError.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/UISprites.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>

using json = nlohmann::json;

namespace
{
// An absent key gives the fallback, but a present one must be an array of exactly two. An element
// of the wrong type, such as a text, raises the JSON library's own exception instead of
// PrefabError.
Vec2 ReadVec2(const json& f, const char* key, Vec2 fallback)
{
    if (!f.contains(key))
        return fallback;
    const json& v = f[key];
    if (!v.is_array() || v.size() != 2)
        throw PrefabError(std::string("field \"") + key + "\" must be two numbers");
    return {v[0].get<float>(), v[1].get<float>()};
}

// Colours are four numbers 0..1 (alpha optional) or "#rrggbb" / "#rrggbbaa".
Color ReadColor(const json& f, const char* key, Color fallback)
{
    if (!f.contains(key))
        return fallback;
    const json& v = f[key];
    if (v.is_string())
    {
        const std::string s = v.get<std::string>();
        // Length and digits are checked before parsing, because std::stoi would throw on a
        // non-digit at the start and silently stop at one further in.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
            s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
            throw PrefabError(std::string("field \"") + key + "\" must be #rrggbb or #rrggbbaa");
        auto byte = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16); };
        // The index skips the "#": "#ff8000" reads ff at 1, 80 at 3 and 00 at 5, giving 255, 128,
        // 0 and an alpha of 255.
        return Color::FromBytes(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 255);
    }
    if (!v.is_array() || v.size() < 3 || v.size() > 4)
        throw PrefabError(std::string("field \"") + key + "\" must be 3 or 4 numbers or a #rrggbb text");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
            v.size() == 4 ? v[3].get<float>() : 1.0f};
}

// Casts the position of the matching name to the enum, so `names` must follow the enumerators'
// order, starting at 0 without gaps. For the slider's direction, "BottomToTop" is at index 2 and
// becomes Direction::BottomToTop. Adding or reordering an enumerator means changing its list here
// as well. Matching is case-sensitive.
template <typename E, size_t N>
E ReadEnum(const json& f, const char* key, const std::array<const char*, N>& names, E fallback)
{
    if (!f.contains(key))
        return fallback;
    const std::string s = f[key].get<std::string>();
    for (size_t i = 0; i < N; ++i)
        if (s == names[i])
            return static_cast<E>(i);
    throw PrefabError(std::string("field \"") + key + "\" has an unknown value \"" + s + "\"");
}

// Gives null only when the key is absent; a present key goes to FindComponent, which returns a
// reference. The result is a plain pointer that does not own the component.
template <typename T>
T* ReadRef(const json& f, const char* key, const PrefabScope& scope)
{
    if (!f.contains(key))
        return nullptr;
    return &scope.FindComponent<T>(f[key].get<std::string>());
}

void ReadRectTransform(RectTransform& r, const json& f)
{
    // Applied before the single fields, so a prefab can ask for stretch and still override an
    // anchor or the size: those reads fall back to the values set here.
    if (f.value("stretch", false))
    {
        r.SetAnchors({0, 0}, {1, 1});
        r.SetSizeDelta({0, 0});
    }
    r.SetAnchorMin(ReadVec2(f, "anchorMin", r.AnchorMin()));
    r.SetAnchorMax(ReadVec2(f, "anchorMax", r.AnchorMax()));
    r.SetPivot(ReadVec2(f, "pivot", r.Pivot()));
    r.SetSizeDelta(ReadVec2(f, "sizeDelta", r.SizeDelta()));
    // Unlike the fields above, an absent position is set to zero and not left as it was.
    r.SetAnchoredPosition(ReadVec2(f, "anchoredPosition", {0, 0}));
}

void ReadGraphic(Graphic& g, const json& f)
{
    g.color = ReadColor(f, "color", g.color);
    g.raycastTarget = f.value("raycastTarget", g.raycastTarget);
}

void ReadImage(UIImage& i, const json& f)
{
    ReadGraphic(i, f);
    // The atlas is looked at only together with a sprite; naming an atlas alone changes nothing.
    if (f.contains("sprite"))
    {
        const std::string atlas = f.value("atlas", std::string(UISprites::kDefaultAtlas));
        i.sprite = UISprites::Get(atlas, f["sprite"].get<std::string>());
    }
    i.type = ReadEnum(f, "type", std::array{"Simple", "Sliced", "Filled"}, i.type);
    i.fillMethod = ReadEnum(f, "fillMethod", std::array{"Horizontal", "Vertical", "Radial360"}, i.fillMethod);
    i.fillOrigin = f.value("fillOrigin", i.fillOrigin);
    i.fillAmount = f.value("fillAmount", i.fillAmount);
    i.fillClockwise = f.value("fillClockwise", i.fillClockwise);
    i.preserveAspect = f.value("preserveAspect", i.preserveAspect);
    i.spriteScale = f.value("spriteScale", i.spriteScale);
    if (f.contains("border"))
    {
        const json& b = f["border"];
        if (!b.is_array() || b.size() != 4)
            throw PrefabError("field \"border\" must be four numbers: left, bottom, right, top");
        // Stored as left, bottom, right, top, which differs from the order of a layout group's
        // padding.
        for (size_t k = 0; k < 4; ++k)
            i.border[k] = b[k].get<float>();
    }
}

void ReadText(Text& t, const json& f)
{
    ReadGraphic(t, f);
    t.text = f.value("text", t.text);
    t.fontSize = f.value("fontSize", t.fontSize);
    // The names go row by row like Text::Anchor, whose numeric values Text also splits into column
    // and row.
    t.alignment = ReadEnum(f, "alignment",
                           std::array{"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                      "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"},
                           t.alignment);
    t.wrap = f.value("wrap", t.wrap);
    t.lineSpacing = f.value("lineSpacing", t.lineSpacing);
    t.shrinkToFit = f.value("shrinkToFit", t.shrinkToFit);
    t.minFontSize = f.value("minFontSize", t.minFontSize);
    t.smoothFace = f.value("smoothFace", t.smoothFace);
}

void ReadScaler(CanvasScaler& s, const json& f)
{
    s.uiScaleMode =
        ReadEnum(f, "uiScaleMode", std::array{"ConstantPixelSize", "ScaleWithScreenSize"}, s.uiScaleMode);
    s.referenceResolution = ReadVec2(f, "referenceResolution", s.referenceResolution);
    s.screenMatchMode = ReadEnum(f, "screenMatchMode", std::array{"MatchWidthOrHeight", "Expand", "Shrink"},
                                 s.screenMatchMode);
    s.matchWidthOrHeight = f.value("matchWidthOrHeight", s.matchWidthOrHeight);
    s.scaleFactor = f.value("scaleFactor", s.scaleFactor);
}

void ReadLayout(LayoutGroup& l, const json& f)
{
    l.kind = ReadEnum(f, "kind", std::array{"Horizontal", "Vertical", "Grid"}, l.kind);
    if (f.contains("padding"))
    {
        const json& p = f["padding"];
        if (!p.is_array() || p.size() != 4)
            throw PrefabError("field \"padding\" must be four numbers: left, right, top, bottom");
        // The order here is left, right, top, bottom, unlike the border of an image.
        l.padding = {p[0].get<float>(), p[1].get<float>(), p[2].get<float>(), p[3].get<float>()};
    }
    l.spacing = ReadVec2(f, "spacing", l.spacing);
    l.cellSize = ReadVec2(f, "cellSize", l.cellSize);
    l.constraintCount = f.value("constraintCount", l.constraintCount);
    l.fitContent = f.value("fitContent", l.fitContent);
}

void ReadSlider(Slider& s, const json& f)
{
    s.direction = ReadEnum(
        f, "direction", std::array{"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"}, s.direction);
    s.minValue = f.value("minValue", s.minValue);
    s.maxValue = f.value("maxValue", s.maxValue);
    s.wholeNumbers = f.value("wholeNumbers", s.wholeNumbers);
    s.interactable = f.value("interactable", s.interactable);
    // Must come after the range and wholeNumbers, because SetValue clamps and rounds with them: a
    // value of 5 for a range of 0 to 10 would be cut to 1 against the default maximum. It also
    // runs when no value is given, so a minimum of 2 lifts the default 0 to 2. Passing false keeps
    // loading from raising onValueChanged.
    s.SetValue(f.value("value", s.Value()), false);
}

void ReadCamera(Camera& c, const json& f)
{
    c.orthographicSize = f.value("orthographicSize", c.orthographicSize);
    c.isMainCamera = f.value("isMainCamera", c.isMainCamera);
    c.backgroundColor = ReadColor(f, "backgroundColor", c.backgroundColor);
}
} // namespace

void UIComponents::Register(ComponentRegistry& r)
{
    // Placed once the template tree exists, so copies start from laid-out positions.
    r.Register<RectTransform>("RectTransform", ReadRectTransform,
                              [](RectTransform& rt, const json&, const PrefabScope&) { rt.Rect(); });
    // The camera is another component, so it is resolved in the second callback, where the scope
    // is available; without the field it becomes null.
    r.Register<UILayer>(
        "UILayer",
        [](UILayer& l, const json& f)
        {
            l.sortingOrder = f.value("sortingOrder", l.sortingOrder);
            l.overrideSorting = f.value("overrideSorting", l.overrideSorting);
        },
        [](UILayer& l, const json& f, const PrefabScope& s)
        { l.worldCamera = ReadRef<Camera>(f, "camera", s); });
    r.Register<CanvasScaler>("CanvasScaler", ReadScaler);
    r.Register<UIImage>("Image", ReadImage);
    r.Register<Text>("Text", ReadText);
    r.Register<Button>("Button",
                       [](Button& b, const json& f)
                       {
                           // Falls back to a literal true, not to the button's current value as
                           // the other readers do.
                           b.interactable = f.value("interactable", true);
                           b.pressedTint = ReadColor(f, "pressedTint", b.pressedTint);
                       });
    r.Register<Toggle>(
        "Toggle",
        [](Toggle& t, const json& f)
        {
            t.interactable = f.value("interactable", t.interactable);
            // Sets the flag without raising onValueChanged. The mark is assigned in the callback
            // below, and Toggle::OnEnable brings it in line with the flag.
            t.SetIsOn(f.value("isOn", t.IsOn()), false);
        },
        [](Toggle& t, const json& f, const PrefabScope& s)
        { t.graphic = ReadRef<Graphic>(f, "graphic", s); });
    r.Register<Slider>("Slider", ReadSlider,
                       [](Slider& sl, const json& f, const PrefabScope& s)
                       {
                           sl.fillRect = ReadRef<RectTransform>(f, "fillRect", s);
                           sl.handleRect = ReadRef<RectTransform>(f, "handleRect", s);
                           // ReadSlider set the value before these rectangles were assigned, so it
                           // is set again to move their anchors. The value itself stays the same
                           // and no event is raised.
                           sl.SetValue(sl.Value(), false);
                       });
    r.Register<ScrollRect>(
        "ScrollRect",
        [](ScrollRect& sr, const json& f)
        {
            sr.horizontal = f.value("horizontal", sr.horizontal);
            sr.vertical = f.value("vertical", sr.vertical);
            sr.inertia = f.value("inertia", sr.inertia);
            sr.decelerationRate = f.value("decelerationRate", sr.decelerationRate);
        },
        [](ScrollRect& sr, const json& f, const PrefabScope& s)
        {
            sr.content = ReadRef<RectTransform>(f, "content", s);
            sr.viewport = ReadRef<RectTransform>(f, "viewport", s);
            // Only the content is mandatory; an absent viewport stays null, which stands for the
            // scroll rect's own rectangle.
            if (!sr.content)
                throw PrefabError("field \"content\" is required");
        });
    r.Register<Mask>("Mask");
    r.Register<LayoutGroup>("LayoutGroup", ReadLayout);
    // Camera is not an interface component, so a registration made earlier under that name is kept
    // and this reader only fills the gap.
    if (!r.Find("Camera"))
        r.Register<Camera>("Camera", ReadCamera);
}
