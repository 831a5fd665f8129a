/*
 * Checks how templates become live objects and back: parsing a JSON document, instantiating it,
 * copying a live tree, capturing it to a document, and building scenes. Panel carries a field of
 * each kind the tests need, and its Awake records whether they were filled in by then. Exploding
 * makes a build fail halfway, and NewBehavioursWake then shows that the engine still wakes new
 * components. Most tests start from the document in kPanel, written as a resource or parsed
 * directly.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/UI/Image.h"
#include "support/EngineFixture.h"
#include "support/Fixtures.h"

using namespace engine;

namespace {

class Panel : public Behaviour {
public:
    ENGINE_COMPONENT(Panel)
    void SerializeFields(FieldVisitor& v) override {
        // These names are the keys of the component in a document, so a change here has to be made
        // in the JSON texts below as well.
        v("title", title);
        v("count", count);
        v("tint", tint);
        v("label", label);
        v("items", items);
        v("outside", outside);
    }
    std::string title;
    int count = 0;
    Color tint = Color::White();
    Ref<Transform> label;
    std::vector<Ref<SceneObject>> items;
    Ref<SceneObject> outside;
    bool awokeWithFields = false;

protected:
    // True only if both references are resolved by now. A component added with no document behind
    // it gets false.
    void Awake() override { awokeWithFields = label && !items.empty(); }
};
ENGINE_REGISTER_COMPONENT(Panel)

// A component that cannot be made.
class Exploding : public Component {
public:
    ENGINE_COMPONENT(Exploding)
    Exploding() { throw std::runtime_error("cannot be made"); }
};
ENGINE_REGISTER_COMPONENT(Exploding)

// Whether behaviours still wake: a new one is enabled at once.
bool NewBehavioursWake() {
    SceneObject* probe = SceneObject::Create("probe");
    bool woke = probe->Add<Panel>()->IsActiveAndEnabled();
    // Removed at once, so that no probe is left for later lookups or checks to meet.
    Object::DestroyNow(probe);
    return woke;
}

// Paths such as "Body/Label" start from the node that holds the component, not from the scene.
// Body is inactive, so the references and lookups also have to work through inactive objects.
constexpr const char* kPanel = R"({
  "name": "Panel",
  "layer": "UI",
  "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -10] },
  "components": [ { "type": "Panel", "title": "标题", "count": 3, "tint": "FF6A3DFF", "label": "Body/Label", "items": ["Body", "Body/Label"] } ],
  "children": [
    { "name": "Body", "active": false, "tag": "body", "transform": { "position": [1, 2, 3], "scale": [2, 2, 2] },
      "children": [ { "name": "Label" } ] }
  ]
})";

using TemplateTest = testing_support::EngineFixture;

TEST_F(TemplateTest, InstantiatesTreeWithFieldsBeforeAwake) {
    WriteResource("UI/Panel", kPanel);
    auto source = Resources::LoadTemplate("UI/Panel");
    ASSERT_TRUE(source);
    SceneObject* copy = Instantiate(*source);
    // Instantiate adds "(Clone)" to the name of the root only; the children keep theirs, as the
    // lookup of Body below shows.
    EXPECT_EQ(copy->Name(), "Panel(Clone)");
    EXPECT_EQ(copy->Layer(), Layers::ByName("UI"));
    auto* panel = copy->Get<Panel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->awokeWithFields) << "fields and references are set before Awake";
    EXPECT_EQ(panel->title, "标题");
    EXPECT_EQ(panel->count, 3);
    // The eight digits are red, green, blue and alpha, two each, and need no # in front.
    EXPECT_EQ(Rgba8::FromColor(panel->tint), (Rgba8{0xFF, 0x6A, 0x3D, 0xFF}));
    Transform* body = copy->GetTransform()->Find("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(body->GetSceneObject()->Tag(), "body");
    EXPECT_EQ(body->LocalPosition(), (Vector3{1, 2, 3}));
    // The same kind of path gives a Transform here and a SceneObject in items, according to the
    // type of the reference.
    EXPECT_EQ(panel->label.Get(), body->Find("Label"));
    ASSERT_EQ(panel->items.size(), 2u);
    EXPECT_EQ(panel->items[0].Get(), body->GetSceneObject());
    EXPECT_EQ(static_cast<RectTransform*>(copy->GetTransform())->SizeDelta(), (Vector2{-20, -10}));
}

TEST_F(TemplateTest, CaptureRoundTripsADocument) {
    auto source = Template::Parse(kPanel, "Panel");
    ASSERT_TRUE(source);
    SceneObject* copy = Instantiate(**source);
    // Takes off the "(Clone)" that Instantiate added. Left on, it would be captured, and the
    // second copy, renamed to Panel, could not match.
    copy->SetName("Panel");
    auto captured = Template::Capture(copy);
    auto reparsed = Template::Parse(captured->ToJson(), "Panel");
    ASSERT_TRUE(reparsed);
    // Compared as parsed JSON, so spacing and the order of keys do not count.
    EXPECT_EQ(nlohmann::json::parse((*reparsed)->ToJson()), nlohmann::json::parse(captured->ToJson()));
    SceneObject* second = Instantiate(**reparsed);
    second->SetName("Panel");
    EXPECT_EQ(nlohmann::json::parse(Template::Capture(second)->ToJson()), nlohmann::json::parse(captured->ToJson()))
        << "a copy of the captured tree captures to the same document";
}

// An image's own draw type must not take the key that names the component.
TEST_F(TemplateTest, ImagesKeepTheirDrawTypeThroughDocumentsAndCopies) {
    auto source =
        Template::Parse(R"({"name": "Card", "rect": {}, "components": [{"type": "Image", "imageType": 1}]})", "Card");
    ASSERT_TRUE(source);
    SceneObject* card = Instantiate(**source);
    ASSERT_NE(card->Get<Image>(), nullptr);
    EXPECT_EQ(card->Get<Image>()->type, Image::Type::Sliced);
    // Changed on the live object so that the copy can only get Filled from there; the document
    // said Sliced.
    card->Get<Image>()->type = Image::Type::Filled;
    SceneObject* copy = Instantiate(card);
    ASSERT_NE(copy->Get<Image>(), nullptr);
    EXPECT_EQ(copy->Get<Image>()->type, Image::Type::Filled);
}

TEST_F(TemplateTest, CopyingALiveTreeRetargetsInnerReferencesOnly) {
    SceneObject* elsewhere = SceneObject::Create("Elsewhere");
    SceneObject* original = Instantiate(*Template::Parse(kPanel, "Panel").Value());
    // Points outside the tree being copied, although the same object then becomes the parent of
    // the copy.
    original->Get<Panel>()->outside = elsewhere;
    SceneObject* copy = Instantiate(original, elsewhere->GetTransform());
    // Two suffixes: one from the template, one from copying the live object.
    EXPECT_EQ(copy->Name(), "Panel(Clone)(Clone)");
    EXPECT_EQ(copy->GetTransform()->Parent(), elsewhere->GetTransform());
    auto* panel = copy->Get<Panel>();
    // The label was inside the original, so the copy has to point at its own Body/Label and not at
    // the original's.
    EXPECT_EQ(panel->label.Get(), copy->GetTransform()->Find("Body/Label"));
    EXPECT_EQ(panel->outside.Get(), elsewhere);
}

// A node with children nested that many levels deep.
std::string Nested(int levels) {
    std::string document;
    for (int i = 0; i < levels; ++i) document += R"({"children": [)";
    document += "{}";
    for (int i = 0; i < levels; ++i) document += "]}";
    return document;
}

TEST_F(TemplateTest, MalformedDocumentsAreRefused) {
    // In order: no text, an object left open, an array at the top, an unknown layer and a
    // component without a type. The numbers after them fit a double, but a float ends near 3.4e38.
    // At 200000 levels, a reader that called itself for each level would run out of stack, so
    // depth has to be refused before that.
    const std::string documents[] = {
        "", "{", "[]", R"({"name": "x", "layer": "NoSuchLayer"})", R"({"components": [{}]})",
        // numbers beyond the float range, which could not be written back
        R"({"rect": {"sizeDelta": [1e300, 2]}})", R"({"transform": {"position": [0, -1e39, 0]}})",
        testing_support::FixtureText("crashes/template-size-beyond-float.json"),
        // children nested far beyond any real tree
        Nested(200000)};
    for (const std::string& doc : documents) {
        const auto parsed = Template::Parse(doc, "x");
        // Cut to 80 characters because the nested document is over three million long.
        EXPECT_FALSE(parsed) << doc.substr(0, 80);
        EXPECT_FALSE(parsed.Error().message.empty()) << doc.substr(0, 80);
    }
    EXPECT_TRUE(Template::Parse(Nested(400), "deep")) << "a deep tree of a sound depth reads";
    EXPECT_EQ(Resources::LoadTemplate("UI/Missing"), nullptr);
    // A name that climbs out of the resources folders finds nothing, the same as a missing one.
    EXPECT_EQ(Resources::LoadTemplate("../outside"), nullptr);
}

TEST_F(TemplateTest, BadFieldValuesAreReportedAndSkipped) {
    // Besides wrong types, the table has values that are good in part: "12GGGG" starts with valid
    // digits, "@0/99999999999" has a number too large for 32 bits, and "@0//0" has an empty step.
    // None of them may be read up to the bad spot and then accepted.
    struct Case {
        const char* fields;  // of the Panel component, with "count": 3 after them
        const char* field;   // the bad one, named in the warning
    } cases[] = {
        {R"("tint": "#GGGGGG")", "tint"},
        {R"("tint": "12GGGG")", "tint"},
        {R"("tint": ["red", 0, 0])", "tint"},
        {R"("tint": true)", "tint"},
        {R"("tint": [1, 1e39, 1])", "tint"},
        {R"("label": "@x")", "label"},
        {R"("label": "@0/99999999999")", "label"},
        {R"("label": "@0//0")", "label"},
        {R"("label": 7)", "label"},
        {R"("items": ["Body", "@-1"])", "items"},
        {R"("items": "Body")", "items"},
    };
    std::vector<std::string> warnings;
    Debug::OnLogMessage().Subscribe([&](const std::string& message, LogType type) {
        if (type == LogType::Warning) warnings.push_back(message);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // The listener stays for the whole test, so the list is emptied to count the warnings of
        // this case alone.
        warnings.clear();
        auto source = Template::Parse(std::string(R"({"name": "Panel", "components": [{"type": "Panel", )") + c.fields +
                                          R"(, "count": 3}], "children": [{"name": "Body"}]})",
                                      "Panel");
        ASSERT_TRUE(source);
        SceneObject* copy = Instantiate(**source);
        auto* panel = copy->Get<Panel>();
        EXPECT_TRUE(panel->IsActiveAndEnabled()) << "the copy wakes";
        // count comes after the bad field, so reading has to go on past it.
        EXPECT_EQ(panel->count, 3) << "the other fields are read";
        EXPECT_EQ(panel->tint, Color::White());
        EXPECT_FALSE(panel->label);
        // In ["Body", "@-1"] the first entry is good, yet the whole list is dropped and not half
        // filled.
        EXPECT_TRUE(panel->items.empty());
        // One bad field gives one warning, even where several of its entries could be at fault.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(std::string("field ") + c.field), std::string::npos) << warnings[0];
        EXPECT_TRUE(NewBehavioursWake());
        Object::DestroyNow(copy);
    }
}

TEST_F(TemplateTest, ATemplateThatCannotBeBuiltLeavesNothingBehind) {
    auto source = Template::Parse(R"({"name": "Broken", "children": [
        {"name": "Fine", "components": [{"type": "Panel"}]}, {"name": "Bad", "components": [{"type": "Exploding"}]}]})",
                                  "Broken");
    ASSERT_TRUE(source);
    SceneObject* parent = SceneObject::Create("Parent");
    // Fine is complete by the time Bad throws, so cleaning up has to take down finished siblings
    // as well as the root. It is tried under a parent and at the top of the scene.
    EXPECT_THROW(Instantiate(**source, parent->GetTransform()), std::runtime_error);
    EXPECT_THROW(Instantiate(**source), std::runtime_error);
    EXPECT_EQ(parent->GetTransform()->ChildCount(), 0);
    EXPECT_EQ(SceneObject::Find("Broken"), nullptr);
    EXPECT_EQ(SceneObject::Find("Fine"), nullptr);

    // A scene reports the failure in its Result, with the exception's text as the message, where
    // Instantiate lets the exception through.
    const auto roots = InstantiateScene(
        R"({"objects": [{"name": "First"}, {"name": "Second", "components": [{"type": "Exploding"}]}]})");
    EXPECT_FALSE(roots);
    EXPECT_EQ(roots.Error().message, "cannot be made");
    // The leading slash looks for a root object of that name. First was built before Second failed
    // and has to go too.
    EXPECT_EQ(SceneObject::Find("/First"), nullptr);
    // Waking is held back while a tree is built, so a build that throws must also end that hold.
    EXPECT_TRUE(NewBehavioursWake());
}

TEST_F(TemplateTest, SceneRootsAllExistBeforeAnyWakes) {
    class Finder : public Behaviour {
    public:
        ENGINE_COMPONENT(Finder)
        bool sawOther = false;

    protected:
        // First comes before Second in the document, so it can find Second only if waking waits
        // until all the roots are built.
        void Awake() override { sawOther = SceneObject::Find("/Second") != nullptr; }
    };
    // A static local, so the type is registered once even if the test is repeated in one process.
    static const bool registered =
        ComponentRegistry::Register("Finder", [] { return std::unique_ptr<Component>(new Finder()); });
    ASSERT_TRUE(registered);
    auto roots =
        InstantiateScene(R"({"objects": [{"name": "First", "components": [{"type": "Finder"}]}, {"name": "Second"}]})");
    ASSERT_TRUE(roots);
    ASSERT_EQ(roots->size(), 2u);
    EXPECT_EQ(roots->front()->Name(), "First");
    EXPECT_TRUE(roots->front()->Get<Finder>()->sawOther);
}

}  // namespace

namespace {

TEST_F(TemplateTest, NodesCanBeMadeFromOtherTemplates) {
    WriteResource("UI/Panel", kPanel);
    // The first node gives its own name over the template's; the second gives none and keeps
    // Panel, without "(Clone)".
    WriteResource(
        "UI/Screen",
        R"({"name": "Screen", "children": [{"template": "UI/Panel", "name": "Left"}, {"template": "UI/Panel"}]})");
    // Contains itself, so expanding it would never end. The load has to notice this and give null.
    WriteResource("UI/Loop", R"({"name": "Loop", "children": [{"template": "UI/Loop"}]})");
    auto screen = Resources::LoadTemplate("UI/Screen");
    ASSERT_TRUE(screen);
    SceneObject* copy = Instantiate(*screen);
    ASSERT_NE(copy->GetTransform()->Find("Left/Body/Label"), nullptr);
    EXPECT_NE(copy->GetTransform()->Find("Panel"), nullptr);
    // "Body/Label" is looked up from Left. From the root of Screen that path would lead nowhere.
    EXPECT_EQ(copy->GetTransform()->Find("Left")->Get<Panel>()->label.Get(),
              copy->GetTransform()->Find("Left/Body/Label"))
        << "references stay relative to the template they were written in";
    EXPECT_EQ(Resources::LoadTemplate("UI/Loop"), nullptr);
}

}  // namespace
