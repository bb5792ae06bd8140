/*
 * Lists the copy cases for the engine's interface components and for the game's window components,
 * one table each. A row pairs a type name with JSON for its fields, a set step for values the JSON
 * does not give, and a show step that names and reads the fields to compare. The copy test runs
 * show on a fresh component, the template and the clone, so a row must move its listed fields away
 * from their defaults. References are filled from target nodes such as Label, Image, Rect and
 * Camera.
 */
#include "CopyCase.h"
#include "engine/render/Camera.h"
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
#include "telemetry/EmailManager.h"
#include "ui/framework/FullBleed.h"
#include "ui/framework/UIAdapter.h"
#include "ui/windows/BigLvItem.h"
#include "ui/windows/DailyCard.h"
#include "ui/windows/HouseAnimation.h"
#include "ui/windows/LocalizationText.h"
#include "ui/windows/MapPreview.h"
#include "ui/windows/OnJumpLink.h"
#include "ui/windows/Switch.h"
#include "ui/windows/TipItem.h"
#include "ui/windows/UIColorBtn.h"
#include "worldmap/catalogue/BigMapInfo.h"

// A row with {} for its JSON and for both steps, as for Mask, UIAdapter and FullBleed, compares no
// field of its own. It is still needed: it takes the type through parsing and cloning, and the
// copy test fails for a registered type without a row.
std::vector<CopyCase> InterfaceCopyCases()
{
    return {
        Row<RectTransform>(
            "RectTransform",
            R"({"anchorMin": [0.1, 0.2], "anchorMax": [0.8, 0.9], "pivot": [0.3, 0.7], "sizeDelta": [120, 40],
                "anchoredPosition": [15, -25]})",
            {},
            [](const RectTransform& r, FieldText& f)
            {
                // The x and y parts differ in these pairs, 0.1 and 0.2 for anchorMin or 15 and -25
                // for anchoredPosition, so a copy that swapped them would not match.
                f("anchorMin", r.AnchorMin());
                f("anchorMax", r.AnchorMax());
                f("pivot", r.Pivot());
                f("sizeDelta", r.SizeDelta());
                f("anchoredPosition", r.AnchoredPosition());
            }),
        Row<UILayer>("UILayer", R"({"sortingOrder": 7, "overrideSorting": true, "camera": "Camera"})", {},
                     [](const UILayer& l, FieldText& f)
                     {
                         f("sortingOrder", l.sortingOrder);
                         f("overrideSorting", l.overrideSorting);
                         // The JSON key is camera but the member is worldCamera. The value names a
                         // target node in the same prefab, so the clone must end up with the
                         // camera of its own tree.
                         f("worldCamera", l.worldCamera);
                     }),
        Row<CanvasScaler>("CanvasScaler",
                          R"({"uiScaleMode": "ConstantPixelSize", "referenceResolution": [720, 1280],
                              "screenMatchMode": "Expand", "matchWidthOrHeight": 0.5, "scaleFactor": 2})",
                          {},
                          [](const CanvasScaler& s, FieldText& f)
                          {
                              f("uiScaleMode", s.uiScaleMode);
                              f("referenceResolution", s.referenceResolution);
                              f("screenMatchMode", s.screenMatchMode);
                              f("matchWidthOrHeight", s.matchWidthOrHeight);
                              f("scaleFactor", s.scaleFactor);
                          }),
        Row<UIImage>(
            "Image",
            R"({"color": "#102030", "raycastTarget": false, "type": "Filled", "fillMethod": "Vertical",
                "fillOrigin": 1, "fillAmount": 0.25, "fillClockwise": false, "preserveAspect": true,
                "border": [1, 2, 3, 4], "spriteScale": 2})",
            [](UIImage& i, Node&) { i.sprite = MakeSprite("image"); },
            [](const UIImage& i, FieldText& f)
            {
                f("color", i.color);
                f("raycastTarget", i.raycastTarget);
                // The sprite has no key in this row's JSON, so the set step makes one. Without it
                // the template would keep the default, and the copy test fails on a field that
                // does not differ from a fresh component.
                f("sprite", i.sprite);
                f("type", i.type);
                f("fillMethod", i.fillMethod);
                f("fillOrigin", i.fillOrigin);
                f("fillAmount", i.fillAmount);
                f("fillClockwise", i.fillClockwise);
                f("preserveAspect", i.preserveAspect);
                f("border", i.border);
                f("spriteScale", i.spriteScale);
            }),
        Row<Text>("Text",
                  R"({"color": [0.1, 0.2, 0.3], "raycastTarget": true, "text": "星星", "fontSize": 48,
                      "alignment": "LowerRight", "wrap": false, "lineSpacing": 1.5, "shrinkToFit": false,
                      "minFontSize": 12, "smoothFace": true})",
                  {},
                  [](const Text& t, FieldText& f)
                  {
                      f("color", t.color);
                      // A bool can differ from its default only by being the opposite. True here
                      // and false in the Image row therefore mean that the two types start with
                      // different values, and a change of either default calls for a change of its
                      // row.
                      f("raycastTarget", t.raycastTarget);
                      f("text", t.text);
                      f("fontSize", t.fontSize);
                      f("alignment", t.alignment);
                      f("wrap", t.wrap);
                      f("lineSpacing", t.lineSpacing);
                      f("shrinkToFit", t.shrinkToFit);
                      f("minFontSize", t.minFontSize);
                      f("smoothFace", t.smoothFace);
                  }),
        Row<Button>("Button", R"({"interactable": false, "pressedTint": [0.5, 0.4, 0.3, 0.9]})", {},
                    [](const Button& b, FieldText& f)
                    {
                        f("interactable", b.interactable);
                        // The fourth part, 0.9, is given as well, so the alpha is covered along
                        // with the three colour parts.
                        f("pressedTint", b.pressedTint);
                    }),
        Row<Toggle>("Toggle", R"({"interactable": false, "isOn": false, "graphic": "Image"})", {},
                    [](const Toggle& t, FieldText& f)
                    {
                        f("interactable", t.interactable);
                        f("graphic", t.graphic);
                        // The state is read through IsOn() while the two fields above are read
                        // directly. False is the value that differs from a new toggle, which
                        // starts switched on.
                        f("isOn", t.IsOn());
                    }),
        Row<Slider>("Slider",
                    R"({"direction": "TopToBottom", "minValue": 2, "maxValue": 10, "wholeNumbers": true,
                        "interactable": false, "value": 6, "fillRect": "Rect", "handleRect": "Image"})",
                    {},
                    [](const Slider& s, FieldText& f)
                    {
                        f("fillRect", s.fillRect);
                        f("handleRect", s.handleRect);
                        f("direction", s.direction);
                        f("minValue", s.minValue);
                        f("maxValue", s.maxValue);
                        f("wholeNumbers", s.wholeNumbers);
                        f("interactable", s.interactable);
                        // Six is a whole number between the limits 2 and 10, so holding the value
                        // to the range or rounding it would leave it at 6. A value such as 12 or
                        // 6.5 could come back changed and make the row depend on those rules.
                        f("value", s.Value());
                    }),
        Row<ScrollRect>("ScrollRect",
                        R"({"content": "Rect", "viewport": "Image", "horizontal": true, "vertical": false,
                            "inertia": false, "decelerationRate": 0.5})",
                        {},
                        [](const ScrollRect& s, FieldText& f)
                        {
                            f("content", s.content);
                            f("viewport", s.viewport);
                            // The two directions have opposite defaults, which is why one is true
                            // and the other false in the JSON.
                            f("horizontal", s.horizontal);
                            f("vertical", s.vertical);
                            f("inertia", s.inertia);
                            f("decelerationRate", s.decelerationRate);
                        }),
        Row<Mask>("Mask", "{}", {}, {}),
        Row<LayoutGroup>("LayoutGroup",
                         R"({"kind": "Grid", "padding": [1, 2, 3, 4], "spacing": [5, 6], "cellSize": [70, 80],
                             "constraintCount": 3, "fitContent": false})",
                         {},
                         [](const LayoutGroup& l, FieldText& f)
                         {
                             f("kind", l.kind);
                             // padding, spacing and cellSize use eight different numbers, 1 to 6,
                             // 70 and 80, so a swapped part or a swapped field would change the
                             // result.
                             f("padding", l.padding);
                             f("spacing", l.spacing);
                             f("cellSize", l.cellSize);
                             f("constraintCount", l.constraintCount);
                             f("fitContent", l.fitContent);
                         }),
        Row<Camera>(
            "Camera", R"({"orthographicSize": 8, "isMainCamera": true, "backgroundColor": [0.1, 0.2, 0.3]})",
            [](Camera& c, Node&)
            {
                c.rect = {0.1f, 0.2f, 0.5f, 0.6f};
                c.cullingMask = 3;
            },
            [](const Camera& c, FieldText& f)
            {
                f("orthographicSize", c.orthographicSize);
                f("rect", c.rect);
                f("backgroundColor", c.backgroundColor);
                f("isMainCamera", c.isMainCamera);
                f("cullingMask", c.cullingMask);
            }),
        Row<UIAdapter>("UIAdapter", "{}", {}, {}),
        Row<FullBleed>("FullBleed", "{}", {}, {}),
    };
}

