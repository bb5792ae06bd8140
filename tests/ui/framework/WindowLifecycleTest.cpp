/*
 * Pins down how windows behave under the manager: the order of their hooks, their depths, who
 * receives taps and keys, and what happens with bad resources or animations that end late. The
 * windows append their hooks to one shared log, and a test compares what its last steps added, so
 * it has to clear the log between steps. Tests run a Frame between showing a window and tapping on
 * it. Animated windows finish only when the test calls the callback they stored.
 */
#include "WindowTestSupport.h"
#include "engine/ui/UILayer.h"

#include <gtest/gtest.h>

namespace
{
// Picks the entries that start with the prefix, in log order, and cuts the prefix off:
// "Panel_PopA." turns "Panel_PopA.OnHide" into "OnHide". rfind with position 0 can match only at
// the start. The result is a copy, so clearing the log later does not change it.
std::vector<std::string> Hooks(const std::string& prefix)
{
    std::vector<std::string> out;
    for (const std::string& h : HookLog())
        if (h.rfind(prefix, 0) == 0)
            out.push_back(h.substr(prefix.size()));
    return out;
}

// Declares no uiResPath, so creation must fail before there is a path to load.
struct Panel_NoPath : ComponentOf<Panel_NoPath, BaseWindow>
{
    void OnInitProperty(UIWindowProperty&) override {}
};
// Has a path but no prefab behind it, so creation gets one step further than for Panel_NoPath and
// fails at loading, with a different message.
struct Panel_Missing : ComponentOf<Panel_Missing, BaseWindow>
{
    static constexpr UIResPathAttribute uiResPath{"UIPrefabs/Nowhere/Panel_Missing"};
    void OnInitProperty(UIWindowProperty&) override {}
};
} // namespace

TEST_F(WindowFixture, ShowAndHideRunTheHooksInOrderOnce)
{
    Panel_PopA* pop = Manager().ShowWindow<Panel_PopA>();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(Hooks("Panel_PopA."),
              (std::vector<std::string>{"OnInitProperty", "OnInit", "OnRefreshLanguage", "OnInitEnd",
                                        "OnAddBgMask", "OnBeforeShow", "OnShow(locked)", "OnAfterShow"}));
    EXPECT_TRUE(pop->IsShown());
    EXPECT_FALSE(pop->IsLock());
    EXPECT_EQ(pop->GetNode()->Parent()->Name(), "PopupRoot");

    // Showing a window that is already up returns the same object and runs no hooks; further down,
    // hiding a hidden one is just as silent.
    HookLog().clear();
    EXPECT_EQ(Manager().ShowWindow<Panel_PopA>(), pop);
    EXPECT_TRUE(HookLog().empty());

    pop->Hide();
    EXPECT_EQ(Hooks("Panel_PopA."), (std::vector<std::string>{"OnBeforeHide", "OnHide", "OnAfterHide"}));
    EXPECT_FALSE(pop->IsShown());
    EXPECT_FALSE(pop->GetNode()->ActiveSelf());
    HookLog().clear();
    Manager().HideWindow<Panel_PopA>();
    EXPECT_TRUE(HookLog().empty());

    // A hidden window is reused: no creation hooks and the mask stays.
    Node* mask = pop->BgMaskObj();
    EXPECT_EQ(Manager().ShowWindow<Panel_PopA>(), pop);
    EXPECT_EQ(Hooks("Panel_PopA."),
              (std::vector<std::string>{"OnBeforeShow", "OnShow(locked)", "OnAfterShow"}));
    // The same mask node as before, not a second one stacked on top, which would darken or catch
    // taps twice.
    EXPECT_EQ(pop->BgMaskObj(), mask);
    // GetWindow only looks up: a window that was never shown gives null and is not created.
    EXPECT_EQ(Manager().GetWindow<Panel_Board>(), nullptr);
}

TEST_F(WindowFixture, LockedWindowsIgnoreShowHideAndClicks)
{
    Panel_Board* board = Manager().ShowWindow<Panel_Board>();
    Frame();
    board->Lock();
    HookLog().clear();
    Manager().HideWindow(board, true);
    // y counts from the bottom: 960 - 300 + 60 + 80 = 800. That is row 1920 - 800 = 1120 from the
    // top, the middle of the rows where the screenshot test looks for the button's label.
    Tap({540, 960 - 300 + 60 + 80});
    EXPECT_TRUE(HookLog().empty());
    board->UnLock();
    // The identical tap now clicks, which proves that the lock stopped the first one and not a
    // wrong position.
    Tap({540, 960 - 300 + 60 + 80});
    EXPECT_EQ(Hooks("Panel_Board."), (std::vector<std::string>{"OnClickCollider OkBtn"}));
}

