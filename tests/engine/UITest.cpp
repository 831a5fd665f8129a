#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Image.h"
#include "engine/UI/InputField.h"
#include "engine/UI/RectMask.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "support/PointerSteps.h"

namespace {

using namespace engine;
using testing_support::MoveTo;
using testing_support::Press;
using testing_support::Release;

// A dialog view as the app writes them: it finds its widgets through template references.
class TestDialog : public Behaviour {
 public:
  ENGINE_COMPONENT(TestDialog)
  void SerializeFields(FieldVisitor& v) override {
    v("title", title);
    v("ok", ok);
  }
  Ref<Text> title;
  Ref<Button> ok;
};
ENGINE_REGISTER_COMPONENT(TestDialog)

// Logs the pointer events it receives.
class Probe : public Behaviour,
              public IPressHandler,
              public IReleaseHandler,
              public IClickHandler,
              public IDragStartHandler,
              public IDragHandler,
              public IDragEndHandler {
 public:
  std::vector<std::string> log;
  void OnPointerDown(PointerEvent& e) override { log.push_back("down " + e.pointerPress->Name()); }
  void OnPointerUp(PointerEvent& e) override { log.push_back("up " + e.pointerPress->Name()); }
  void OnPointerClick(PointerEvent&) override { log.push_back("click"); }
  void OnDragStart(PointerEvent&) override { log.push_back("begin"); }
  void OnDrag(PointerEvent& e) override { log.push_back("drag " + std::to_string(static_cast<int>(e.delta.x))); }
  void OnDragEnd(PointerEvent&) override { log.push_back("end"); }
};

RectTransform* RectOf(SceneObject* object) { return static_cast<RectTransform*>(object->transform()); }

class UITest : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  void TearDown() override {
    Text::SetMeasurer(nullptr);
    Engine::Reset();
  }

  // A new scene: an 800×600 screen, an event system and a canvas whose units are pixels.
  void Fresh() {
    Engine::Reset();
    SetScreen(800, 600);
    clicked.clear();
    events = SceneObject::Create("EventSystem")->Add<EventSystem>();
    canvas = MakeCanvas("Canvas");
  }

  static void SetScreen(int width, int height) {
    DeviceProfile device;
    device.width = width;
    device.height = height;
    device.safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    Screen::SetDevice(device);
  }

  static SceneObject* MakeCanvas(const char* name) {
    SceneObject* root = SceneObject::Create(name, nullptr, true);
    root->Add<Canvas>();
    auto* scaler = root->Add<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->SetReferenceResolution({800, 600});
    return root;
  }

  // An element covering `area` of its parent, measured from the parent's bottom-left corner.
  static SceneObject* Element(const char* name, SceneObject* parent, Rect area) {
    SceneObject* object = SceneObject::Create(name, parent->transform(), true);
    RectTransform* rt = RectOf(object);
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition({area.x, area.y});
    rt->SetSizeDelta(area.size());
    return object;
  }

  Button* MakeButton(const char* name, SceneObject* parent, Rect area) {
    SceneObject* object = Element(name, parent, area);
    object->Add<Image>();
    auto* button = object->Add<Button>();
    button->onClick.AddListener([this, name] { clicked.push_back(name); });
    return button;
  }

  InputField* MakeInputField(Rect area) {
    SceneObject* object = Element("Field", canvas, area);
    object->Add<Image>();
    auto* field = object->Add<InputField>();
    field->textComponent = Element("Text", object, {0, 0, area.width, area.height})->Add<Text>();
    field->placeholder = Element("Placeholder", object, {0, 0, area.width, area.height})->Add<Text>();
    return field;
  }

  static void Click(Vector2 at) {
    Press(at);
    Release(at);
  }

  EventSystem* events = nullptr;
  SceneObject* canvas = nullptr;
  std::vector<std::string> clicked;
};

// --- canvas

