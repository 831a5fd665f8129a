/*
 * Opens, reads and writes asset bundles: a header, an index in path order, then the payloads.
 * Parse checks the whole index up front, so later code slices payloads by entry without checking
 * again. Decoded assets sit in loaded_, one slot per entry, filled through Keep by a direct Load,
 * by OpenDecoded ahead of time, or by a background load. Workers touch just the buffers handed to
 * them and raise an atomic flag; the IsDone calls of the two request types then take the results
 * over and change the bundle or the list of open bundles.
 */
#include "engine/AssetBundle.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <utility>

#include "AssetName.h"
#include "ByteIO.h"
#include "MaterialDocument.h"
#include "MeshForm.h"
#include "Workers.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Xxtea.h"

namespace engine {

namespace {

constexpr std::array<uint8_t, 4> kMagic{'Q', 'L', 'A', 'B'};
constexpr uint32_t kVersion = 1;
// The magic and three 32-bit numbers (version, asset count, index size): 4 + 3 * 4 bytes.
constexpr size_t kHeaderSize = 16;
// Kind, path length, a path of one character, offset and size: 20 bytes, used to bound the count
// before memory is reserved for it.
constexpr size_t kSmallestEntry = 1 + 2 + 1 + 8 + 8;
// The index stores a path's length in 16 bits.
constexpr size_t kLongestPath = UINT16_MAX;

// Leaves bytes outside A to Z alone, so the result does not depend on the locale and UTF-8
// sequences stay whole.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// What is wrong with a path; empty when nothing is.
std::string PathFault(std::string_view path) {
    if (path.empty()) return "empty path";
    if (path.size() > kLongestPath) return "path too long";
    if (path.front() == '/' || path.back() == '/' || path.find("//") != std::string_view::npos)
        return "empty folder name in path";
    for (char c : path) {
        // Stored paths must be lower-case already, because lookups fold the case of the asked name
        // and not of the path.
        if (LowerAscii(c) != c) return "upper-case letter in path";
        if (c == '\\' || c == '\0') return "backslash or NUL in path";
    }
    return {};
}

Error Fault(std::string_view what, size_t at) {
    return {"asset bundle: " + std::string(what) + " (at byte " + std::to_string(at) + ")"};
}

// The file name up to its first dot: what assets are named after.
std::string Stem(std::string_view path) {
    // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole path is the file
    // name. "ui/button.9.png" gives "button".
    std::string_view file = path.substr(path.rfind('/') + 1);
    return std::string(file.substr(0, file.find('.')));
}

// The view borrows the bytes and must not outlive them.
std::string_view Chars(std::span<const uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// A material document read with its textures from the lookup and named after its path; null, with
// the error, when it does not read.
std::shared_ptr<Material> ReadMaterial(const std::string& path, std::span<const uint8_t> payload,
                                       const TextureLookup& textures, std::string& error) {
    auto material = ParseMaterialDocument(Chars(payload), textures, error);
    if (material) material->name = Stem(path);
    return material;
}

// Empties a loaded asset in place, for Unload(true).
void Release(AssetKind kind, void* asset) {
    // The object itself is emptied, not just the bundle's pointer to it, so code still holding the
    // asset sees it empty.
    switch (kind) {
        case AssetKind::Material: {
            auto& material = *static_cast<Material*>(asset);
            // The assignment below replaces the whole material, name included, so the name is set
            // aside and put back.
            std::string name = material.name;
            material = Material(material.GetShader());
            material.name = std::move(name);
            break;
        }
        case AssetKind::Mesh: static_cast<Mesh*>(asset)->Clear(); break;
        case AssetKind::Texture:
        case AssetKind::Sprite: {
            auto& texture = *static_cast<Texture2D*>(asset);
            texture.Reinitialize(0, 0);
            texture.Apply();
            break;
        }
        case AssetKind::Sound: static_cast<SoundAsset*>(asset)->bytes = {}; break;
        case AssetKind::Text: static_cast<TextResource*>(asset)->text = {}; break;
        case AssetKind::Settings: static_cast<SettingsAsset*>(asset)->json = {}; break;
        // Templates and scenes are left as they are.
        case AssetKind::Template:
        case AssetKind::Scene: break;
    }
}

}  // namespace

// A name matches the full path or the file name, with or without trailing extensions, in either
// case. "ui/icons/star.png" answers to "ui/icons/star", "star.png" and "Star", but not to
// "icons/star", since a match starts at the path or at the file name.
bool AssetPathAnswersTo(std::string_view path, std::string_view name) {
    if (name.empty()) return false;
    auto same = [](std::string_view lower, std::string_view text) {
        return lower.size() == text.size() &&
               std::equal(lower.begin(), lower.end(), text.begin(), [](char l, char t) { return l == LowerAscii(t); });
    };
    const size_t fileStart = path.rfind('/') + 1;  // 0 without a folder
    for (size_t base : {size_t{0}, fileStart}) {
        std::string_view whole = path.substr(base);
        if (same(whole, name)) return true;
        const size_t cut = base + name.size();
        // The cut must lie past the start of the file name, or a dot in a folder would pass for an
        // extension: "v1" must not match "v1.2/a.txt", where the cut is 2 and the file starts at
        // 5.
        if (cut < path.size() && cut > fileStart && path[cut] == '.' && same(path.substr(base, name.size()), name))
            return true;
    }
    return false;
}

// --- opening

Result<AssetBundle::Contents> AssetBundle::Parse(std::vector<uint8_t> bytes) {
    ByteReader header(bytes);
    std::span<const uint8_t> magic;
    uint32_t version = 0, count = 0, indexSize = 0;
    if (!header.Take(kMagic.size(), magic) || !std::equal(magic.begin(), magic.end(), kMagic.begin()))
        return Error{"asset bundle: not an asset bundle (no magic)"};
    if (!header.Read(version) || !header.Read(count) || !header.Read(indexSize))
        return Fault("header truncated", header.Position());
    if (version != kVersion) return Error{"asset bundle: unsupported version " + std::to_string(version)};
    // Also keeps the subtraction for payloadSize below from wrapping.
    if (indexSize > header.Remaining()) return Fault("index runs past the end", kHeaderSize);
    // Checked before the reserve calls, so a small file claiming a huge count cannot cause a huge
    // allocation. An index of 100 bytes admits at most 5 entries. The count sits at byte 8 of the
    // header.
    if (count > indexSize / kSmallestEntry) return Fault("more assets than the index can hold", 8);

    Contents contents;
    contents.payloadStart = kHeaderSize + indexSize;
    const uint64_t payloadSize = bytes.size() - contents.payloadStart;
    contents.names.reserve(count);
    contents.entries.reserve(count);
    ByteReader index{std::span(bytes).subspan(kHeaderSize, indexSize)};
    for (uint32_t i = 0; i < count; ++i) {
        // Faults in an entry report where the entry begins in the file, not the field that failed.
        const size_t at = kHeaderSize + index.Position();
        uint8_t kind = 0;
        uint16_t length = 0;
        std::span<const uint8_t> path;
        uint64_t offset = 0, size = 0;
        if (!index.Read(kind) || !index.Read(length) || !index.Take(length, path) || !index.Read(offset) ||
            !index.Read(size))
            return Fault("index entry truncated", at);
        // Relies on Template having the lowest value in AssetKind and Scene the highest; a kind
        // added outside that range would be refused here.
        if (kind < static_cast<uint8_t>(AssetKind::Template) || kind > static_cast<uint8_t>(AssetKind::Scene))
            return Fault("unknown asset kind " + std::to_string(kind), at);
        if (std::string fault = PathFault(Chars(path)); !fault.empty()) return Fault(fault, at);
        // Strictly ascending order makes repeated paths show up as neighbours, so one comparison
        // per entry finds both faults.
        if (!contents.names.empty() && contents.names.back().compare(Chars(path)) >= 0)
            return Fault("paths out of order or repeated", at);
        // Written as a subtraction because offset + size could wrap around in 64 bits. With 100
        // payload bytes and offset 10, any size above 90 is refused.
        if (offset > payloadSize || size > payloadSize - offset) return Fault("payload out of bounds", at);
        contents.names.emplace_back(Chars(path));
        contents.entries.push_back({static_cast<AssetKind>(kind), offset, size});
    }
    if (index.Remaining() != 0) return Fault("index longer than its entries", kHeaderSize + index.Position());
    // Shared, so a background load can keep the bytes when the bundle is unloaded or freed; const,
    // because several workers may read them at once.
    contents.bytes = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    return contents;
}

// Does not list the bundle, which lets it run on a worker: the list of open bundles has no lock.
// LoadFromMemory and AssetBundleRequest::IsDone do the listing afterwards.
BundleResult AssetBundle::Open(std::vector<uint8_t> bytes) {
    Result<Contents> parsed = Parse(std::move(bytes));
    if (!parsed) return parsed.Error();
    return std::shared_ptr<AssetBundle>(new AssetBundle(std::move(parsed).Value()));
}

// Opens the bundle and fills the slots it can. An asset that fails here keeps an empty slot and
// its error is dropped; a later Load decodes it again and logs the failure.
BundleResult AssetBundle::OpenDecoded(std::vector<uint8_t> bytes) {
    BundleResult result = Open(std::move(bytes));
    if (!result) return result;
    AssetBundle& bundle = **result;
    for (size_t i = 0; i < bundle.contents_.entries.size(); ++i) {
        const AssetKind kind = bundle.contents_.entries[i].kind;
        // Materials wait for the second pass, since a texture they name may come later in the
        // index. Scenes are not decoded here.
        if (kind == AssetKind::Material || kind == AssetKind::Scene) continue;
        std::string error;
        try {
            if (auto asset = DecodeAlone(kind, bundle.contents_.names[i], bundle.Payload(i), error))
                bundle.Keep(i, std::move(asset));
        } catch (const std::exception&) {
            // Left for the load, which reports it.
        }
    }
    // Then the materials, from the textures kept above. The bundle is nobody else's yet, so this may
    // run on a worker; a material naming a texture that did not decode does not parse and is left for
    // its load too.
    auto kept = [&bundle](std::string_view texture) -> std::shared_ptr<Texture2D> {
        // Takes the first texture that answers to the name, and gives null if that one did not
        // decode.
        const size_t index = bundle.Find(texture, &LoadsFrom<Texture2D>);
        return index == std::string::npos ? nullptr : std::static_pointer_cast<Texture2D>(bundle.loaded_[index]);
    };
    for (size_t i = 0; i < bundle.contents_.entries.size(); ++i) {
        if (bundle.contents_.entries[i].kind != AssetKind::Material) continue;
        std::string error;
        if (auto material = ReadMaterial(bundle.contents_.names[i], bundle.Payload(i), kept, error))
            bundle.Keep(i, std::move(material));
    }
    return result;
}

BundleResult AssetBundle::LoadFromMemory(std::vector<uint8_t> bytes) {
    BundleResult result = Open(std::move(bytes));
    if (result) (*result)->List();
    return result;
}

void AssetBundle::List() {
    // The list holds plain pointers, so a bundle has to leave it before it is freed; the
    // destructor sees to that.
    OpenBundles().push_back(this);
    listed_ = true;
}

void AssetBundle::Unlist() {
    // Lets Unload and the destructor both call this, and keeps a bundle freed on a worker without
    // being listed away from the unlocked list.
    if (!listed_) return;
    std::erase(OpenBundles(), this);
    listed_ = false;
}

struct AssetBundleRequest::State {
    // Written by the worker before it sets `opened`; a request dropped meanwhile leaves the opening
    // to the worker, which then frees a bundle that was never listed.
    struct Opening {
        BundleResult result = Error{};
        std::atomic<bool> opened{false};
    };
    std::shared_ptr<Opening> opening = std::make_shared<Opening>();
    int startFrame = 0;
    BundleResult result = Error{};
    bool done = false;
};

AssetBundleRequest AssetBundle::OpenAsync(std::function<BundleResult()> open) {
    auto state = std::make_shared<AssetBundleRequest::State>();
    state->startFrame = Engine::FrameCount();
    // The job holds the opening but not the request's state, so the worker never touches the
    // fields that IsDone changes.
    Workers::Run([opening = state->opening, open = std::move(open)] {
        // An exception becomes an error result, so that the flag below is still set; otherwise the
        // request would never be done.
        try {
            opening->result = open();
        } catch (const std::exception& e) {
            opening->result = Error{std::string("asset bundle: ") + e.what()};
        }
        // Pairs with the acquire load in IsDone: whoever sees the flag set also sees the finished
        // result.
        opening->opened.store(true, std::memory_order_release);
    });
    return AssetBundleRequest(std::move(state));
}

AssetBundleRequest AssetBundle::LoadFromMemoryAsync(std::vector<uint8_t> bytes) {
    // The job moves its buffer out when it runs, so it can be called once.
    return OpenAsync([bytes = std::move(bytes)]() mutable { return Open(std::move(bytes)); });
}

AssetBundleRequest AssetBundle::LoadEncipheredAsync(std::vector<uint8_t> bytes, std::string key) {
    return OpenAsync([bytes = std::move(bytes), key = std::move(key)]() -> BundleResult {
        auto plain = Xxtea::Decrypt(bytes, key);
        if (!plain) return Error{"the bytes do not decipher under the key"};
        return Open(std::move(*plain));
    });
}

// Polling drives the request: the first check to find the opening finished takes the result and
// lists the bundle, on the caller's thread. Until someone polls, an opened bundle stays unlisted.
bool AssetBundleRequest::IsDone() const {
    State& state = *state_;
    if (state.done) return true;
    // A request is not done in the frame it started, however fast the worker was: started in frame
    // 10, it is done in frame 11 at the earliest.
    if (Engine::FrameCount() <= state.startFrame || !state.opening->opened.load(std::memory_order_acquire))
        return false;
    state.result = std::move(state.opening->result);
    state.opening = nullptr;
    if (state.result) (*state.result)->List();
    state.done = true;
    return true;
}

// Holds a blank error until IsDone has returned true.
const BundleResult& AssetBundleRequest::Result() const { return state_->result; }

// loaded_ is sized from the member, as the parameter has been moved from by then; contents_ must
// therefore stay declared before loaded_.
AssetBundle::AssetBundle(Contents contents) : contents_(std::move(contents)), loaded_(contents_.entries.size()) {}

AssetBundle::~AssetBundle() { Unlist(); }

std::vector<AssetBundle*>& AssetBundle::OpenBundles() {
    static std::vector<AssetBundle*> bundles;
    return bundles;
}

// --- listing and loading

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
    std::vector<std::string> paths;
    for (size_t i = 0; i < contents_.entries.size(); ++i)
        if (contents_.entries[i].kind == AssetKind::Scene) paths.push_back(contents_.names[i]);
    return paths;
}

// The index must be below the number of entries; Parse has already checked the range. The span
// stays valid while the shared bytes are held.
std::span<const uint8_t> AssetBundle::Payload(size_t index) const {
    const Entry& entry = contents_.entries[index];
    return std::span(*contents_.bytes).subspan(contents_.payloadStart + entry.offset, entry.size);
}

// The kind filter separates assets that share a name: a texture "hero.png" and a text "hero.txt"
// both answer to "hero". Among the accepted ones the first in path order wins; npos means none.
size_t AssetBundle::Find(std::string_view name, bool (*accepts)(AssetKind)) const {
    for (size_t i = 0; i < contents_.entries.size(); ++i)
        if (accepts(contents_.entries[i].kind) && AssetPathAnswersTo(contents_.names[i], name)) return i;
    return std::string::npos;
}

std::shared_ptr<void> AssetBundle::Load(size_t index) {
    // A failed decode leaves the slot null, so the next Load tries again and logs again.
    if (!loaded_[index]) Keep(index, Decode(index));
    return loaded_[index];
}

void AssetBundle::Keep(size_t index, std::shared_ptr<void> asset) {
    // A template points back at its bundle weakly, because the bundle owns the template and a
    // strong pointer would keep both alive. This needs the bundle to be held by a shared_ptr
    // already.
    if (asset && contents_.entries[index].kind == AssetKind::Template)
        static_cast<Template*>(asset.get())->bundle_ = weak_from_this();
    loaded_[index] = std::move(asset);
}

std::shared_ptr<void> AssetBundle::Decode(size_t index) {
    const std::string& path = contents_.names[index];
    const std::span<const uint8_t> payload = Payload(index);
    const AssetKind kind = contents_.entries[index].kind;
    std::string error;
    std::shared_ptr<void> asset;
    if (kind == AssetKind::Material) {
        // A material looks up its textures by name in this same bundle, so loading it can load
        // textures too. That is why it does not go through DecodeAlone.
        asset = ReadMaterial(
            path, payload, [this](std::string_view texture) { return LoadAsset<Texture2D>(texture); }, error);
    } else {
        asset = DecodeAlone(kind, path, payload, error);
    }
    if (!asset) LogLoadFailure(path, error);
    return asset;
}

// Works from its arguments alone, without a bundle, so workers can call it. Returns null with the
// error filled in on failure; naming, caching and logging of that failure are left to the callers.
std::shared_ptr<void> AssetBundle::DecodeAlone(AssetKind kind, const std::string& path,
                                               std::span<const uint8_t> payload, std::string& error) {
    std::shared_ptr<void> asset;
    switch (kind) {
        case AssetKind::Template:
            if (auto source = Template::Parse(Chars(payload), Stem(path)))
                asset = std::const_pointer_cast<Template>(*source);
            else
                error = source.Error().message;
            break;
        case AssetKind::Mesh:
            if (auto mesh = DecodeMeshForm(payload, error)) {
                mesh->name = Stem(path);
                asset = mesh;
            }
            break;
        case AssetKind::Texture:
        case AssetKind::Sprite: {
            auto texture = std::make_shared<Texture2D>(0, 0);
            texture->name = Stem(path);
            if (texture->LoadImage(payload))
                asset = texture;
            else
                error = "not a PNG or JPEG image";
            break;
        }
        case AssetKind::Sound:
            // Sound, text and settings copy their payload, so they outlive the bundle's bytes.
            asset = std::make_shared<SoundAsset>(SoundAsset{Stem(path), {payload.begin(), payload.end()}});
            break;
        case AssetKind::Text:
            asset = std::make_shared<TextResource>(TextResource{Stem(path), std::string(Chars(payload))});
            break;
        case AssetKind::Settings:
            asset = std::make_shared<SettingsAsset>(SettingsAsset{Stem(path), std::string(Chars(payload))});
            break;
        case AssetKind::Material: error = "a material loads on the main thread"; break;
        case AssetKind::Scene: error = "a scene loads through Scenes"; break;
    }
    return asset;
}

void AssetBundle::LogLoadFailure(const std::string& path, const std::string& error) {
    Debug::LogError("asset bundle: cannot load " + path + ": " + error);
}

// --- loading in the background

struct AssetLoadRequest::State {
    // What the worker decodes and hands back; it holds the bundle's bytes, never the bundle.
    struct Work {
        std::shared_ptr<const std::vector<uint8_t>> bytes;
        size_t payloadStart = 0;
        // The vectors from here to errors run in parallel: position j in each belongs to the same
        // asset, and indices[j] is its slot in the bundle.
        std::vector<size_t> indices;
        std::vector<std::string> paths;
        std::vector<AssetBundle::Entry> entries;
        std::vector<std::shared_ptr<void>> decoded;
        std::vector<std::string> errors;
        std::atomic<size_t> next{0};     // the next asset a worker takes
        std::atomic<size_t> running{0};  // workers still decoding
        std::atomic<bool> finished{false};
    };
    // Weak, so a pending request does not keep the bundle alive.
    std::weak_ptr<AssetBundle> bundle;
    bool (*accepts)(AssetKind) = nullptr;
    std::shared_ptr<Work> work;
    int startFrame = 0;
    bool done = false;
};

namespace {
bool AnyAssetKind(AssetKind kind) { return kind != AssetKind::Scene; }
}  // namespace

AssetLoadRequest AssetBundle::LoadEveryAssetAsync() { return LoadAsync(&AnyAssetKind); }

AssetLoadRequest AssetBundle::LoadAsync(bool (*accepts)(AssetKind)) {
    auto state = std::make_shared<AssetLoadRequest::State>();
    state->bundle = weak_from_this();
    state->accepts = accepts;
    state->startFrame = Engine::FrameCount();
    auto work = state->work = std::make_shared<AssetLoadRequest::State::Work>();
    work->bytes = contents_.bytes;
    work->payloadStart = contents_.payloadStart;
    for (size_t i = 0; i < contents_.entries.size(); ++i) {
        const AssetKind kind = contents_.entries[i].kind;
        // Materials are left to IsDone, which can reach the bundle for their textures. Assets
        // already loaded are skipped so that their existing objects stay in use.
        if (!accepts(kind) || kind == AssetKind::Material || kind == AssetKind::Scene || loaded_[i]) continue;
        work->indices.push_back(i);
        work->paths.push_back(contents_.names[i]);
        work->entries.push_back(contents_.entries[i]);
    }
    // Sized before a worker starts: each worker writes just the positions it took, so no lock is
    // needed as long as the vectors do not grow.
    work->decoded.resize(work->indices.size());
    work->errors.resize(work->indices.size());
    if (work->indices.empty()) {
        // Every asset is at hand already (a bundle read ahead with its assets): no worker, and the
        // materials are made at the first check.
        state->startFrame = -1;
        work->finished = true;
        return AssetLoadRequest(std::move(state));
    }
    // The assets are shared out among the workers, each taking the next one not yet taken.
    const size_t shares = std::clamp<size_t>(work->indices.size(), 1, Workers::Count());
    // Set to the full number before the first job runs; counting up while starting them could let
    // an early finisher reach zero and report the work done.
    work->running = shares;
    for (size_t share = 0; share < shares; ++share)
        Workers::Run([work] {
            // fetch_add hands each position to one worker. The counter runs past the end, as each
            // job's last take fails: 3 assets and 2 jobs leave it at 5.
            for (size_t j; (j = work->next.fetch_add(1)) < work->indices.size();) {
                const Entry& entry = work->entries[j];
                const auto payload = std::span(*work->bytes).subspan(work->payloadStart + entry.offset, entry.size);
                try {
                    work->decoded[j] = DecodeAlone(entry.kind, work->paths[j], payload, work->errors[j]);
                } catch (const std::exception& e) {
                    // The slot stays null and the message is kept for IsDone to log. Letting the
                    // exception out would skip the countdown below.
                    work->errors[j] = e.what();
                }
            }
            // The job that brings the count from 1 to 0 is the last. The acquire and release order
            // lets it see the other workers' writes, which the flag then publishes to IsDone.
            if (work->running.fetch_sub(1, std::memory_order_acq_rel) == 1)
                work->finished.store(true, std::memory_order_release);
        });
    return AssetLoadRequest(std::move(state));
}

bool AssetLoadRequest::IsDone() const {
    State& state = *state_;
    if (state.done) return true;
    if (Engine::FrameCount() <= state.startFrame || !state.work->finished.load(std::memory_order_acquire)) return false;
    // Must be set along with giving up state.work: later calls return on done before they would
    // read the null pointer.
    state.done = true;
    const auto work = std::exchange(state.work, nullptr);
    const auto bundle = state.bundle.lock();
    // A live bundle is not enough, since Unload empties it in place. Its bytes pointer is then
    // null and differs from the one kept in work, and the stored indices no longer fit its cleared
    // slots.
    if (!bundle || bundle->contents_.bytes != work->bytes) return true;  // unloaded meanwhile
    for (size_t j = 0; j < work->indices.size(); ++j) {
        // Loaded directly in the meantime: that object may be in use, so the worker's copy is
        // dropped.
        if (bundle->loaded_[work->indices[j]]) continue;
        if (work->decoded[j])
            bundle->Keep(work->indices[j], std::move(work->decoded[j]));
        else
            AssetBundle::LogLoadFailure(work->paths[j], work->errors[j]);
    }
    // Comes last, so materials find their textures in the slots just filled. They are decoded
    // here, on the polling thread, and Load logs those that fail.
    if (state.accepts(AssetKind::Material))
        for (size_t i = 0; i < bundle->contents_.entries.size(); ++i)
            if (bundle->contents_.entries[i].kind == AssetKind::Material) bundle->Load(i);
    return true;
}

// --- closing

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    // Has to run before the clearing below, which drops the kinds and the pointers it needs. With
    // false, assets held elsewhere live on with their contents.
    if (unloadAllLoadedObjects)
        for (size_t i = 0; i < loaded_.size(); ++i)
            if (loaded_[i]) Release(contents_.entries[i].kind, loaded_[i].get());
    loaded_.clear();
    // Leaves no entries, so lookups find nothing. A background load still running holds its own
    // reference to the bytes.
    contents_ = {};
    Unlist();
}