TEST_F(WindowFixture, DepthsCoverEarlierWindowsAndHigherTypes)
{
    auto* hud = Manager().ShowWindow<Panel_Hud>();
    auto* board = Manager().ShowWindow<Panel_Board>();
    // Each type has its own base depth, here 10, 200 and 300. A second window of a type goes above
    // the first, so the later popup gets 301, and its layer sorts by that same number.
    EXPECT_EQ(hud->MinPanelDepth, 10);
    EXPECT_EQ(board->MinPanelDepth, 200);
    auto* a = Manager().ShowWindow<Panel_PopA>();
    auto* b = Manager().ShowWindow<Panel_PopB>();
    EXPECT_EQ(a->MinPanelDepth, 300);
    EXPECT_EQ(b->MinPanelDepth, 301);
    EXPECT_EQ(Manager().GetTopWindow(), b);
    EXPECT_EQ(b->GetNode()->GetComponent<UILayer>()->sortingOrder, 301);

    // The last popup's panel is in front of everything.
    render.Build(1080, 1920);
    // Hit testing follows the sorting order: all these windows share one prefab and overlap at the
    // screen's centre, so only depth decides who is hit.
    EXPECT_TRUE(UISystem::RaycastTop({540, 960})->GetNode()->IsChildOf(b->GetNode()));

    Manager().HideWindow(b, false);
    EXPECT_EQ(Manager().GetTopWindow(), a);
    Manager().HideWindow(a, false);
    EXPECT_EQ(Manager().GetTopWindow(), board);

    // Shown again after the others left: it goes back to the base of its type.
    Manager().ShowWindow<Panel_PopB>();
    EXPECT_EQ(b->MinPanelDepth, 300);

    // Only the top window hears the keys.
    Frame();
    // The first Frame of this test has just run, with this popup already on top. A Frame added
    // earlier, while the board was the top window, could give the board updates and break the next
    // check.
    EXPECT_GT(b->keyUpdates, 0);
    EXPECT_EQ(board->keyUpdates, 0);
    Manager().OnBackKeyDown();
    Frame();
    EXPECT_EQ(Hooks("Panel_PopB.OnAndroid"), (std::vector<std::string>{"BackDown"}));
}

TEST_F(WindowFixture, MasksCatchTapsOutsideTheContent)
{
    auto* board = Manager().ShowWindow<Panel_Board>();
    Frame();
    // A window without a mask lets taps outside its panel through.
    EXPECT_FALSE(board->HasColliderBg());
    EXPECT_FALSE(Input::IsPointerOverUI({100, 100}));
    EXPECT_TRUE(Input::IsPointerOverUI({540, 960}));

    auto* pop = Manager().ShowWindow<Panel_PopA>();
    Frame();
    ASSERT_TRUE(pop->HasColliderBg());
    EXPECT_EQ(pop->BgMaskObj()->Name(), "_WindowBg");
    // Sibling index 0 puts the mask behind the rest of the window, so the window's own buttons
    // still win over it.
    EXPECT_EQ(pop->BgMaskObj()->SiblingIndex(), 0);
    EXPECT_TRUE(Input::IsPointerOverUI({100, 100}));
    HookLog().clear();
    Tap({100, 100});
    // The popup's own button is above the board's, which hears nothing.
    Tap({540, 960 - 300 + 60 + 80});
    // Compares the whole log instead of one window's entries, so a click leaking through to the
    // board would fail here.
    EXPECT_EQ(HookLog(),
              (std::vector<std::string>{"Panel_PopA.OnClickBgMask", "Panel_PopA.OnClickCollider OkBtn"}));

    auto* black = Manager().ShowWindow<Panel_PopB>();
    black->SetWindowAlpha(0.25f);
    render.Build(1080, 1920);
    bool dimmed = false;
    // One draw command in exactly the mask's colour is enough; its place in the list does not
    // matter.
    for (size_t i = 0; i < render.GetDrawList().Count(); ++i)
        dimmed = dimmed || render.GetDrawList().At(i).color == Color(0, 0, 0, 0.25f);
    EXPECT_TRUE(dimmed);
}