TEST_F(UITest, CanvasCoversTheScreenInScaledUnits) {
  using Mode = CanvasScaler::ScaleMode;
  const struct {
    int width, height;
    Mode mode;
    Vector2 reference;
    float match;
    float constantFactor;
    Vector2 canvasSize;
  } cases[] = {
      {800, 600, Mode::ScaleWithScreenSize, {800, 600}, 0, 1, {800, 600}},
      {1600, 1200, Mode::ScaleWithScreenSize, {800, 600}, 0, 1, {800, 600}},
      {1600, 600, Mode::ScaleWithScreenSize, {800, 600}, 0, 1, {800, 300}},
      {1600, 600, Mode::ScaleWithScreenSize, {800, 600}, 1, 1, {1600, 600}},
      {1600, 600, Mode::ScaleWithScreenSize, {800, 600}, 0.5f, 1, {1131.371f, 424.264f}},
      {2048, 3640, Mode::ScaleWithScreenSize, {3640, 2048}, 1, 1, {1152.281f, 2048}},
      {1280, 720, Mode::ConstantPixelSize, {800, 600}, 0, 2, {640, 360}},
      {1820, 1024, Mode::WholeReference, {3640, 2048}, 0, 1, {3640, 2048}},
      {960, 720, Mode::WholeReference, {3640, 2048}, 0, 1, {3640, 2730}},
      {1680, 720, Mode::WholeReference, {3640, 2048}, 0, 1, {4778.667f, 2048}},
      {720, 1280, Mode::WholeReference, {3640, 2048}, 1, 1, {3640, 6471.111f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match));
    Fresh();
    auto* scaler = canvas->Get<CanvasScaler>();
    scaler->uiScaleMode = c.mode;
    scaler->referenceResolution = c.reference;
    scaler->matchWidthOrHeight = c.match;
    scaler->scaleFactor = c.constantFactor;
    SetScreen(c.width, c.height);
    Engine::Tick();

    Rect rect = RectOf(canvas)->rect();
    EXPECT_NEAR(rect.width, c.canvasSize.x, 0.01f);
    EXPECT_NEAR(rect.height, c.canvasSize.y, 0.01f);
    EXPECT_NEAR(canvas->Get<Canvas>()->ScaleFactor(), static_cast<float>(c.width) / c.canvasSize.x, 1e-4f);
    Vector3 corners[4];
    RectOf(canvas)->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, 0, 0.01f);
    EXPECT_NEAR(corners[0].y, 0, 0.01f);
    EXPECT_NEAR(corners[2].x, static_cast<float>(c.width), 0.01f);
    EXPECT_NEAR(corners[2].y, static_cast<float>(c.height), 0.01f);
  }
}

TEST_F(UITest, NewReferenceResolutionShowsInTheRectAtOnce) {
  Engine::Tick();
  canvas->Get<CanvasScaler>()->SetReferenceResolution({400, 300});
  EXPECT_EQ(RectOf(canvas)->rect().size(), (Vector2{400, 300}));
}

// --- raycasts

TEST_F(UITest, RaycastsListTopmostFirstAcrossCanvasesAndSiblings) {
  SceneObject* back = Element("Back", canvas, {100, 100, 200, 200});
  back->Add<Image>();
  SceneObject* front = Element("Front", canvas, {150, 150, 200, 200});
  front->Add<Image>();
  Element("Label", front, {0, 0, 50, 50})->Add<Text>();
  SceneObject* lower = MakeCanvas("Lower");
  Element("Backdrop", lower, {0, 0, 800, 600})->Add<Image>();
  canvas->Get<Canvas>()->sortingOrder = 1;

  auto names = [this](Vector2 at) {
    std::vector<std::string> out;
    for (SceneObject* o : events->RaycastAll(at)) out.push_back(o->Name());
    return out;
  };
  EXPECT_EQ(names({160, 160}), (std::vector<std::string>{"Label", "Front", "Back", "Backdrop"}));
  EXPECT_EQ(names({120, 120}), (std::vector<std::string>{"Back", "Backdrop"}));
  EXPECT_EQ(names({320, 320}), (std::vector<std::string>{"Front", "Backdrop"}));

  canvas->Get<Canvas>()->sortingOrder = -1;
  EXPECT_EQ(names({120, 120}), (std::vector<std::string>{"Backdrop", "Back"}));

  lower->SetActive(false);
  MoveTo({50, 50});
  EXPECT_FALSE(events->IsPointerOverObject());
  MoveTo({120, 120});
  EXPECT_TRUE(events->IsPointerOverObject());
}

