/*
 * Drives scene objects through creation, activation, frames and destruction and compares the
 * outcome with exact expected lists. Recorder and the classes built on it append a tagged entry to
 * the shared vector for each lifecycle call, so a test reads the order of events straight from it,
 * while Thrower raises an exception from one chosen call. Because the vector outlives a single
 * test, the fixture empties it during set-up, and tests empty it again between phases. The later
 * tests cover look-ups by path and type, sibling order and rectangle layout, and there a recorder
 * is just a component to find.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Shared by all recorders in these tests, so entries from different objects land in one list in
// the order they happened. Clear it before the phase to be checked, or entries from building the
// scene end up in the comparison.
std::vector<std::string> calls;

class Recorder : public Behaviour {
public:
    // Prefix of each entry, which tells recorders apart: tag "p" gives "p.Update". Two recorders
    // with the same tag could not be told apart in the list.
    std::string tag;
    explicit Recorder(std::string t = "r") : tag(std::move(t)) {}

protected:
    void Awake() override { calls.push_back(tag + ".Awake"); }
    void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
    void Start() override { calls.push_back(tag + ".Start"); }
    void Update() override { calls.push_back(tag + ".Update"); }
    void LateUpdate() override { calls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
};

// Adds nothing to Recorder but a distinct type, so that a look-up for Recorder can be tried on an
// object that holds only a derived class.
class Special : public Recorder {};

// A recorder that runs a hook from its destroy handler.
class Hooked : public Recorder {
public:
    using Recorder::Recorder;
    // May stay empty. A test sets it after adding the component, so it can capture objects that
    // were made later than the component itself.
    std::function<void()> onDestroy;

protected:
    void OnDestroy() override {
        // Recorded before the hook runs, so whatever the hook causes appears after this
        // component's own OnDestroy entry in the expected lists.
        Recorder::OnDestroy();
        // Calling an empty std::function would throw std::bad_function_call, hence the test.
        if (onDestroy) onDestroy();
    }
};

// Throws once from the call it is told: a lifecycle call, or a step of a routine it starts.
class Thrower : public Behaviour {
public:
    explicit Thrower(std::string call) : throwIn(std::move(call)) {}
    // Name of the call that is to fail, or "routine" for the coroutine step. It is empty once the
    // exception has been thrown, which disarms the component.
    std::string throwIn;

protected:
    void Awake() override { ThrowIn("Awake"); }
    void OnEnable() override { ThrowIn("OnEnable"); }
    void Start() override {
        // In this mode the ThrowIn below does not match, so Start itself completes and the failure
        // comes from the coroutine.
        if (throwIn == "routine") StartCoroutine(FailLater());
        ThrowIn("Start");
    }
    void Update() override { ThrowIn("Update"); }
    void LateUpdate() override { ThrowIn("LateUpdate"); }
    void OnDisable() override { ThrowIn("OnDisable"); }
    void OnDestroy() override { ThrowIn("OnDestroy"); }

private:
    void ThrowIn(const std::string& call) {
        if (call != throwIn) return;
        // Cleared before the throw, so that a call that recurs fails just once. With "Update" left
        // in place, both frames of a two-frame run would log an exception, and the test expects
        // exactly one message.
        throwIn.clear();
        // Builds the text from the argument, since the member has just been emptied. "Update"
        // gives "Update failed".
        throw std::runtime_error(call + " failed");
    }
    Routine FailLater() {
        // Suspends first, so the exception is raised when the engine resumes the routine and not
        // inside the StartCoroutine call in Start.
        co_await NextFrame{};
        ThrowIn("routine");
    }
};

class ObjectTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A test that ended with entries in the list would otherwise pass them on to the next one
        // in the same process.
        calls.clear();
    }
};

TEST_F(ObjectTest, HandlesReadNullOnceDestructionTakesEffect) {
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child", parent->GetTransform());
    Ref<SceneObject> parentRef(parent), childRef(child);
    Ref<Recorder> component(child->Add<Recorder>());

    // Only the parent is destroyed, yet the handles to the child and to the child's component must
    // turn null with it.
    Object::Destroy(parent);
    EXPECT_TRUE(parentRef) << "Destroy waits for the end of the frame";
    EXPECT_TRUE(component);
    Engine::Tick();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(component);
    EXPECT_TRUE(parentRef == nullptr);

    SceneObject* other = SceneObject::Create("other");
    Ref<SceneObject> otherRef(other);
    // The immediate form needs no tick: the handle must read null on the very next line.
    Object::DestroyNow(other);
    EXPECT_FALSE(otherRef);
}

// Each case builds a tree whose destroy handler alters that same tree while it is being taken
// down. The teardown must neither skip an object, visit one twice nor go on with a stale child or
// component list, and the exact call list shows all three.
TEST_F(ObjectTest, TeardownCopesWithDestroyHandlersThatChangeTheTree) {
    struct Case {
        const char* name;
        std::function<SceneObject*()> build;  // the tree to destroy
        std::vector<std::string> calls;       // from the destruction on
    } cases[] = {
        {"a child made by a destroy handler",
         [] {
             SceneObject* root = SceneObject::Create("root");
             // Objects are captured by value as raw pointers; capturing the local variables by
             // reference would leave them dangling once the build function returns.
             root->Add<Hooked>("r")->onDestroy = [root] {
                 // Made when the root's own component is already being destroyed. The new child
                 // still awakes and is enabled, and must then be taken down as well, so the
                 // teardown has to look for children again after the handlers have run.
                 SceneObject::Create("late", root->GetTransform())->Add<Recorder>("late");
             };
             return root;
         },
         {"r.OnDisable", "r.OnDestroy", "late.Awake", "late.OnEnable", "late.OnDisable", "late.OnDestroy"}},
        {"siblings destroyed by a destroy handler",
         [] {
             SceneObject* root = SceneObject::Create("root");
             SceneObject* a = SceneObject::Create("a", root->GetTransform());
             SceneObject* b = SceneObject::Create("b", root->GetTransform());
             a->Add<Recorder>("a");
             b->Add<Recorder>("b");
             // The hook sits on the last child. The expected list starts with c, so the teardown
             // reaches it before a and b; the handler then removes both, and neither may be
             // destroyed a second time afterwards.
             SceneObject::Create("c", root->GetTransform())->Add<Hooked>("c")->onDestroy = [a, b] {
                 Object::DestroyNow(a);
                 Object::DestroyNow(b);
             };
             return root;
         },
         {"c.OnDisable", "c.OnDestroy", "a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"}},
        {"components removed and added by a destroy handler",
         [] {
             SceneObject* root = SceneObject::Create("root");
             auto* first = root->Add<Hooked>("first");
             auto* second = root->Add<Recorder>("second");
             first->onDestroy = [root, second] {
                 Object::DestroyNow(second);
                 // Three additions make the component list grow while it is being taken down. All
                 // three awake, and only then are they disabled and destroyed, in the order they
                 // were added.
                 for (const char* tag : {"late1", "late2", "late3"}) root->Add<Recorder>(tag);
             };
             return root;
         },
         {"first.OnDisable", "first.OnDestroy", "second.OnDisable", "second.OnDestroy", "late1.Awake", "late1.OnEnable",
          "late2.Awake", "late2.OnEnable", "late3.Awake", "late3.OnEnable", "late1.OnDisable", "late1.OnDestroy",
          "late2.OnDisable", "late2.OnDestroy", "late3.OnDisable", "late3.OnDestroy"}},
        {"the dying tree destroyed again by a destroy handler",
         [] {
             SceneObject* root = SceneObject::Create("root");
             SceneObject* child = SceneObject::Create("child", root->GetTransform());
             child->Add<Hooked>("child")->onDestroy = [root, child] {
                 // Re-entrant calls on objects whose destruction has already begun. They must have
                 // no effect: child and root each show one OnDisable and one OnDestroy, the
                 // child's first.
                 Object::DestroyNow(root);
                 Object::DestroyNow(child);
             };
             root->Add<Recorder>("root");
             return root;
         },
         {"child.OnDisable", "child.OnDestroy", "root.OnDisable", "root.OnDestroy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<SceneObject> root(c.build());
        // Drops the Awake and OnEnable entries from building the tree, so the list starts at the
        // destruction.
        calls.clear();
        Object::DestroyNow(root);
        EXPECT_FALSE(root);
        EXPECT_EQ(calls, c.calls);
        Engine::RunFrames(2);  // nothing destroyed is still updated
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(ObjectTest, LifecycleFollowsCreationActivityAndDestruction) {
    SceneObject* object = SceneObject::Create("o");
    object->Add<Recorder>();
    SceneObject::Create("p")->Add<Recorder>("p");
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "p.Awake", "p.OnEnable"}));
    calls.clear();
    Engine::Tick();
    Engine::Tick();
    // In the first frame each Start comes before any Update. The second frame has no Start,
    // because it runs once per component.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Start", "p.Start", "r.Update", "p.Update", "r.LateUpdate",
                                               "p.LateUpdate", "r.Update", "p.Update", "r.LateUpdate", "p.LateUpdate"}))
        << "every update of a frame before any late update";

    calls.clear();
    object->SetActive(false);
    Engine::Tick();
    // Enabling again brings OnEnable but no second Awake or Start. The object also keeps its
    // place: r.Update still comes before p.Update.
    object->SetActive(true);
    // Takes effect at the end of the next frame, so r still gets its Update and LateUpdate there
    // before OnDisable and OnDestroy.
    Object::Destroy(object);
    Engine::Tick();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"r.OnDisable", "p.Update", "p.LateUpdate", "r.OnEnable", "r.Update", "p.Update",
                                        "r.LateUpdate", "p.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(ObjectTest, AnExceptionFromALifecycleCallIsLoggedWithThePathAndTheFrameGoesOn) {
    std::vector<std::string> logged;
    Debug::OnLogMessage().Subscribe([&](const std::string& message, LogType type) {
        if (type == LogType::Exception) logged.push_back(message);
    });
    SceneObject::Create("bystander")->Add<Recorder>("by");
    // Gets the bystander's Awake, OnEnable and Start out of the way, so that inside the loop it
    // adds only Update and LateUpdate entries.
    Engine::Tick();
    for (const char* call :
         {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnDestroy", "routine"}) {
        SCOPED_TRACE(call);
        logged.clear();
        calls.clear();
        SceneObject* root = SceneObject::Create("root");
        SceneObject* child = SceneObject::Create("child", root->GetTransform());
        child->Add<Thrower>(call);
        // Two frames are needed for the "routine" case: the coroutine starts in the first and
        // fails when it is resumed.
        Engine::RunFrames(2);
        // Together with the Destroy below, this leads the component through OnDisable and
        // OnDestroy too, so one sequence serves all eight failing calls. With the two frames
        // before it and the tick after it, three frames run, hence three Update and LateUpdate
        // pairs from the bystander.
        child->SetActive(false);
        Object::Destroy(root);
        Engine::Tick();
        // Exactly one message per case. For "OnDestroy" the full path must still be known although
        // the root is being destroyed as well.
        EXPECT_EQ(logged, (std::vector<std::string>{"Exception in /root/child: " + std::string(call) + " failed"}));
        EXPECT_EQ(calls, (std::vector<std::string>{"by.Update", "by.LateUpdate", "by.Update", "by.LateUpdate",
                                                   "by.Update", "by.LateUpdate"}))
            << "the other behaviours run in every frame";
    }
}

TEST_F(ObjectTest, InactiveObjectsWakeWhenFirstActivated) {
    SceneObject* parent = SceneObject::Create("parent");
    // Switched off before the child exists, so the child is inactive in the hierarchy from the
    // start although its own flag was never touched.
    parent->SetActive(false);
    SceneObject* child = SceneObject::Create("child", parent->GetTransform());
    child->Add<Recorder>();
    auto* disabled = child->Add<Recorder>("d");
    // Awake depends on the object being active, OnEnable on the component being enabled too.
    // Activating the parent therefore gives d.Awake alone, and d.OnEnable waits until the
    // component is switched on.
    disabled->SetEnabled(false);
    EXPECT_TRUE(calls.empty());
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "d.Awake"}));
    calls.clear();
    disabled->SetEnabled(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"d.OnEnable"}));
}

TEST_F(ObjectTest, FindsByAbsoluteAndRelativePathAndComponentsByType) {
    SceneObject* canvas = SceneObject::Create("UICanvas");
    SceneObject* views = SceneObject::Create("Views", canvas->GetTransform());
    SceneObject* camera = SceneObject::Create("UICamera", canvas->GetTransform());
    SceneObject* deep = SceneObject::Create("Deep", views->GetTransform());
    deep->Add<Special>();
    camera->Add<Recorder>();

    EXPECT_EQ(SceneObject::Find("/UICanvas"), canvas);
    EXPECT_EQ(SceneObject::Find("/UICanvas/UICamera"), camera);
    EXPECT_EQ(SceneObject::Find("/Views"), nullptr) << "an absolute path starts at a root";
    // Without a leading slash the name is matched below the roots as well: this object lies two
    // levels down.
    EXPECT_EQ(SceneObject::Find("Deep"), deep);
    EXPECT_EQ(canvas->GetTransform()->Find("Views/Deep"), deep->GetTransform());
    EXPECT_EQ(canvas->GetTransform()->Find("Views/Missing"), nullptr);

    // Hides Deep and its Special from path look-ups and from the default component search, which
    // leaves one Recorder, on the camera. Get on the object itself still finds the component.
    views->SetActive(false);
    EXPECT_EQ(SceneObject::Find("/UICanvas/Views/Deep"), nullptr) << "inactive objects are not found";
    EXPECT_EQ(canvas->GetAllInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(canvas->GetAllInChildren<Recorder>(Inactive::Included).size(), 2u) << "derived types match";
    EXPECT_NE(deep->Get<Recorder>(), nullptr);
}

TEST_F(ObjectTest, TypedFindByPathReturnsTheObjectItsTransformOrAComponent) {
    // The third argument gives the object a RectTransform, which the typed look-up of Menu/Title
    // below depends on.
    SceneObject* view = SceneObject::Create("View(Clone)", SceneObject::Create("UICanvas")->GetTransform(), true);
    SceneObject* menu = SceneObject::Create("Menu", view->GetTransform(), true);
    SceneObject* title = SceneObject::Create("Title", menu->GetTransform(), true);
    auto* special = title->Add<Special>();
    std::vector<std::string> errors;
    Debug::OnLogMessage().Subscribe([&](const std::string& message, LogType type) {
        if (type == LogType::Error) errors.push_back(message);
    });

    const Transform* from = view->GetTransform();
    EXPECT_EQ(from->Find<SceneObject>("Menu"), menu);
    EXPECT_EQ(from->Find<RectTransform>("Menu/Title"), title->GetTransform());
    EXPECT_EQ(from->Find<Recorder>("Menu/Title"), special) << "derived types match";
    EXPECT_EQ(menu->GetTransform()->Find<SceneObject>(""), menu) << "the empty path is the object itself";
    EXPECT_TRUE(errors.empty());

    // Shared middle of the messages. It opens with the quote that closes the searched path and
    // names the object the search started from.
    const std::string where = "\" under /UICanvas/View(Clone): ";
    const struct {
        // Look-ups for different types return unrelated pointer types; const void* lets one
        // function type hold them all, as only null matters here.
        std::function<const void*()> find;
        std::string logged;
    } misses[] = {
        {[&] { return from->Find<SceneObject>("Menu/Caption"); },
         "No engine::SceneObject at \"Menu/Caption" + where + "\"Caption\" is missing"},
        {[&] { return from->Find<SceneObject>("Menus/Title"); },
         "No engine::SceneObject at \"Menus/Title" + where + "\"Menus\" is missing"},
        {[&] { return from->Find<Camera>("Menu/Title/Icon/Image"); },
         "No engine::Camera at \"Menu/Title/Icon/Image" + where + "\"Icon\" is missing"},
        {[&] { return from->Find<Camera>("Menu/Title"); },
         "No engine::Camera at \"Menu/Title" + where + "the object has none"},
    };
    // The message names the first step that fails, not the last: for Menu/Title/Icon/Image it is
    // Icon. When the whole path exists but the component does not, it says so instead.
    for (const auto& miss : misses) {
        SCOPED_TRACE(miss.logged);
        errors.clear();
        EXPECT_EQ(miss.find(), nullptr);
        EXPECT_EQ(errors, std::vector<std::string>{miss.logged});
    }

    errors.clear();
    EXPECT_EQ(from->Find<SceneObject>("Menu/Caption", Lookup::Optional), nullptr);
    EXPECT_EQ(from->Find<Camera>("Menu/Title", Lookup::Optional), nullptr);
    EXPECT_EQ(from->Find<Special>("Menu/Title", Lookup::Optional), special);
    EXPECT_TRUE(errors.empty()) << "an optional look-up misses quietly";
}

TEST_F(ObjectTest, SiblingOrderAndReparenting) {
    SceneObject* parent = SceneObject::Create("p");
    SceneObject* a = SceneObject::Create("a", parent->GetTransform());
    SceneObject* b = SceneObject::Create("b", parent->GetTransform());
    SceneObject* c = SceneObject::Create("c", parent->GetTransform());
    // Changes the order from a, b, c to c, a, b, so a moves from index 0 to 1.
    c->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(parent->GetTransform()->GetChild(0), c->GetTransform());
    EXPECT_EQ(a->GetTransform()->GetSiblingIndex(), 1);

    SceneObject* other = SceneObject::Create("other");
    other->GetTransform()->SetLocalPosition({10, 0, 0});
    b->GetTransform()->SetLocalPosition({1, 2, 3});
    // Keeping the world position (1,2,3) under a parent at x = 10 needs a local x of 1 - 10 = -9.
    b->GetTransform()->SetParent(other->GetTransform(), KeepPose::World);
    EXPECT_EQ(b->GetTransform()->Position(), (Vector3{1, 2, 3})) << "world position kept";
    EXPECT_EQ(b->GetTransform()->LocalPosition(), (Vector3{-9, 2, 3}));
    // Carries the local (-9,2,3) over unchanged, so this time it is the world position that moves.
    // The children are then c, a, b, which puts b at index 2.
    b->GetTransform()->SetParent(parent->GetTransform(), KeepPose::Local);
    EXPECT_EQ(b->GetTransform()->LocalPosition(), (Vector3{-9, 2, 3})) << "local values kept";
    EXPECT_EQ(b->GetTransform()->GetSiblingIndex(), 2) << "reparented objects become the last child";
}

// Size is the anchor span times the parent's size plus sizeDelta: full stretch over 400 × 200 with
// (-40, -20) gives 360 × 180. The rectangle is measured from the pivot, so a centred pivot puts
// its corner at (-180, -90).
TEST_F(ObjectTest, RectTransformRectsFollowAnchors) {
    struct Case {
        Vector2 anchorMin, anchorMax, sizeDelta, anchoredPosition, pivot;
        Rect rect;
        // Where the pivot lies, measured from the parent's pivot. Anchored to the top left of a
        // centred 400 × 200 parent with no offset, that is (-200, 100).
        Vector3 position;
    } cases[] = {
        {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {-200, -100, 400, 200}, {0, 0, 0}},
        {{0, 0}, {1, 1}, {-40, -20}, {0, 0}, {0.5f, 0.5f}, {-180, -90, 360, 180}, {0, 0, 0}},
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {0.5f, 0.5f}, {-50, -25, 100, 50}, {10, 20, 0}},
        {{0, 1}, {0, 1}, {100, 50}, {0, 0}, {0, 1}, {0, -50, 100, 50}, {-200, 100, 0}},
    };
    SceneObject* parent = SceneObject::Create("parent", nullptr, true);
    auto* parentRect = static_cast<RectTransform*>(parent->GetTransform());
    // With no parent to stretch against, the size delta is the size itself, and the case numbers
    // all build on 400 × 200.
    parentRect->SetSizeDelta({400, 200});
    for (const Case& c : cases) {
        auto* rect =
            static_cast<RectTransform*>(SceneObject::Create("child", parent->GetTransform(), true)->GetTransform());
        rect->SetAnchorMin(c.anchorMin);
        rect->SetAnchorMax(c.anchorMax);
        rect->SetSizeDelta(c.sizeDelta);
        rect->SetPivot(c.pivot);
        rect->SetAnchoredPosition(c.anchoredPosition);
        EXPECT_EQ(rect->GetRect(), c.rect);
        EXPECT_EQ(rect->LocalPosition(), c.position);
    }
}

}  // namespace