TEST_F(WindowFixture, MissingResourcesAreLoggedAndLeaveTheManagerUsable)
{
    EXPECT_EQ(Manager().ShowWindow<Panel_NoPath>(), nullptr);
    EXPECT_TRUE(Logged("can't get windowPrefabPath from Attribute! windowId = Panel_NoPath"));
    EXPECT_TRUE(Logged("CreateWindow() failed! window = Panel_NoPath"));
    EXPECT_EQ(Manager().ShowWindow<Panel_Missing>(), nullptr);
    EXPECT_TRUE(Logged("Loaded window prefab is null! window = Panel_Missing, prefabPath = "
                       "UIPrefabs/Nowhere/Panel_Missing"));

    auto* board = Manager().ShowWindow<Panel_Board>();
    ASSERT_NE(board, nullptr);
    Manager().DestroyWindow(board);
    Frame();
    EXPECT_EQ(Manager().GetWindow<Panel_Board>(), nullptr);
    EXPECT_EQ(Manager().GetTopWindow(), nullptr);
    // This window is added by hand to a node outside the scene, so the manager does not know it
    // and must refuse. The message carries the node's name, not the class name.
    Node stray("Stray");
    auto* loose = stray.AddComponent<Panel_Hud>();
    Manager().DestroyWindow(loose);
    EXPECT_TRUE(Logged("the window is not exist, can't destroy it! window = Stray"));
}

namespace
{
// Stores the completion callbacks instead of calling them, so the test decides when an animation
// ends by calling enter() or exit(). Until then the show or hide stays half done.
struct Panel_Animated : RecordingWindow<Panel_Animated, UIWindowType::Popup>, IWindowAnimation
{
    void EnterAnimation(const WindowData&, std::function<void()> onComplete) override
    {
        enter = std::move(onComplete);
    }
    void ExitAnimation(const WindowData&, std::function<void()> onComplete) override
    {
        exit = std::move(onComplete);
    }
    std::function<void()> enter, exit;
};
} // namespace

TEST_F(WindowFixture, AnimatedWindowsFinishTheirStepsWhenTheAnimationEnds)
{
    std::vector<std::string> events;
    Manager().onWindowShown.Add(Delegate<BaseWindow*>::Keyed(
        this, 0, [&](BaseWindow* w) { events.push_back("shown " + w->WindowName()); }));
    Manager().onWindowHidden.Add(Delegate<BaseWindow*>::Keyed(
        this, 1, [&](BaseWindow* w) { events.push_back("hidden " + w->WindowName()); }));
    auto* w = Manager().ShowWindow<Panel_Animated>({}, [&] { events.push_back("show done"); });
    EXPECT_TRUE(w->IsLock());
    EXPECT_TRUE(events.empty());
    w->enter();
    EXPECT_FALSE(w->IsLock());
    // The caller's own callback comes before the manager's event, and both wait for the animation
    // to end. Hiding keeps the same order below.
    EXPECT_EQ(events, (std::vector<std::string>{"show done", "shown Panel_Animated"}));

    // Without animation the hide completes at once; with it, the window stays up until the end.
    Manager().HideWindow(w, [&] { events.push_back("hide done"); });
    EXPECT_TRUE(w->GetNode()->ActiveSelf());
    EXPECT_TRUE(w->IsShown());
    w->exit();
    EXPECT_FALSE(w->GetNode()->ActiveSelf());
    EXPECT_EQ(events.back(), "hidden Panel_Animated");
    EXPECT_EQ(events[events.size() - 2], "hide done");
    Manager().ShowWindow<Panel_Animated>();
    // Ends the show and so releases the lock; a window still locked would ignore the hide that
    // follows.
    w->enter();
    // With false the exit animation is skipped: the window is down at once, without exit() being
    // called.
    Manager().HideWindow(w, false);
    EXPECT_FALSE(w->IsShown());

    // Close without animation destroys the window for good.
    Manager().ShowWindow<Panel_Animated>();
    w->enter();
    // Unlike a hide, this leaves nothing to reuse. After the Frame below, w must no longer be
    // used.
    w->Close(false);
    Frame();
    EXPECT_EQ(Manager().GetWindow<Panel_Animated>(), nullptr);
}