// --- writing

Result<void> AssetBundleWriter::Add(std::string_view path, AssetKind kind, std::vector<uint8_t> payload) {
    std::string lower(path);
    // Folded before the checks, so "UI/A.png" and "ui/a.png" count as the same path.
    std::transform(lower.begin(), lower.end(), lower.begin(), LowerAscii);
    std::string fault = PathFault(lower);
    if (fault.empty() && items_.contains(lower)) fault = "path added twice";
    if (!fault.empty()) return Error{fault + ": " + std::string(path)};
    // Reached once all checks have passed, so a refused asset leaves the writer unchanged.
    items_.emplace(std::move(lower), Item{kind, std::move(payload)});
    return {};
}

Result<void> AssetBundleWriter::AddMesh(std::string_view path, const Mesh& mesh) {
    return Add(path, AssetKind::Mesh, EncodeMeshForm(mesh));
}

// Builds the index first, because the header needs its size. Offsets count from the start of the
// payload area, not of the file, and so do not depend on that size: payloads of 10 and 5 bytes get
// offsets 0 and 10.
std::vector<uint8_t> AssetBundleWriter::Finish() const {
    std::vector<uint8_t> index;
    uint64_t offset = 0;
    // The order of items_ becomes the order in the file and must be ascending by path, or Parse
    // refuses the bundle.
    for (const auto& [path, item] : items_) {
        WriteLE(index, static_cast<uint8_t>(item.kind));
        // Fits in 16 bits, since Add refuses longer paths.
        WriteLE(index, static_cast<uint16_t>(path.size()));
        index.insert(index.end(), path.begin(), path.end());
        WriteLE(index, offset);
        WriteLE(index, static_cast<uint64_t>(item.payload.size()));
        offset += item.payload.size();
    }
    std::vector<uint8_t> out(kMagic.begin(), kMagic.end());
    WriteLE(out, kVersion);
    WriteLE(out, static_cast<uint32_t>(items_.size()));
    WriteLE(out, static_cast<uint32_t>(index.size()));
    out.reserve(out.size() + index.size() + offset);
    out.insert(out.end(), index.begin(), index.end());
    // Must go through the items in the same order as the index loop, because the offsets were
    // summed in that order.
    for (const auto& [path, item] : items_) out.insert(out.end(), item.payload.begin(), item.payload.end());
    return out;
}

}  // namespace engine