TEST_F(UITest, RaycastsFollowTheShapeOfRotatedAndScaledElements) {
  SceneObject* diamond = Element("Diamond", canvas, {300, 200, 100, 100});
  diamond->Add<Image>();
  RectOf(diamond)->SetPivot({0.5f, 0.5f});
  diamond->transform()->SetLocalEulerAngles({0, 0, 45});
  diamond->transform()->SetLocalScale({2, 2, 1});

  SceneObject* collapsed = Element("Collapsed", canvas, {600, 100, 100, 100});
  collapsed->Add<Image>();
  collapsed->transform()->SetLocalScale({0, 1, 1});

  // The diamond's centre is (300, 200), its corners 141 px away along the axes; the collapsed
  // element is the line x = 600 from y = 100 to 200.
  const struct {
    Vector2 point;
    bool hit;
  } cases[] = {
      {{300, 200}, true}, {{300, 335}, true}, {{435, 200}, true}, {{300, 345}, false}, {{395, 295}, false}, {{600, 150}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
    EXPECT_EQ(!events->RaycastAll(c.point).empty(), c.hit);
  }
}

TEST_F(UITest, RaycastsMissOutsideEnclosingMasks) {
  SceneObject* viewport = Element("Viewport", canvas, {100, 100, 200, 200});
  viewport->Add<RectMask>();
  SceneObject* inner = Element("Inner", viewport, {100, 0, 200, 100});
  auto* innerMask = inner->Add<RectMask>();
  Element("Item", inner, {-200, -200, 600, 600})->Add<Image>();

  // The item covers the screen; the masks meet in x 200..300, y 100..200.
  const struct {
    Vector2 point;
    bool hit;
  } cases[] = {
      {{250, 150}, true}, {{150, 150}, false}, {{350, 150}, false}, {{250, 250}, false}, {{50, 50}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
    EXPECT_EQ(!events->RaycastAll(c.point).empty(), c.hit);
  }

  innerMask->SetEnabled(false);
  EXPECT_FALSE(events->RaycastAll({150, 150}).empty()) << "a disabled mask clips nothing";
}

// --- clicks

TEST_F(UITest, ClickReachesTheButtonUnderThePointer) {
  Button* ok = MakeButton("OK", canvas, {100, 100, 200, 50});
  Element("Label", ok->sceneObject(), {0, 0, 200, 50})->Add<Text>();
  MakeButton("Cancel", canvas, {400, 100, 200, 50});

  Click({150, 120});
  EXPECT_EQ(clicked, (std::vector<std::string>{"OK"}));
  Click({450, 120});
  Click({50, 50});
  EXPECT_EQ(clicked, (std::vector<std::string>{"OK", "Cancel"}));
}

TEST_F(UITest, AClickHandlerThatThrowsIsLoggedAndInputGoesOn) {
  std::vector<std::string> logged;
  Debug::OnLogMessage().Subscribe([&](const std::string& message, LogType type) {
    if (type == LogType::Exception) logged.push_back(message);
  });
  MakeButton("Failing", canvas, {100, 100, 200, 50})->onClick.AddListener([] { throw std::runtime_error("no network"); });
  MakeButton("OK", canvas, {400, 100, 200, 50});

  Click({150, 120});
  EXPECT_EQ(logged, (std::vector<std::string>{"Exception in /Canvas/Failing (Button): no network"}));
  Click({450, 120});
  EXPECT_EQ(clicked, (std::vector<std::string>{"Failing", "OK"}));
}

TEST_F(UITest, PressGoesToTheNearestHandlerUpwardsAndTheReleaseToTheSameObject) {
  SceneObject* panel = Element("Panel", canvas, {0, 0, 400, 400});
  panel->Add<Image>();
  auto* probe = panel->Add<Probe>();
  MakeButton("OK", panel, {100, 100, 200, 50});

  Click({150, 120});
  EXPECT_EQ(probe->log, (std::vector<std::string>{"down Panel", "up Panel"}));
  EXPECT_EQ(clicked, (std::vector<std::string>{"OK"}));

  probe->log.clear();
  Press({50, 50});
  Release({55, 50});
  EXPECT_EQ(probe->log, (std::vector<std::string>{"down Panel", "up Panel", "click"}));
}

TEST_F(UITest, PressAndReleaseOnDifferentButtonsIsNoClick) {
  MakeButton("OK", canvas, {100, 100, 200, 50});
  MakeButton("Cancel", canvas, {400, 100, 200, 50});

  Press({150, 120});
  MoveTo({300, 120});
  Release({450, 120});
  EXPECT_TRUE(clicked.empty());

  Press({150, 120});
  Release({50, 50});
  EXPECT_TRUE(clicked.empty());
}

TEST_F(UITest, LaterSiblingsOverTheButtonBlockItsClickUnlessTheyLetRaycastsThrough) {
  const struct {
    const char* overlay;
    std::function<void(SceneObject*)> setup;
    bool clicked;
  } cases[] = {
      {"opaque", [](SceneObject*) {}, false},
      {"earlier sibling", [](SceneObject* o) { o->transform()->SetAsFirstSibling(); }, true},
      {"not a raycast target", [](SceneObject* o) { o->Get<Image>()->raycastTarget = false; }, true},
      {"disabled image", [](SceneObject* o) { o->Get<Image>()->SetEnabled(false); }, true},
      {"inactive", [](SceneObject* o) { o->SetActive(false); }, true},
      {"group not blocking raycasts", [](SceneObject* o) { o->Add<CanvasGroup>()->blocksRaycasts = false; }, true},
      {"group over a blocking child",
       [](SceneObject* o) {
         Element("Child", o, {0, 0, 800, 600})->Add<Image>();
         o->Add<CanvasGroup>()->blocksRaycasts = false;
       },
       true},
      {"disabled group",
       [](SceneObject* o) {
         auto* group = o->Add<CanvasGroup>();
         group->blocksRaycasts = false;
         group->SetEnabled(false);
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.overlay);
    Fresh();
    MakeButton("OK", canvas, {100, 100, 200, 50});
    SceneObject* overlay = Element("Overlay", canvas, {0, 0, 800, 600});
    overlay->Add<Image>();
    c.setup(overlay);

    Click({150, 120});
    EXPECT_EQ(clicked.size(), c.clicked ? 1u : 0u);
  }
}

TEST_F(UITest, OnlyEnabledInteractableButtonsFire) {
  const struct {
    const char* what;
    std::function<void(Button*, SceneObject* panel)> setup;
    bool clicked;
  } cases[] = {
      {"interactable", [](Button*, SceneObject*) {}, true},
      {"switched off", [](Button* b, SceneObject*) { b->interactable = false; }, false},
      {"disabled", [](Button* b, SceneObject*) { b->SetEnabled(false); }, false},
      {"panel group not interactable", [](Button*, SceneObject* p) { p->Add<CanvasGroup>()->interactable = false; }, false},
      {"own group ignores the panel's",
       [](Button* b, SceneObject* p) {
         p->Add<CanvasGroup>()->interactable = false;
         b->sceneObject()->Add<CanvasGroup>()->ignoreParentGroups = true;
       },
       true},
      {"panel group disabled",
       [](Button*, SceneObject* p) {
         auto* group = p->Add<CanvasGroup>();
         group->interactable = false;
         group->SetEnabled(false);
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    SceneObject* panel = Element("Panel", canvas, {0, 0, 800, 600});
    Button* button = MakeButton("OK", panel, {100, 100, 200, 50});
    c.setup(button, panel);

    Click({150, 120});
    EXPECT_EQ(clicked.size(), c.clicked ? 1u : 0u);
  }
}

TEST_F(UITest, QuickClicksOnTheSameObjectCountUp) {
  Time::SetClock(std::make_unique<SteppedClock>(0.1));
  SceneObject* target = Element("Target", canvas, {100, 100, 100, 100});
  target->Add<Image>();
  struct Counter : Behaviour, IClickHandler {
    std::vector<int> counts;
    void OnPointerClick(PointerEvent& e) override { counts.push_back(e.clickCount); }
  };
  auto* counter = target->Add<Counter>();

  Click({150, 150});
  Click({150, 150});
  Engine::RunFrames(5);
  Click({150, 150});
  EXPECT_EQ(counter->counts, (std::vector<int>{1, 2, 1}));
}

// --- drags

TEST_F(UITest, MovingPastTheThresholdWhileHeldDragsInsteadOfClicking) {
  const struct {
    const char* what;
    std::vector<Vector2> moves;
    std::vector<std::string> log;
  } cases[] = {
      {"still", {}, {"down List", "up List", "click"}},
      {"within the threshold", {{108, 100}, {100, 106}}, {"down List", "up List", "click"}},
      {"past the threshold", {{130, 100}, {160, 100}}, {"down List", "begin", "drag 30", "drag 30", "up List", "end"}},
      {"past and back", {{130, 100}, {100, 100}}, {"down List", "begin", "drag 30", "drag -30", "up List", "end"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    SceneObject* list = Element("List", canvas, {0, 0, 400, 400});
    list->Add<Image>();
    auto* probe = list->Add<Probe>();
    Element("Row", list, {0, 0, 400, 200})->Add<Image>();

    Press({100, 100});
    Vector2 at{100, 100};
    for (Vector2 m : c.moves) MoveTo(at = m);
    Release(at);
    EXPECT_EQ(probe->log, c.log);
  }
}

TEST_F(UITest, ASliderFollowsThePointerAlongItsDirection) {
  const struct {
    const char* what;
    Slider::Direction direction;
    Vector2 press, drag;
    float pressed, dragged;
    Vector2 handleMin, handleMax;  // the handle's anchors after the drag
  } cases[] = {
      {"left to right", Slider::Direction::LeftToRight, {150, 150}, {190, 120}, 0.25f, 0.45f, {0.45f, 0}, {0.45f, 1}},
      {"bottom to top", Slider::Direction::BottomToTop, {150, 150}, {120, 190}, 0.5f, 0.9f, {0, 0.9f}, {1, 0.9f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    SceneObject* track = Element("Track", canvas, {100, 100, 200, 100});
    track->Add<Image>();
    auto* slider = track->Add<Slider>();
    slider->direction = c.direction;
    slider->handleRect = RectOf(Element("Handle", track, {0, 0, 20, 20}));
    std::vector<float> values;
    slider->onValueChanged.AddListener([&values](float v) { values.push_back(v); });
    Press(c.press);
    MoveTo(c.drag);
    Release(c.drag);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_NEAR(values[0], c.pressed, 1e-5f);
    EXPECT_NEAR(values[1], c.dragged, 1e-5f);
    EXPECT_NEAR(slider->handleRect->AnchorMin().x, c.handleMin.x, 1e-5f);
    EXPECT_NEAR(slider->handleRect->AnchorMin().y, c.handleMin.y, 1e-5f);
    EXPECT_NEAR(slider->handleRect->AnchorMax().x, c.handleMax.x, 1e-5f);
    EXPECT_NEAR(slider->handleRect->AnchorMax().y, c.handleMax.y, 1e-5f);
  }
}

// --- text

TEST_F(UITest, PreferredSizeEstimatesCountCodePoints) {
  auto* text = Element("Label", canvas, {0, 0, 100, 20})->Add<Text>();
  const struct {
    const char* text;
    int fontSize;
    Vector2 size;
  } cases[] = {
      {"", 20, {0, 20}},
      {"Hello", 20, {55, 20}},
      {"汽车", 20, {40, 20}},
      {"ab 汽车", 10, {36.5f, 10}},
      {"ab\n汽车配", 10, {30, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    text->text = c.text;
    text->fontSize = c.fontSize;
    EXPECT_NEAR(text->PreferredWidth(), c.size.x, 1e-4f);
    EXPECT_NEAR(text->PreferredHeight(), c.size.y, 1e-4f);
  }

  Text::SetMeasurer([](const Text& t, int) { return Vector2{static_cast<float>(t.text.size()), 7}; });
  EXPECT_EQ(text->PreferredWidth(), 12);
  EXPECT_EQ(text->PreferredHeight(), 7);
  Text::SetMeasurer(nullptr);
  EXPECT_EQ(text->PreferredHeight(), 20);
}

TEST_F(UITest, BestFitDrawsTheLargestSizeThatFitsTheBoxBetweenItsBounds) {
  const struct {
    const char* name;
    const char* text;
    Vector2 box;
    bool bestFit;
    int minSize, maxSize, drawn, lines;
  } cases[] = {
      {"off: the font size", "加载中", {240, 90}, false, 24, 240, 14, 1},
      {"the box's height limits", "0", {160, 60}, true, 16, 160, 60, 1},
      {"the box's width limits", "加载中", {240, 90}, true, 24, 240, 80, 1},
      {"digits in a narrow box", "100", {90, 120}, true, 16, 160, 54, 1},
      {"two lines share the height", "加载\n中", {240, 90}, true, 8, 240, 45, 2},
      {"capped at the largest size", "0", {160, 60}, true, 16, 32, 32, 1},
      {"too long for any: the smallest", "正在加载车辆配置文件", {160, 60}, true, 24, 160, 24, 1},
      {"bounds the wrong way round: the smallest", "0", {160, 60}, true, 30, 20, 30, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* text = Element("Label", canvas, {0, 0, c.box.x, c.box.y})->Add<Text>();
    text->text = c.text;
    text->fontSize = 14;
    text->bestFit = c.bestFit;
    text->minSize = c.minSize;
    text->maxSize = c.maxSize;
    EXPECT_EQ(text->DrawnFontSize(), c.drawn);
    // Layouts measure the text as drawn.
    EXPECT_NEAR(text->PreferredHeight(), static_cast<float>(c.drawn * c.lines), 1e-4f);
  }
}

// --- input fields

TEST_F(UITest, InputFieldShowsItsTextOrThePlaceholder) {
  InputField* field = MakeInputField({100, 100, 300, 40});
  std::vector<std::string> changes;
  field->onValueChanged.AddListener([&changes](const std::string& t) { changes.push_back(t); });

  field->SetText("车型");
  EXPECT_EQ(field->textComponent->text, "车型");
  EXPECT_FALSE(field->placeholder->Enabled());
  field->SetText("车型");
  field->SetText("");
  EXPECT_EQ(field->textComponent->text, "");
  EXPECT_TRUE(field->placeholder->Enabled());
  EXPECT_EQ(changes, (std::vector<std::string>{"车型", ""}));
}

TEST_F(UITest, InputFieldCharacterLimitCountsCodePoints) {
  InputField* field = MakeInputField({100, 100, 300, 40});
  const struct {
    int limit;
    const char* text;
    const char* kept;
  } cases[] = {
      {0, "汽车配置器", "汽车配置器"},
      {3, "汽车配置器", "汽车配"},
      {5, "ab汽车cd", "ab汽车c"},
      {2, "🚗🚙🚕", "🚗🚙"},
      {4, "a车", "a车"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    field->characterLimit = c.limit;
    field->SetText(c.text);
    EXPECT_EQ(field->Text(), c.kept);
    EXPECT_EQ(field->textComponent->text, c.kept);
  }
}

TEST_F(UITest, InputFieldTakesKeyboardTextWhileFocusedByAClick) {
  InputField* field = MakeInputField({100, 100, 300, 40});
  field->characterLimit = 3;
  std::vector<std::string> ended;
  field->onEndEdit.AddListener([&ended](const std::string& t) { ended.push_back(t); });

  field->AppendInput("x");
  EXPECT_EQ(field->Text(), "");

  Click({150, 120});
  EXPECT_TRUE(field->IsFocused());
  field->AppendInput("汽");
  field->AppendInput("车配置");
  EXPECT_EQ(field->Text(), "汽车配");
  field->Backspace();
  EXPECT_EQ(field->Text(), "汽车");
  Click({150, 120});
  EXPECT_TRUE(field->IsFocused());
  EXPECT_TRUE(ended.empty());

  Click({600, 500});
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"汽车"}));
  field->Backspace();
  EXPECT_EQ(field->Text(), "汽车");

  field->interactable = false;
  Click({150, 120});
  EXPECT_FALSE(field->IsFocused());
}

TEST_F(UITest, TypedTextAndBackspaceReachOnlyTheFocusedField) {
  InputField* field = MakeInputField({100, 100, 300, 40});
  InputField* other = MakeInputField({100, 300, 300, 40});
  Input::TypeText("x");
  Engine::Tick();
  EXPECT_EQ(field->Text(), "") << "nothing has the focus";

  Click({150, 120});
  Input::TypeText("汽车");
  Input::TypeText("ab");
  Engine::Tick();
  Engine::Tick();
  EXPECT_EQ(field->Text(), "汽车ab") << "typed once, taken once";
  Input::PressKey(Key::Backspace);
  Engine::Tick();
  Input::ReleaseKey(Key::Backspace);
  Engine::Tick();
  EXPECT_EQ(field->Text(), "汽车a");
  EXPECT_EQ(other->Text(), "");
}

TEST_F(UITest, InputFieldTakesTheFramesTypedTextAndShowsTheComposition) {
  InputField* field = MakeInputField({100, 100, 300, 40});
  Click({150, 120});
  ASSERT_TRUE(field->IsFocused());
  struct Step {
    const char* typed;
    const char* composing;
    bool backspace;
    const char* text;
    const char* shown;
  } steps[] = {
      {"ab", "", false, "ab", "ab"},
      {"", "qi", false, "ab", "abqi"},
      {"汽", "", false, "ab汽", "ab汽"},
      {"", "", true, "ab", "ab"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.text);
    Input::TypeText(s.typed);
    Input::SetComposition(s.composing);
    if (s.backspace) Input::PressKey(Key::Backspace);
    Engine::Tick();
    if (s.backspace) Input::ReleaseKey(Key::Backspace);
    EXPECT_EQ(field->Text(), s.text);
    EXPECT_EQ(field->textComponent->text, s.shown);
  }
  Engine::Tick();
  EXPECT_EQ(field->Text(), "ab") << "typed text counts in its frame only";
}

// --- templates

constexpr const char* kDialog = R"({
  "name": "Dialog",
  "rect": {"sizeDelta": [400, 300]},
  "components": [
    {"type": "Image", "color": [0, 0, 0, 0.5]},
    {"type": "TestDialog", "title": "Title", "ok": "Buttons/OK"}
  ],
  "children": [
    {"name": "Title", "rect": {"anchoredPosition": [0, 100], "sizeDelta": [300, 40]},
     "components": [{"type": "Text", "text": "保存配置", "fontSize": 32, "raycastTarget": false}]},
    {"name": "Name", "rect": {"sizeDelta": [300, 40]},
     "components": [
       {"type": "Image"},
       {"type": "InputField", "textComponent": "Name/Text", "placeholder": "Name/Placeholder", "text": "跑车", "characterLimit": 8}
     ],
     "children": [
       {"name": "Text", "rect": {}, "components": [{"type": "Text"}]},
       {"name": "Placeholder", "rect": {}, "components": [{"type": "Text", "text": "输入名称"}]}
     ]},
    {"name": "Buttons", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 60]},
     "children": [
       {"name": "OK", "rect": {"anchoredPosition": [100, 0], "sizeDelta": [120, 40]},
        "components": [{"type": "Image"}, {"type": "Button"}],
        "children": [{"name": "Label", "rect": {}, "components": [{"type": "Text", "text": "确定"}]}]}
     ]}
  ]
})";

TEST_F(UITest, TemplateDialogIsWiredAndItsButtonClicks) {
  auto dialogTemplate = Template::Parse(kDialog, "Dialog");
  ASSERT_TRUE(dialogTemplate) << dialogTemplate.Error().message;
  SceneObject* dialog = Instantiate(**dialogTemplate, canvas->transform());
  auto* view = dialog->Get<TestDialog>();
  ASSERT_TRUE(view->title);
  ASSERT_TRUE(view->ok);
  EXPECT_EQ(view->title->text, "保存配置");
  EXPECT_EQ(view->title->fontSize, 32);
  int clicks = 0;
  view->ok->onClick.AddListener([&clicks] { ++clicks; });

  // The dialog spans (200, 150)–(600, 450); its button row sits at the bottom, OK right of centre.
  Click({500, 170});
  EXPECT_EQ(clicks, 1);
  Click({400, 170});
  EXPECT_EQ(clicks, 1);

  auto* field = dialog->transform()->Find("Name")->Get<InputField>();
  ASSERT_TRUE(field->textComponent);
  ASSERT_TRUE(field->placeholder);
  EXPECT_EQ(field->textComponent->text, "跑车");
  EXPECT_FALSE(field->placeholder->Enabled());
  Click({400, 300});
  field->AppendInput("四号");
  EXPECT_EQ(field->textComponent->text, "跑车四号");
}

}  // namespace
