// The accessible tree: what a window answers, how the core cleans the answer, actions
// performed at once and queued, and the change notices the backend gets.
#include "platform/core/accessible.h"
#include "platform/core/accessible_outline.h"
#include "window_test_fixture.h"

#include <cmath>
#include <limits>

namespace plattest {
namespace {

using namespace plat;

constexpr uint32_t buttonKey = 7;
constexpr uint32_t labelKey = 8;

// What the accessible test window answers, and what its button does.
struct AccessibleWindowState {
    AccessibleNode tree;
    bool answers = true;
    int32_t clicks = 0;
};

AccessibleWindowState& shown()
{
    static AccessibleWindowState state;
    return state;
}

AccessibleNode buttonAndLabel(const std::string& labelText)
{
    AccessibleNode root;
    root.role = AccessibleRole::Panel;
    root.name = "ignored";
    AccessibleNode button;
    button.key = buttonKey;
    button.role = AccessibleRole::PushButton;
    button.name = "播放";
    button.states |= AccessibleFocusable;
    button.bounds = { 10, 20, 50, 40 };
    button.actions = { AccessibleAction::Click };
    AccessibleNode label;
    label.key = labelKey;
    label.role = AccessibleRole::Label;
    label.name = labelText;
    label.live = AccessibleLive::Polite;
    root.children = { button, label };
    return root;
}

Lresult accessibleProc(Hwnd window, uint32_t message, Wparam wParam, Lparam lParam)
{
    AccessibleWindowState& state = shown();
    switch (message) {
    case WM_GETACCESSIBLETREE: {
        AccessibleNode* root = accessibleTreeFrom(lParam);
        if (!state.answers || !root)
            return 0;
        *root = state.tree;
        return 1;
    }
    case WM_ACCESSIBLEACTION:
        if (wParam != buttonKey || lParam != static_cast<Lparam>(AccessibleAction::Click))
            return 0;
        ++state.clicks;
        state.tree = buttonAndLabel("正在播放");
        notifyAccessibleChange(window, labelKey, AccessibleChange::Text);
        return 1;
    default:
        return defWindowProc(window, message, wParam, lParam);
    }
}

class AccessibleTreeTest : public WindowSystemTest {
protected:
    void SetUp() override
    {
        WindowSystemTest::SetUp();
        shown() = AccessibleWindowState { buttonAndLabel("已停止") };
        WindowClass windowClass;
        windowClass.className = "AccessibleWindow";
        windowClass.windowProc = accessibleProc;
        ASSERT_NE(registerClass(windowClass), 0u);
        window
            = createWindow(0, "AccessibleWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, 0, 0, nullptr);
        ASSERT_NE(window, 0u);
    }
    Hwnd window = 0;
};

TEST_F(WindowSystemTest, AWindowWithoutControlsIsAnEmptyPanelThatDoesNothing)
{
    Hwnd window = makeWindow(0, 0, 100, 50);
    AccessibleNode root;
    root.name = "left over";
    EXPECT_EQ(backend.accessibleTree(window, root), 0);
    EXPECT_EQ(root.role, AccessibleRole::Panel);
    EXPECT_TRUE(root.name.empty());
    EXPECT_TRUE(root.children.empty());
    EXPECT_EQ(backend.invokeAccessibleAction(window, 1, AccessibleAction::Click), 0);
    EXPECT_EQ(backend.accessibleTree(987654, root), 0);
}

TEST_F(AccessibleTreeTest, TheTreeTheWindowAnswersComesBackWithTheRootAsKeyZero)
{
    shown().tree.key = 99;
    AccessibleNode root;
    ASSERT_EQ(backend.accessibleTree(window, root), 1);
    EXPECT_EQ(root.key, 0u);
    ASSERT_EQ(root.children.size(), 2u);
    const AccessibleNode* button = findAccessibleNode(root, AccessibleRole::PushButton, "播放");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->key, buttonKey);
    EXPECT_EQ(button->bounds, (Rect { 10, 20, 50, 40 }));
    EXPECT_EQ(findAccessibleNode(root, labelKey)->name, "已停止");
    EXPECT_EQ(findAccessibleNode(root, 0u), &root);
    EXPECT_EQ(findAccessibleNode(root, 12345u), nullptr);
    EXPECT_EQ(findAccessibleNode(root, AccessibleRole::Label, "播放"), nullptr);
}

TEST_F(AccessibleTreeTest, TheOutlineShowsEveryNodeALine)
{
    AccessibleNode volume;
    volume.key = 9;
    volume.role = AccessibleRole::Slider;
    volume.states = 0;
    volume.bounds = { 0, 60, 100, 70 };
    volume.value = AccessibleValue { 0.5, 0, 1 };
    volume.actions = { AccessibleAction::Press, AccessibleAction::Select };
    shown().tree.children.push_back(volume);
    AccessibleNode root;
    ASSERT_EQ(backend.accessibleTree(window, root), 1);
    EXPECT_EQ(accessibleOutline(root),
        "panel \"ignored\" enabled,visible 0,0 0x0\n"
        "  push button \"播放\" enabled,focusable,visible 10,20 40x20 actions=click\n"
        "  label \"已停止\" enabled,visible 0,0 0x0 live=polite\n"
        "  slider \"\" - 0,60 100x10 value=0.5 of 0..1 actions=press,select\n");
}

TEST_F(AccessibleTreeTest, AnActionRunsTheProcedureAndItsChangeReachesTheBackend)
{
    EXPECT_EQ(backend.invokeAccessibleAction(window, buttonKey, AccessibleAction::Click), 1);
    EXPECT_EQ(shown().clicks, 1);
    AccessibleNode root;
    ASSERT_EQ(backend.accessibleTree(window, root), 1);
    EXPECT_EQ(findAccessibleNode(root, labelKey)->name, "正在播放");
    EXPECT_EQ(backend.accessibleNotices(),
        (std::vector<HeadlessBackend::AccessibleNotice> { { window, labelKey, AccessibleChange::Text } }));

    // What the node cannot do, or a node that is not there, is refused.
    EXPECT_EQ(backend.invokeAccessibleAction(window, buttonKey, AccessibleAction::Select), 0);
    EXPECT_EQ(backend.invokeAccessibleAction(window, 4242, AccessibleAction::Click), 0);
    EXPECT_EQ(shown().clicks, 1);
}

TEST_F(AccessibleTreeTest, ARequestedActionRunsFromTheMessageLoop)
{
    ASSERT_EQ(requestAccessibleAction(window, buttonKey, AccessibleAction::Click), 1);
    EXPECT_EQ(shown().clicks, 0);
    pumpMessages();
    EXPECT_EQ(shown().clicks, 1);
    EXPECT_EQ(requestAccessibleAction(987654, buttonKey, AccessibleAction::Click), 0);
}

TEST_F(AccessibleTreeTest, NoticesOfADeadWindowAreDropped)
{
    destroyWindow(window);
    notifyAccessibleChange(window, labelKey, AccessibleChange::Name);
    EXPECT_TRUE(backend.accessibleNotices().empty());
    AccessibleNode root;
    EXPECT_EQ(backend.accessibleTree(window, root), 0);
}

AccessibleNode node(uint32_t key, std::vector<AccessibleNode> children = {})
{
    AccessibleNode made;
    made.key = key;
    made.children = std::move(children);
    return made;
}

// The keys, depth first.
void collectKeys(const AccessibleNode& root, std::vector<uint32_t>& keys)
{
    for (const AccessibleNode& child : root.children) {
        keys.push_back(child.key);
        collectKeys(child, keys);
    }
}

TEST_F(AccessibleTreeTest, AnUnsoundAnswerIsCleanedBeforeAnyoneReadsIt)
{
    // Ten levels, keys 101 (top) to 110.
    AccessibleNode deep = node(110);
    for (uint32_t key = 109; key > 100; --key)
        deep = node(key, { deep });
    struct Case {
        const char* name;
        AccessibleNode tree;
        std::vector<uint32_t> keys;
    };
    const Case cases[] = {
        { "a repeated key drops the later node and its children",
            node(0, { node(1, { node(2) }), node(3, { node(1, { node(4) }) }), node(2) }), { 1, 2, 3 } },
        { "a control cannot be key 0", node(0, { node(0, { node(5) }), node(6) }), { 6 } },
        { "nothing below the eighth level", node(0, { deep }), { 101, 102, 103, 104, 105, 106, 107, 108 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown().tree = c.tree;
        AccessibleNode root;
        ASSERT_EQ(backend.accessibleTree(window, root), 1);
        std::vector<uint32_t> keys;
        collectKeys(root, keys);
        EXPECT_EQ(keys, c.keys);
    }
}

TEST_F(AccessibleTreeTest, NamesAndValuesAreBounded)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        AccessibleValue given;
        AccessibleValue kept;
    };
    const Case cases[] = {
        { "in range", { 30, 0, 100 }, { 30, 0, 100 } },
        { "above", { 130, 0, 100 }, { 100, 0, 100 } },
        { "range reversed", { 5, 10, 0 }, { 5, 0, 10 } },
        { "not a number", { nan, 2, nan }, { 2, 2, 2 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AccessibleNode slider = node(3);
        slider.role = AccessibleRole::Slider;
        slider.value = c.given;
        // 1023 bytes and then a two-byte character: the character does not fit.
        slider.name = std::string(accessibleMaxNameBytes - 1, 'a') + "中文";
        shown().tree = node(0, { slider });
        AccessibleNode root;
        ASSERT_EQ(backend.accessibleTree(window, root), 1);
        const AccessibleNode& kept = root.children.at(0);
        EXPECT_EQ(kept.name, std::string(accessibleMaxNameBytes - 1, 'a'));
        ASSERT_TRUE(kept.value.has_value());
        EXPECT_EQ(kept.value->current, c.kept.current);
        EXPECT_EQ(kept.value->minimum, c.kept.minimum);
        EXPECT_EQ(kept.value->maximum, c.kept.maximum);
    }
}

TEST_F(AccessibleTreeTest, AHugeAnswerIsCutAtTheNodeLimit)
{
    AccessibleNode list = node(1);
    for (uint32_t key = 2; key < accessibleMaxNodes + 100; ++key)
        list.children.push_back(node(key));
    shown().tree = node(0, { list });
    AccessibleNode root;
    ASSERT_EQ(backend.accessibleTree(window, root), 1);
    EXPECT_EQ(root.children.at(0).children.size() + 1, accessibleMaxNodes);
}

TEST_F(AccessibleTreeTest, AProcedureThatAnswersNoTreeLeavesAnEmptyPanel)
{
    shown().answers = false;
    AccessibleNode root = node(5, { node(6) });
    EXPECT_EQ(backend.accessibleTree(window, root), 0);
    EXPECT_TRUE(root.children.empty());
}

} // namespace
} // namespace plattest
