/*
 * Opens asset bundles from memory and checks name look-up, typed loading, unloading, background
 * work, scenes and the refusal of malformed bytes. Most tests use the "basic" fixture bundle,
 * which is read from disk, deciphered and then opened; the container tests build small bundles
 * with the writer and change single bytes. Tests that create objects or run frames use the engine
 * fixture, while most of the container tests need no engine. Background requests move forward only
 * as frames run, so those tests tick the engine until the request is done.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <thread>

#include "engine/AssetBundle.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Json.h"
#include "engine/Render/MeshSource.h"
#include "engine/Render/Renderer.h"
#include "engine/Routine.h"
#include "engine/Scenes.h"
#include "engine/Xxtea.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The build passes this in as a definition. It has to be the key the fixture bundles were
// enciphered with, or every test that opens the "basic" bundle fails.
constexpr const char* kKey = QUILLANE_TEST_BUNDLE_KEY;

// The "basic" fixture folder as the bundler packs it: the file paths lower-cased, in path order.
const std::vector<std::string> kBasicNames = {
    "cars/body.prefab.json", "models/plain-triangle.gltf", "models/triangle.gltf",
    "paints/red.mat",        "scenes/garage.scene.json",   "settings/profile.json",
    "texts/notes.txt",       "textures/grid.png",          "ui/badge.sprite.png",
};

// Reads the file byte for byte: binary mode stops newline translation, and the stream buffer
// iterator does not skip white space as a formatted read would. A file that cannot be opened gives
// an empty vector and no error.
std::vector<uint8_t> EncipheredBundle(const std::string& name) {
    std::ifstream file(std::string(QUILLANE_TEST_BUNDLES_DIR) + "/" + name + ".bundle", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Gives an empty vector when the bytes do not decipher. Tests that loop over the result therefore
// assert first that it is not empty, as a loop over nothing would pass without checking a thing.
std::vector<uint8_t> PlainBundle(const std::string& name) {
    auto plain = Xxtea::Decrypt(EncipheredBundle(name), kKey);
    return plain ? *plain : std::vector<uint8_t>{};
}

// Adds nothing of its own; the tests need some behaviour on a scene object to start a coroutine
// from.
class Host : public Behaviour {};

// The shape of settings/profile.json. Map names each field with its JSON key, so the keys given
// there must match the file even if the members are renamed.
struct Profile {
    std::string Code;
    int WheelSize = 0;
    template <class M>
    void Map(M& m) {
        m("Code", Code), m("WheelSize", WheelSize);
    }
};

class AssetBundleTest : public testing_support::EngineFixture {
protected:
    std::shared_ptr<AssetBundle> OpenBasic() {
        BundleResult opened = AssetBundle::LoadFromMemory(PlainBundle("basic"));
        // Uses EXPECT and not ASSERT because the function returns a value, and a failing ASSERT
        // can only leave a void function. Callers assert on the returned pointer instead.
        EXPECT_TRUE(opened) << opened.Error().message;
        return (*opened);
    }
};

TEST_F(AssetBundleTest, ListsThePackedFolderInPathOrder) {
    auto bundle = OpenBasic();
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->GetAllAssetNames(), kBasicNames);
    EXPECT_EQ(bundle->GetAllScenePaths(), std::vector<std::string>{"scenes/garage.scene.json"});
}

// The first list holds spellings that must all lead to the same asset: letter case is ignored, and
// the folder and the extension may each be left out. The comparison is between pointers, so it
// also shows that a repeated load gives back the object loaded before and not a second copy.
TEST_F(AssetBundleTest, NamesAnswerWithOrWithoutFolderAndExtensionInAnyCase) {
    auto bundle = OpenBasic();
    ASSERT_TRUE(bundle);
    auto red = bundle->LoadAsset<Material>("paints/red.mat");
    ASSERT_TRUE(red);
    for (const char* name : {"Paints/Red.mat", "red.mat", "RED", "paints/red"})
        EXPECT_EQ(bundle->LoadAsset<Material>(name), red) << name;
    // A partial name must end at a real boundary. "ed.mat" and "aints/red.mat" start in the middle
    // of a name, "red.ma" stops inside the extension, and "paints" is a folder and not an asset.
    for (const char* name : {"ed.mat", "paints", "aints/red.mat", "red.ma", "paints/red.mat/", ""})
        EXPECT_FALSE(bundle->LoadAsset<Material>(name)) << name;
    // A compound ending may be cut at either dot.
    EXPECT_TRUE(bundle->LoadAsset<Template>("body.prefab"));
    EXPECT_TRUE(bundle->LoadAsset<Template>("cars/body"));
}

// The requested type is part of the look-up: "red" exists as a material, so asking for a texture
// of that name finds nothing. Settings are likewise kept apart from plain texts, although both
// hold text.
TEST_F(AssetBundleTest, LooksUpByTypeAsWellAsName) {
    auto bundle = OpenBasic();
    ASSERT_TRUE(bundle);
    EXPECT_FALSE(bundle->LoadAsset<Texture2D>("red"));
    EXPECT_FALSE(bundle->LoadAsset<TextResource>("profile"));
    EXPECT_TRUE(bundle->LoadAsset<SettingsAsset>("profile"));
    EXPECT_TRUE(bundle->LoadAsset<Texture2D>("badge"));   // sprites load as textures
    EXPECT_FALSE(bundle->LoadAsset<Template>("garage"));  // scenes load through Scenes
}

TEST_F(AssetBundleTest, TemplatesKeepTheirHierarchy) {
    auto bundle = OpenBasic();
    ASSERT_TRUE(bundle);
    auto body = bundle->LoadAsset<Template>("body");
    ASSERT_TRUE(body);
    SceneObject* copy = Instantiate(*body);
    EXPECT_EQ(copy->Name(), "body(Clone)");
    EXPECT_FLOAT_EQ(copy->GetTransform()->LocalPosition().y, 0.5f);
    // Find takes a path of child names and also reaches children that are switched off. FrontRight
    // is stored inactive, and the copy must keep that state.
    Transform* right = copy->GetTransform()->Find("Wheels/FrontRight");
    ASSERT_TRUE(right);
    EXPECT_FALSE(right->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(copy->GetTransform()->Find("Wheels/FrontLeft"));
}

TEST_F(AssetBundleTest, MaterialsTakeTheirValuesAndTexturesFromTheBundle) {
    auto bundle = OpenBasic();
    ASSERT_TRUE(bundle);
    auto red = bundle->LoadAsset<Material>("red");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->name, "red");
    EXPECT_EQ(red->GetShader().Name(), "CarPaint");
    EXPECT_EQ(red->GetColor(), (Color{0.8f, 0.1f, 0.1f, 1}));
    EXPECT_EQ(red->GetColor("_Rimcolor"), (Color{1, 1, 1, 0.5f}));
    EXPECT_FLOAT_EQ(red->GetFloat("_Metallic"), 0.6f);
    EXPECT_TRUE(red->IsKeywordEnabled("_METALLIC"));
    // The texture is the same object that a direct load gives, so a material shares its textures
    // with the bundle and does not hold copies.
    EXPECT_EQ(red->MainTexture(), bundle->LoadAsset<Texture2D>("textures/grid.png"));
    EXPECT_EQ(red->MainTextureScale(), (Vector2{2, 2}));
}

TEST_F(AssetBundleTest, GltfMeshesArriveInTheEngineSpace) {
    auto bundle = OpenBasic();
    ASSERT_TRUE(bundle);
    auto mesh = bundle->LoadAsset<Mesh>("triangle");
    ASSERT_TRUE(mesh);
    // glTF is right-handed with a top-left uv origin; the engine is left-handed with a bottom-left one.
    const std::vector<Vector3> vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // The normals point along negative z because the conversion turns the z axis round.
    const std::vector<Vector3> normals(3, Vector3{0, 0, -1});
    // The v coordinate becomes one minus the v of the file, so the corner at the origin has v 1
    // and the upper corner has v 0.
    const std::vector<Vector2> uv = {{0, 1}, {1, 1}, {0, 0}};
    EXPECT_EQ(mesh->Vertices(), vertices);
    EXPECT_EQ(mesh->Normals(), normals);
    EXPECT_EQ(mesh->Uv(), uv);
    // Mirroring one axis reverses the winding, so two corners of the triangle must change places.
    // Taken in the order 0, 2, 1 the edges are (0,1,0) and (1,0,0), and their cross product is
    // (0,0,-1), which agrees with the normals. With the order 0, 1, 2 the face would point away
    // from them.
    EXPECT_EQ(mesh->GetTriangles(0), (std::vector<uint32_t>{0, 2, 1}));
    // Mirrored in z and in v, the tangent frame keeps its handedness: the file's tangents are the
    // ones the engine computes from the converted uv.
    EXPECT_EQ(mesh->Tangents(), std::vector<Vector4>(3, Vector4{1, 0, 0, 1}));
    EXPECT_EQ(mesh->ComputedTangents(), mesh->Tangents());
    EXPECT_EQ(mesh->GetBounds().Size(), (Vector3{1, 1, 0}));
    EXPECT_FALSE(mesh->IsReadable()) << "its geometry goes once uploaded";
}

TEST_F(AssetBundleTest, GltfMeshesWithoutNormalsGetSmoothOnes) {
    auto bundle = OpenBasic();
    ASSERT_TRUE(bundle);
    auto mesh = bundle->LoadAsset<Mesh>("plain-triangle");
    ASSERT_TRUE(mesh);
    // This model has no normals of its own, so they are worked out from its faces after the
    // conversion and point the same way as those of the other triangle.
    EXPECT_EQ(mesh->Normals(), std::vector<Vector3>(3, Vector3{0, 0, -1}));
    EXPECT_TRUE(mesh->Tangents().empty()) << "rendering computes them";
}

TEST_F(AssetBundleTest, ImagesTextsAndSettingsKeepTheirContent) {
    auto bundle = OpenBasic();
    ASSERT_TRUE(bundle);
    auto grid = bundle->LoadAsset<Texture2D>("grid");
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->Width(), 4);
    EXPECT_EQ(grid->Height(), 4);
    // Rows are counted from the bottom, so in an image four pixels high the top row is y 3.
    EXPECT_EQ(grid->GetPixel(0, 3), Color::Red());  // the image's top row
    auto notes = bundle->LoadAsset<TextResource>("notes");
    ASSERT_TRUE(notes);
    EXPECT_EQ(notes->text, "车漆说明\nsecond line\n");
    auto settings = bundle->LoadAsset<SettingsAsset>("profile");
    ASSERT_TRUE(settings);
    const auto profile = json::FromJson<Profile>(settings->json);
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->Code, "QX-7");
    EXPECT_EQ(profile->WheelSize, 19);
}

// The order is that of the packed paths and not of the short names: textures/grid.png comes before
// ui/badge.sprite.png, although "badge" sorts before "grid". A type with no assets in the bundle
// gives an empty list and no error.
TEST_F(AssetBundleTest, LoadsEveryAssetOfATypeOnceAndInOrder) {
    auto bundle = OpenBasic();
    ASSERT_TRUE(bundle);
    auto textures = bundle->LoadAllAssets<Texture2D>();
    ASSERT_EQ(textures.size(), 2u);
    EXPECT_EQ(textures[0]->name, "grid");
    EXPECT_EQ(textures[1]->name, "badge");
    EXPECT_EQ(textures[0], bundle->LoadAsset<Texture2D>("grid"));
    EXPECT_TRUE(bundle->LoadAllAssets<SoundAsset>().empty());
}

// Unload(false) closes the bundle but leaves the loaded assets as they were. Unload(true) also
// empties them in place: the shared pointers held here stay valid, but the mesh loses its
// vertices, the texture shrinks to width 0 and the text is cleared. Names stay, and a template can
// still be instantiated with its hierarchy in both cases.
TEST_F(AssetBundleTest, UnloadKeepsOrEmptiesTheLoadedAssets) {
    for (bool unloadAll : {false, true}) {
        SCOPED_TRACE(unloadAll);
        auto bundle = OpenBasic();
        ASSERT_TRUE(bundle);
        auto mesh = bundle->LoadAsset<Mesh>("triangle");
        auto red = bundle->LoadAsset<Material>("red");
        // Fetched through the material before the bundle closes, to show that assets loaded on
        // behalf of another asset are emptied as well.
        auto grid = red->MainTexture();
        auto notes = bundle->LoadAsset<TextResource>("notes");
        auto body = bundle->LoadAsset<Template>("body");
        bundle->Unload(unloadAll);

        EXPECT_TRUE(bundle->GetAllAssetNames().empty());
        EXPECT_FALSE(bundle->LoadAsset<Mesh>("triangle"));
        EXPECT_EQ(mesh->Vertices().empty(), unloadAll);
        EXPECT_EQ(red->GetColor() == (Color{0.8f, 0.1f, 0.1f, 1}), !unloadAll);
        EXPECT_EQ(red->name, "red");
        EXPECT_EQ(grid->Width(), unloadAll ? 0 : 4);
        EXPECT_EQ(notes->text.empty(), unloadAll);
        EXPECT_TRUE(Instantiate(*body)->GetTransform()->Find("Wheels/FrontLeft"));
    }
}

// Runs frames, a millisecond apart, until the predicate holds (true) or five seconds have passed:
// background work takes real time, however fast frames run.
bool RunFramesUntil(const std::function<bool()>& predicate) {
    // The predicate is tested before each tick, so a condition that holds already costs no frame.
    // The sleep gives the worker thread real time to run; without it 5000 frames could be over
    // before the work was.
    for (int frame = 0; frame < 5000; ++frame) {
        if (predicate()) return true;
        Engine::Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One last look, since the final tick of the loop may have been the one that finished the
    // work.
    return predicate();
}

// The request is taken by value and so lives in the coroutine itself. The other two are references
// to locals of the test, which must stay alive until the coroutine has run to its end.
Routine AwaitOpen(AssetBundleRequest request, BundleResult& result, int& resumedInFrame) {
    result = co_await request;
    resumedInFrame = Engine::FrameCount();
}

TEST_F(AssetBundleTest, BackgroundOpenCompletesOnALaterFrameAndIsAwaitable) {
    Host* host = SceneObject::Create("Host")->Add<Host>();
    const int startFrame = Engine::FrameCount();
    AssetBundleRequest request = AssetBundle::LoadFromMemoryAsync(PlainBundle("basic"));
    // Starts as an error and the frame number as -1, so neither can be mistaken for a finished
    // open. The frame number is written last, which makes it the sign that the result is ready.
    BundleResult result = Error{};
    int resumedInFrame = -1;
    host->StartCoroutine(AwaitOpen(request, result, resumedInFrame));
    // No frame has run yet, so the request cannot be done however quick the worker was: finished
    // work is handed over by a frame.
    EXPECT_FALSE(request.IsDone());
    ASSERT_TRUE(RunFramesUntil([&] { return resumedInFrame >= 0; }));
    EXPECT_GT(resumedInFrame, startFrame);
    ASSERT_TRUE(result) << result.Error().message;
    // The awaited result and the one kept by the request must be the same bundle and not two
    // openings of the same bytes.
    EXPECT_EQ((*result), (*request.Result()));
    EXPECT_EQ((*result)->GetAllAssetNames(), kBasicNames);
    // A background open takes part in scene look-ups once handed over.
    EXPECT_TRUE(Scenes::LoadSceneAdditive("garage"));

    // Three bytes cannot hold a container header. The request must still finish, with an error in
    // its result, or anyone waiting for it would wait for ever.
    AssetBundleRequest broken = AssetBundle::LoadFromMemoryAsync({1, 2, 3});
    ASSERT_TRUE(RunFramesUntil([&] { return broken.IsDone(); }));
    EXPECT_FALSE(broken.Result());
    EXPECT_NE(broken.Result().Error().message.find("not an asset bundle"), std::string::npos);
}

// Here the background open takes the enciphered bytes and the key together. A wrong key must show
// up as a failed result of a finished request, with a message of its own that differs from the one
// for malformed bytes.
TEST_F(AssetBundleTest, AnEncipheredBackgroundOpenDeciphersOnTheWorker) {
    const struct {
        const char* name;
        const char* key;
        const char* error;
    } cases[] = {{"the bundle key", kKey, ""}, {"another key", "another key", "do not decipher"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AssetBundleRequest request = AssetBundle::LoadEncipheredAsync(EncipheredBundle("basic"), c.key);
        EXPECT_FALSE(request.IsDone());
        ASSERT_TRUE(RunFramesUntil([&] { return request.IsDone(); }));
        // The error text of the case decides what is expected: a case without one must open, and a
        // case with one must fail with that text in its message.
        EXPECT_EQ(static_cast<bool>(request.Result()), !*c.error);
        EXPECT_NE(request.Result().Error().message.find(c.error), std::string::npos);
        if (request.Result()) {
            EXPECT_EQ((*request.Result())->GetAllAssetNames(), kBasicNames);
        }
    }
}

TEST_F(AssetBundleTest, ScenesLoadAdditivelyAndUnloadSparingPersistentRoots) {
    SceneObject::Create("Existing");
    auto bundle = OpenBasic();
    ASSERT_TRUE(bundle);
    // The scene is found by its short name among the open bundles, with letter case ignored.
    // Nothing here hands the bundle to the scene loader.
    const Result<void> loading = Scenes::LoadSceneAdditive("Garage");
    ASSERT_TRUE(loading) << loading.Error().message;
    EXPECT_TRUE(SceneObject::Find("/Existing"));
    ASSERT_TRUE(SceneObject::Find("/Garage/Floor"));
    ASSERT_TRUE(SceneObject::Find("/Garage/Floor")->Get<MeshSource>());
    EXPECT_EQ(SceneObject::Find("/Garage/Floor")->Get<MeshSource>()->sharedMesh,
              bundle->LoadAsset<Mesh>("plain-triangle"));
    ASSERT_TRUE(SceneObject::Find("/GarageLight"));
    // A different spelling of the same scene must be recognised as loaded already, so the check
    // works on the scene that was found and not on the text passed in.
    EXPECT_NE(Scenes::LoadSceneAdditive("scenes/garage.scene.json").Error().message.find("loaded already"),
              std::string::npos);

    // Frees this root from the scene before the unload below. Garage goes with its scene, while
    // GarageLight stays, and Existing was never part of it.
    SceneObject::Find("/GarageLight")->KeepAcrossScenes();
    bundle->Unload(true);  // the scene outlives its bundle
    EXPECT_TRUE(Scenes::UnloadScene("garage"));
    // A frame has to run before the objects are looked up, as the removal is checked after it and
    // not straight after the call.
    Frames(1);
    EXPECT_FALSE(SceneObject::Find("/Garage"));
    EXPECT_TRUE(SceneObject::Find("/GarageLight"));
    EXPECT_TRUE(SceneObject::Find("/Existing"));
    // The scene is gone by now, so a second unload answers false. Loading it again fails as well,
    // since its only bundle was closed above.
    EXPECT_FALSE(Scenes::UnloadScene("garage"));
    EXPECT_NE(Scenes::LoadSceneAdditive("garage").Error().message.find("no open asset bundle"), std::string::npos);
}

TEST_F(AssetBundleTest, TemplatesTakeMeshesMaterialsAndTexturesFromTheirBundle) {
    // Collects everything above plain log level over both passes, so a reference that failed to
    // resolve cannot go unnoticed even if the checks on meshes and materials pass.
    std::vector<std::string> warnings;
    Debug::OnLogMessage().Subscribe([&](const std::string& message, LogType type) {
        if (type != LogType::Log) warnings.push_back(message);
    });
    // Loading in the background and loading on demand must end in the same objects, so the same
    // checks run for both.
    for (bool inBackground : {false, true}) {
        SCOPED_TRACE(inBackground ? "loaded in the background" : "loaded on demand");
        auto bundle = OpenBasic();
        ASSERT_TRUE(bundle);
        if (inBackground) {
            AssetLoadRequest request = bundle->LoadEveryAssetAsync();
            ASSERT_TRUE(RunFramesUntil([&] { return request.IsDone(); }));
        }
        auto body = bundle->LoadAsset<Template>("body");
        ASSERT_TRUE(body);
        EXPECT_EQ(body->Bundle(), bundle);
        SceneObject* car = Instantiate(*body);
        SceneObject* copy = Instantiate(car);  // a copy of the live tree holds the same assets
        auto red = bundle->LoadAsset<Material>("paints/red.mat");
        ASSERT_TRUE(red);
        EXPECT_EQ(red->MainTexture(), bundle->LoadAsset<Texture2D>("textures/grid.png"));
        for (SceneObject* object : {car, copy}) {
            ASSERT_TRUE(object->Get<MeshSource>());
            ASSERT_TRUE(object->Get<MeshRenderer>());
            EXPECT_EQ(object->Get<MeshSource>()->sharedMesh, bundle->LoadAsset<Mesh>("models/triangle.gltf"));
            EXPECT_EQ(object->Get<MeshRenderer>()->RenderedMesh(), bundle->LoadAsset<Mesh>("models/triangle.gltf"));
            // The second slot has no material and must keep its place as a null. Dropping it would
            // shift later materials onto the wrong part of a mesh.
            EXPECT_EQ(object->Get<MeshRenderer>()->SharedMaterials(),
                      (std::vector<std::shared_ptr<Material>>{red, nullptr}));
            Transform* wheel = object->GetTransform()->Find("Wheels/FrontLeft");
            ASSERT_TRUE(wheel && wheel->Get<MeshSource>());
            EXPECT_EQ(wheel->Get<MeshSource>()->sharedMesh, bundle->LoadAsset<Mesh>("models/plain-triangle.gltf"));
        }
    }
    EXPECT_EQ(warnings, std::vector<std::string>{});
}

// A background load hands its assets over from the next frame on; one that finds every asset loaded
// already (a bundle read ahead with its assets) has nothing to wait for and is done at once.
TEST_F(AssetBundleTest, ABackgroundLoadOfABundleWhoseAssetsAreAllLoadedIsDoneAtOnce) {
    auto bundle = OpenBasic();
    ASSERT_TRUE(bundle);
    AssetLoadRequest first = bundle->LoadEveryAssetAsync();
    EXPECT_FALSE(first.IsDone());
    ASSERT_TRUE(RunFramesUntil([&] { return first.IsDone(); }));
    AssetLoadRequest again = bundle->LoadEveryAssetAsync();
    EXPECT_TRUE(again.IsDone());
    EXPECT_TRUE(bundle->LoadAsset<Material>("paints/red.mat"));
}

TEST_F(AssetBundleTest, AMissingAssetReferenceIsReportedAndSkipped) {
    auto bytes = [](std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); };
    // One template with a mesh and a material that do not exist, plus "paint", which does. The
    // child shows that the rest of the tree is still built when references fail.
    const std::string_view car = R"({"name": "Car", "children": [{"name": "Door"}], "components": [
        {"type": "MeshSource", "mesh": "absent.gltf"}, {"type": "MeshRenderer", "materials": ["absent.mat", "paint"]}]})";
    AssetBundleWriter writer;
    ASSERT_TRUE(writer.Add("car.prefab.json", AssetKind::Template, bytes(car)));
    ASSERT_TRUE(writer.Add("paint.mat", AssetKind::Material, bytes(R"({"shader": "CarPaint"})")));
    BundleResult opened = AssetBundle::LoadFromMemory(writer.Finish());
    ASSERT_TRUE(opened) << opened.Error().message;
    const auto paint = (*opened)->LoadAsset<Material>("paint");
    ASSERT_TRUE(paint);
    struct Case {
        const char* what;
        // A function and not a ready template, because each source must be made inside the loop,
        // after the warnings are cleared and, for the last case, after the bundle has gone.
        std::function<std::shared_ptr<const Template>()> source;
        std::vector<std::shared_ptr<Material>> materials;
        std::vector<std::string> reported;  // one text in each warning, in order
    };
    // Without a bundle even "paint" cannot be found, which makes three warnings where the open
    // bundle gives two.
    const std::vector<std::string> noBundle = {"no bundle to load absent.gltf", "no bundle to load absent.mat",
                                               "no bundle to load paint"};
    // The order matters: the last case destroys the bundle that the first one loads from, so it
    // has to stay at the end.
    const std::vector<Case> cases = {
        {"from the bundle",
         [&] { return (*opened)->LoadAsset<Template>("car"); },
         {nullptr, paint},
         {"Car/MeshSource: field mesh: the bundle has no such asset: absent.gltf",
          "Car/MeshRenderer: field materials: the bundle has no such asset: absent.mat"}},
        {"not from a bundle", [&] { return Template::Parse(car, "Car").Value(); }, {nullptr, nullptr}, noBundle},
        {"from a bundle destroyed since",
         [&] {
             auto source = (*opened)->LoadAsset<Template>("car");
             // Resets the shared pointer inside the result, which was the last owner of the
             // bundle. The template is still held, so it must not keep its bundle alive, and must
             // notice that it is gone.
             opened->reset();
             return source;
         },
         {nullptr, nullptr},
         noBundle},
    };
    std::vector<std::string> warnings;
    Debug::OnLogMessage().Subscribe([&](const std::string& message, LogType type) {
        if (type == LogType::Warning) warnings.push_back(message);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The listener stays subscribed through the whole loop, so the list is emptied to count
        // only the warnings of this case.
        warnings.clear();
        auto source = c.source();
        ASSERT_TRUE(source);
        SceneObject* copy = Instantiate(*source);
        ASSERT_TRUE(copy);
        EXPECT_TRUE(copy->GetTransform()->Find("Door"));
        ASSERT_TRUE(copy->Get<MeshSource>() && copy->Get<MeshRenderer>());
        EXPECT_FALSE(copy->Get<MeshSource>()->sharedMesh);
        EXPECT_EQ(copy->Get<MeshRenderer>()->SharedMaterials(), c.materials);
        // Must stop the test on a mismatch, as the loop below indexes the expected texts by the
        // number of warnings.
        ASSERT_EQ(warnings.size(), c.reported.size());
        for (size_t i = 0; i < warnings.size(); ++i)
            EXPECT_NE(warnings[i].find(c.reported[i]), std::string::npos) << warnings[i];
    }
}

// --- refusing what is not a well-formed container

// A one-asset container: header 0-15, entry 16-39 (kind 16, path length 17, "a.txt" 19-23,
// offset 24, size 32), payload "hello" from 40.
std::vector<uint8_t> OneAsset() {
    AssetBundleWriter writer;
    EXPECT_TRUE(writer.Add("a.txt", AssetKind::Text, {'h', 'e', 'l', 'l', 'o'}));
    return writer.Finish();
}

// Each case breaks one field of a valid container and expects the message for that very fault, so
// a refusal for some other reason fails the test. Numbers are stored with the low byte first,
// which is why a single 2 at offset 4 makes version 2. In the header the asset count is at 8 and
// the index length at 12.
TEST(AssetBundleParse, RefusesMalformedContainersWithTheirFault) {
    struct Case {
        const char* fault;
        size_t at;
        std::vector<uint8_t> bytes;  // replacing from `at`
        const char* message;
    };
    const std::vector<Case> cases = {
        {"magic", 0, {'Q', 'L', 'A', 'X'}, "not an asset bundle"},
        {"version", 4, {2}, "unsupported version 2"},
        {"index past the end", 12, {0xFF, 0xFF}, "index runs past the end"},
        {"asset count", 8, {2}, "more assets than the index can hold"},
        {"asset count too low", 8, {0}, "index longer than its entries"},
        {"kind", 16, {0}, "unknown asset kind 0"},
        {"kind beyond the last", 16, {10}, "unknown asset kind 10"},
        {"upper-case path", 19, {'A'}, "upper-case letter in path"},
        {"empty folder", 19, {'/'}, "empty folder name in path"},
        {"path length", 17, {30}, "index entry truncated"},
        {"payload offset", 24, {1}, "payload out of bounds"},
        {"payload size", 32, {6}, "payload out of bounds"},
        {"payload size overflowing", 32, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "payload out of bounds"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = OneAsset();
        // Overwrites bytes in place and never lengthens the container, so a replacement has to fit
        // within its 45 bytes. With path length 30, for example, the path would run from 19 to 49,
        // past the end of the index at 40.
        std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(c.at));
        BundleResult opened = AssetBundle::LoadFromMemory(bytes);
        EXPECT_FALSE(opened) << c.fault;
        EXPECT_NE(opened.Error().message.find(c.message), std::string::npos)
            << c.fault << ": " << opened.Error().message;
    }
}

TEST(AssetBundleParse, RefusesRepeatedOrUnorderedPaths) {
    AssetBundleWriter writer;
    ASSERT_TRUE(writer.Add("b.txt", AssetKind::Text, {'1'}));
    ASSERT_TRUE(writer.Add("c.txt", AssetKind::Text, {'2'}));
    std::vector<uint8_t> bytes = writer.Finish();
    // Start of the second entry: 16 bytes of header, then the first entry with 1 for the kind, 2
    // for the path length, 5 for "b.txt" and 16 for offset and size, which makes 40. Adding 3
    // skips the kind and the path length of the second entry and lands on the first letter of its
    // path.
    const size_t second = 16 + 1 + 2 + 5 + 16;
    bytes[second + 3] = 'b';  // "c.txt" becomes a second "b.txt"
    EXPECT_NE(AssetBundle::LoadFromMemory(bytes).Error().message.find("out of order or repeated"), std::string::npos);
    // Now "a.txt" follows "b.txt". Paths must rise strictly, so an equal path and a smaller one
    // are refused by the same rule.
    bytes[second + 3] = 'a';
    EXPECT_NE(AssetBundle::LoadFromMemory(bytes).Error().message.find("out of order or repeated"), std::string::npos);
}

TEST(AssetBundleParse, WriterRefusesPathsTheContainerCannotHold) {
    AssetBundleWriter writer;
    for (const char* path : {"", "/a.txt", "a//b.txt", "a/", "a\\b.txt"})
        EXPECT_FALSE(writer.Add(path, AssetKind::Text, {})) << path;
    // The writer lower-cases paths as it adds them, so this one is stored as paints/red.mat. The
    // next call differs only in letter case and therefore counts as the same path.
    EXPECT_TRUE(writer.Add("Paints/Red.mat", AssetKind::Material, {}));
    EXPECT_NE(writer.Add("paints/red.MAT", AssetKind::Material, {}).Error().message.find("added twice"),
              std::string::npos);
}

// Cuts the bundle at every length short of the whole and expects a refusal with a message each
// time. ASSERT ends the test at the first bad length, which keeps one fault from being reported
// for thousands of lengths.
TEST(AssetBundleParse, RefusesEveryTruncation) {
    const std::vector<uint8_t> plain = PlainBundle("basic");
    const std::vector<uint8_t> enciphered = EncipheredBundle("basic");
    ASSERT_FALSE(plain.empty());
    for (size_t length = 0; length < plain.size(); ++length) {
        BundleResult opened =
            AssetBundle::LoadFromMemory({plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(length)});
        ASSERT_FALSE(opened) << length;
        ASSERT_FALSE(opened.Error().message.empty()) << length;
    }
    // Starts at 1, so the test makes no claim about deciphering an empty input.
    for (size_t length = 1; length < enciphered.size(); ++length)
        ASSERT_FALSE(Xxtea::Decrypt(std::span(enciphered).first(length), kKey)) << length;
}

// Every asset of every type, and the scenes, loaded from a bundle that opened.
void LoadEverything(AssetBundle& bundle) {
    bundle.LoadAllAssets<Template>();
    bundle.LoadAllAssets<Material>();
    bundle.LoadAllAssets<Mesh>();
    bundle.LoadAllAssets<Texture2D>();
    bundle.LoadAllAssets<TextResource>();
    bundle.LoadAllAssets<SettingsAsset>();
    bundle.LoadAllAssets<SoundAsset>();
    for (const std::string& scene : bundle.GetAllScenePaths())
        if (Scenes::LoadSceneAdditive(scene)) Scenes::UnloadScene(scene);
}

// Damages a valid bundle in 3000 ways and requires either a refusal with a message or an opened
// bundle whose assets can all be tried without a crash. What the damaged assets contain is not
// checked, since a flip inside a payload may well go unseen.
TEST_F(AssetBundleTest, SurvivesRandomByteFlips) {
    const std::vector<uint8_t> plain = PlainBundle("basic");
    const std::vector<uint8_t> enciphered = EncipheredBundle("basic");
    ASSERT_FALSE(plain.empty());
    Debug::SetLogEnabled(false);
    // A fixed seed makes every run flip the same bytes, so a failing trial number can be run
    // again.
    std::mt19937 random(20261227);
    for (int trial = 0; trial < 3000; ++trial) {
        std::vector<uint8_t> bytes = plain;
        // Trials take turns with one, two and three flips: trial 0 makes one, trial 1 two, trial 2
        // three, and trial 3 one again. The value for the exclusive or lies between 1 and 255 and
        // is never 0, so each flip does change its byte.
        for (int flips = 1 + trial % 3; flips > 0; --flips)
            bytes[random() % bytes.size()] ^= static_cast<uint8_t>(1 + random() % 255);
        BundleResult opened = AssetBundle::LoadFromMemory(bytes);
        if (opened)
            LoadEverything(*(*opened));
        else
            EXPECT_FALSE(opened.Error().message.empty());

        // A flipped ciphertext does not decipher.
        bytes = enciphered;
        // Just one flip here, so the ciphertext is certain to differ from the original; two flips
        // could hit the same byte and cancel out.
        bytes[random() % bytes.size()] ^= static_cast<uint8_t>(1 + random() % 255);
        EXPECT_FALSE(Xxtea::Decrypt(bytes, kKey)) << trial;
    }
    Frames(1);
    // Logging is switched off for the trials, as damaged assets may report many problems, and has
    // to be switched on again for the tests that listen to warnings.
    Debug::SetLogEnabled(true);
}

TEST(AssetBundleParse, AWrongKeyDoesNotOpen) {
    auto plain = Xxtea::Decrypt(EncipheredBundle("basic"), "another-key");
    // Passes either when deciphering refuses the key or when the bytes it gives are not a bundle.
    // The first operand also guards the dereference in the second.
    EXPECT_FALSE(plain && AssetBundle::LoadFromMemory(*plain));
}

}  // namespace