std::vector<CopyCase> WindowCopyCases()
{
    // Static, because the set step of the BigLvItem row stores its address and runs only after
    // this function has returned; an ordinary local would be gone by then. It also lets the lambda
    // use it without a capture.
    static const BigMapInfo pack;
    return {
        Row<UIColorBtn>(
            "UIColorBtn", "{}",
            [](UIColorBtn& b, Node& root)
            {
                // This type gets nothing from JSON, so the set step fills what show lists. The
                // references must come from root, the template's own tree, since a node elsewhere
                // would have no counterpart in the clone.
                b.number = 4;
                b.isFnished = true;
                b.UINumber = In<Text>(root, "Label");
                b.UIImage = In<UIImage>(root, "Image");
                b.UIFinshed = root.Find("Rect");
                b.UIChecked = root.Find("Camera");
            },
            [](const UIColorBtn& b, FieldText& f)
            {
                f("number", b.number);
                f("isFnished", b.isFnished);
                f("UINumber", b.UINumber);
                f("UIImage", b.UIImage);
                f("UIFinshed", b.UIFinshed);
                f("UIChecked", b.UIChecked);
            }),
        Row<BigLvItem>(
            "BigLvItem", "{}",
            [](BigLvItem& b, Node& root)
            {
                b.BigLvID = 3;
                b.Name = "Farm";
                // A pointer to data outside the tree. The clone has no node of its own to redirect
                // it to, unlike the node and component references below, which have to lead into
                // the copy.
                b.info = &pack;
                b.LockedPoint = 12;
                b.currentTotalStar = "7/30";
                // Fields of one type share a target in these chained assignments. They are still
                // shown one by one under their own names, so a field the copy drops would show its
                // default and fail the comparison.
                b.NameText = b.emptyHint = In<LocalizationText>(root, "Label");
                b.preview = b.ProgressCricle = b.target = b.Hat = In<UIImage>(root, "Image");
                b.progressText = b.StarCount = b.Startotal = In<Text>(root, "Label");
                b.ProgressCriclebg = b.selectedImg = b.Star = root.Find("Rect");
                b.sprite0 = MakeSprite("locked");
            },
            [](const BigLvItem& b, FieldText& f)
            {
                // Entries are compared by position, so show must add the same number of fields in
                // the same order whatever the state of the component; a field listed only when set
                // would break the length check against the fresh one.
                f("BigLvID", b.BigLvID);
                f("Name", b.Name);
                f("info", b.info);
                f("LockedPoint", b.LockedPoint);
                f("currentTotalStar", b.currentTotalStar);
                f("NameText", b.NameText);
                f("preview", b.preview);
                f("progressText", b.progressText);
                f("ProgressCricle", b.ProgressCricle);
                f("ProgressCriclebg", b.ProgressCriclebg);
                f("selectedImg", b.selectedImg);
                f("StarCount", b.StarCount);
                f("Startotal", b.Startotal);
                f("Star", b.Star);
                f("target", b.target);
                f("Hat", b.Hat);
                f("emptyHint", b.emptyHint);
                f("sprite0", b.sprite0);
            }),
        Row<DailyCard>(
            "DailyCard", "{}",
            [](DailyCard& c, Node& root)
            {
                c.preview = In<UIImage>(root, "Image");
                c.NameText = c.BonusDone = In<LocalizationText>(root, "Label");
                c.Countdown = c.BonusText = In<Text>(root, "Label");
                c.Bonus = root.Find("Rect");
                c.levelName = "3-16";
                c.pack = 3;
                // The same number that DailySchedule gives for 2026-12-25, counted in days from
                // 1970-01-01. Nothing here looks it up; it only has to differ from the default.
                c.day = 20812;
                c.shownMinutes = 61;
            },
            [](const DailyCard& c, FieldText& f)
            {
                f("preview", c.preview);
                f("NameText", c.NameText);
                f("Countdown", c.Countdown);
                f("Bonus", c.Bonus);
                f("BonusText", c.BonusText);
                f("BonusDone", c.BonusDone);
                f("levelName", c.levelName);
                f("pack", c.pack);
                f("day", c.day);
                f("shownMinutes", c.shownMinutes);
            }),
        Row<MapPreview>(
            "MapPreview", R"({"atlas": "UIAtlas/Maps"})",
            [](MapPreview& p, Node&) {
                p.mapPreview = {MakeSprite("1"), MakeSprite("2")};
            },
            [](const MapPreview& p, FieldText& f)
            {
                f("mapPreview", p.mapPreview);
                f("atlas", p.atlas);
            }),
        Row<LocalizationText>("LocalizationText", R"({"key": "Next"})", {},
                              [](const LocalizationText& t, FieldText& f) { f("key", t.keyString()); }),
        Row<TipItem>("TipItem", R"({"NeedUpdateInfo": true, "contentNum": "Label"})", {},
                     [](const TipItem& t, FieldText& f)
                     {
                         f("contentNum", t.contentNum);
                         f("NeedUpdateInfo", t.NeedUpdateInfo);
                     }),
        Row<Switch>(
            "Switch", R"({"ONbg": "Image", "Btn_Switch": "Image"})",
            [](Switch& s, Node& root)
            {
                // Two of the three references come from the JSON; this one and the positions are
                // added in code. The set step runs after parsing, so it works on a component whose
                // JSON fields are already filled.
                s.rect_button = In<RectTransform>(root, "Rect");
                s.start = {-40, 0};
                s.end = {40, 0};
                s.bl = false;
            },
            [](const Switch& s, FieldText& f)
            {
                f("ONbg", s.ONbg);
                f("Btn_Switch", s.Btn_Switch);
                f("rect_button", s.rect_button);
                f("start", s.start);
                f("end", s.end);
                f("bl", s.bl);
            }),
        Row<OnJumpLink>("OnJumpLink", R"({"Link": "https://example.org/isopaint"})", {},
                        [](const OnJumpLink& l, FieldText& f) { f("Link", l.Link); }),
        Row<HouseAnimation>(
            "HouseAnimation", R"({"framesPerSecond": 8, "hopHeight": 12, "hopsPerSecond": 3})",
            [](HouseAnimation& h, Node&) {
                // The frames are made in code and the three numbers come from JSON, so this row
                // covers both ways of filling a component.
                h.frames = {MakeSprite("a"), MakeSprite("b")};
            },
            [](const HouseAnimation& h, FieldText& f)
            {
                f("frames", h.frames);
                f("framesPerSecond", h.framesPerSecond);
                f("hopHeight", h.hopHeight);
                f("hopsPerSecond", h.hopsPerSecond);
            }),
        Row<EmailManager>("EmailManager", "{}", {}, {}),
    };
}
