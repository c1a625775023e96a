/*
 * Runs asset loading, instantiation and package downloads as operations stepped by the frame loop,
 * with one shared State behind S(). A step looks its key up in the catalog, gets the package
 * downloaded and mounted through EnsurePackage, and then, if it needs the object, calls Acquire,
 * which runs the type's loader or reuses the loaded object. References are counted per key:
 * drivers and links each take theirs with Acquire and return it through DropReference, which
 * unloads the object at zero. Initialize has to run before keys can be resolved, and Shutdown
 * undoes it in a fixed order.
 */
#include "engine/assets/Assets.h"

#include <fmt/format.h>
#include <algorithm>
#include <filesystem>
#include <map>
#include <unordered_map>

#include "engine/assets/ContentTypes.h"
#include "engine/assets/PackageArchive.h"
#include "engine/assets/PackageDownload.h"
#include "engine/assets/PackageSource.h"
#include "engine/assets/Reachability.h"
#include "engine/assets/Sha256.h"
#include "engine/base/Directory.h"
#include "engine/base/File.h"
#include "engine/base/Log.h"
#include "engine/core/PlayerLoop.h"

namespace engine {

namespace {

// An entry of State::loaded. While the loader runs, the slot already exists with a null object and
// zero references, so a null object means not loaded yet.
struct LoadedAsset {
    std::shared_ptr<ContentObject> object;
    int references = 0;
};

// The whole mutable state of the asset system, reached through S(). The operations in owners and
// instances are weak, so being listed there does not keep an operation alive; pending does, until
// the operation is done.
struct State {
    bool initialized = false;
    ContentSettings settings;
    ContentCatalog catalog;
    // The "labels" list of the main catalog file. It lets LabelDriver tell a known label that
    // nothing carries, which loads nothing, from an unknown one, which fails.
    std::vector<std::string> declaredLabels;
    std::string cacheFolder;
    std::shared_ptr<const PackageSource> source;
    std::map<std::string, std::shared_ptr<const PackageArchive>> mounted;
    std::map<std::string, std::unique_ptr<PackageDownload>> downloads;
    std::unordered_map<std::string, LoadedAsset> loaded;
    // Single-key loads by the object they returned, so Release(object) finds a handle to release.
    std::unordered_map<const ContentObject*, std::vector<std::weak_ptr<detail::AsyncOperationBase>>> owners;
    std::unordered_map<Ref<GameObject>, std::weak_ptr<detail::AsyncOperationBase>> instances;
    std::vector<std::shared_ptr<detail::AsyncOperationBase>> pending;
    // The PlayerLoop epoch in which RunPending was last registered; EnsureHook compares it with
    // the current one.
    std::uint64_t hookEpoch = ~std::uint64_t{0};
    // Keys whose loader runs now, outermost first: the holders that links resolve for.
    std::vector<std::string> loading;
    // Moves on at every shutdown, so holds taken before it drop nothing afterwards.
    std::uint64_t generation = 0;
};

State& S() {
    static State state;
    return state;
}

void RequireInitialized() {
    if (!S().initialized) {
        throw InvalidOperationException("Failed to use the asset system: Assets::Initialize has not run");
    }
}

// Steps a snapshot rather than the live list, because an update may schedule further operations
// and so grow pending, or shut the system down and empty it. The copied pointers keep each
// operation alive through its own update. An operation added meanwhile gets its first update on
// the next run.
void RunPending() {
    auto snapshot = S().pending;
    for (auto& operation : snapshot) {
        operation->Update(false);
    }
    std::erase_if(S().pending, [](const auto& operation) { return operation->IsDone(); });
}

// Registers RunPending once per PlayerLoop epoch. Without the check every scheduled operation
// would add one more callback; when the epoch has changed, the hook is added anew.
void EnsureHook() {
    State& s = S();
    if (s.hookEpoch == PlayerLoop::Epoch()) {
        return;
    }
    s.hookEpoch = PlayerLoop::Epoch();
    PlayerLoop::Add(LoopPhase::Update, LoopSlot::Tasks, [] { RunPending(); });
}

// Returns a copy, not the catalog's pointer: callers go on to EnsurePackage, and mounting a
// package adds entries to that same catalog.
CatalogEntry FindEntry(const std::string& key) {
    RequireInitialized();
    const CatalogEntry* entry = S().catalog.Find(key);
    if (entry == nullptr) {
        throw InvalidKeyException(
            fmt::format("Failed to find content key '{}': it is not in the catalog", key));
    }
    return *entry;
}

// Compares only the file size, which is cheap enough to ask often; the hash is checked in Mount. A
// missing or unreadable file sets the error code instead of throwing and counts as not cached.
bool IsCachedFile(const PackageInfo& package) {
    const std::string path = PackageDownload::CachedPath(S().cacheFolder, package.name);
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return !error && static_cast<std::int64_t>(size) == package.size;
}

const PackageInfo& FindPackageInfo(const std::string& name) {
    const PackageInfo* package = S().catalog.FindPackage(name);
    if (package == nullptr) {
        throw InvalidKeyException(fmt::format("Failed to find package '{}': it is not in the catalog", name));
    }
    return *package;
}

// Opens a cached package: checks it again (the cache is outside our control between runs) and
// adds the keys of its own catalog. A package that fails the check is removed from the cache.
void Mount(const PackageInfo& package) {
    const std::string path = PackageDownload::CachedPath(S().cacheFolder, package.name);
    try {
        const auto bytes = File::ReadAllBytes(path);
        // The size is compared first, so a file of the wrong length is rejected without hashing
        // it.
        if (static_cast<std::int64_t>(bytes.size()) != package.size ||
            Sha256::HexOf(bytes) != package.sha256) {
            throw IOException(fmt::format(
                "Failed to open package '{}': the cached copy does not match the catalog", package.name));
        }
        auto archive = std::make_shared<PackageArchive>(PackageArchive::Read(bytes));
        if (archive->Contains(PackageArchive::CatalogFile)) {
            const auto& text = archive->Bytes(PackageArchive::CatalogFile);
            ContentCatalog own = ContentCatalog::Parse(
                std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), package.name);
            // Each entry is stamped with this package's name, so that ReaderFor later reads its
            // file from this archive and not from the content folder.
            for (CatalogEntry entry : own.Entries()) {
                entry.package = package.name;
                // Copied out because the entry is moved into Add, and the key is still needed if
                // Add refuses it.
                const std::string key = entry.key;
                if (!S().catalog.Add(std::move(entry))) {
                    // A refusal is expected when the main catalog already listed this key for the
                    // same package. Only a key that belongs to another place is logged, and the
                    // earlier entry stays in force.
                    if (S().catalog.Find(key)->package != package.name) {
                        Log::Error(fmt::format(
                            "Failed to add content key '{}' of package '{}': the key is already taken", key,
                            package.name));
                    }
                }
            }
        }
        // Comes last, so that a package whose archive or catalog cannot be read never counts as
        // mounted.
        S().mounted[package.name] = std::move(archive);
    } catch (...) {
        // The error code overload keeps a failed removal from replacing the exception being passed
        // on. With the file gone, the next attempt downloads the package again.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        throw;
    }
}

// True once the package is open; false while its download runs. Throws when it cannot be had.
bool EnsurePackage(const std::string& name, bool blocking) {
    // An empty name means the content folder itself, which needs no mounting.
    if (name.empty() || S().mounted.contains(name)) {
        return true;
    }
    const PackageInfo& package = FindPackageInfo(name);
    if (!IsCachedFile(package)) {
        // Downloads are shared by package name: when two operations wait for keys of one package,
        // the second finds the first one's download and polls it too.
        auto& download = S().downloads[name];
        if (download == nullptr) {
            download = std::make_unique<PackageDownload>(package, S().source, S().cacheFolder,
                                                         S().settings.downloadTimeoutSeconds);
        }
        if (!download->Poll(blocking)) {
            return false;
        }
        // Taken out of the map before the result is examined, so the object outlives the erase and
        // its error can still be read. After a failure no entry remains, and a later attempt
        // starts a fresh download.
        auto finished = std::move(download);
        S().downloads.erase(name);
        if (!finished->Succeeded()) {
            std::rethrow_exception(finished->Error());
        }
    }
    Mount(package);
    return true;
}

// Reads 0 whenever no download is running for the package, which includes the time before it
// starts and after it has finished.
float PackageProgress(const std::string& name) {
    auto it = S().downloads.find(name);
    return it != S().downloads.end() && it->second != nullptr ? it->second->Progress() : 0.0f;
}

// Builds the function through which a loader reads its files. The package must already be mounted,
// since at() throws otherwise; callers run EnsurePackage first. The root path is captured by copy
// and the archive by shared pointer, so the reader stays usable even after Shutdown empties the
// state.
LoadContext::FileReader ReaderFor(const CatalogEntry& entry) {
    if (entry.package.empty()) {
        return [root = S().settings.contentRoot](const std::string& path) {
            return File::ReadAllBytes(root + "/" + path);
        };
    }
    std::shared_ptr<const PackageArchive> archive = S().mounted.at(entry.package);
    return [archive, name = entry.package](const std::string& path) {
        if (!archive->Contains(path)) {
            throw IOException(fmt::format("Failed to read '{}': it is not in package '{}'", path, name));
        }
        return archive->Bytes(path);
    };
}

// One more reference to the loaded object of the entry, loading it on the first.
std::shared_ptr<ContentObject> Acquire(const CatalogEntry& entry) {
    // This reference stays valid while the loader acquires linked assets and adds slots of its
    // own, because an unordered_map does not move its elements when it grows.
    auto& slot = S().loaded[entry.key];
    if (slot.object == nullptr) {
        try {
            const auto* loader = ContentTypes::FindLoader(entry.type);
            if (loader == nullptr) {
                throw NotSupportedException(fmt::format(
                    "Failed to load '{}': no loader is registered for type '{}'", entry.key, entry.type));
            }
            // AcquireLink reads the last key as the holder of a link and searches the whole list
            // for cycles. The guard below pops the key on every way out, exceptions included, so a
            // failed load does not leave a key that looks as if it were still loading.
            S().loading.push_back(entry.key);
            struct PopLoading {
                ~PopLoading() { S().loading.pop_back(); }
            } pop;
            auto object = (*loader)(LoadContext(entry, ReaderFor(entry)));
            if (object == nullptr) {
                throw InvalidOperationException(
                    fmt::format("Failed to load '{}': its loader returned nothing", entry.key));
            }
            object->SetName(entry.name);
            slot.object = std::move(object);
        } catch (...) {
            // Removes the empty slot, so that a failed key can be tried again from the start.
            S().loaded.erase(entry.key);
            throw;
        }
    }
    // Counted only after the load has succeeded. Two loads of a key and one link to it give 3, all
    // sharing one object.
    ++slot.references;
    return slot.object;
}

// Returns one reference taken by Acquire; a key that is not loaded is ignored. With 2 references
// the first call leaves 1 and the object stays; the second reaches 0 and unloads it.
void DropReference(const std::string& key) {
    auto it = S().loaded.find(key);
    if (it == S().loaded.end()) {
        return;
    }
    if (--it->second.references <= 0) {
        // Destroyed only after the slot is gone: the asset's own links drop references here too.
        std::shared_ptr<ContentObject> object = std::move(it->second.object);
        // The owners map is keyed by address. Left in place, the entry could be matched by a later
        // object that happens to be allocated at the same address.
        S().owners.erase(object.get());
        S().loaded.erase(it);
        object.reset();
    }
}

// One reference a driver holds on a loaded key: taken at most once, dropped at most once.
class HeldReference {
public:
    std::shared_ptr<ContentObject> Take(const CatalogEntry& entry) {
        auto object = Acquire(entry);
        // Set only after Acquire returned, so if the load throws there is nothing for Drop to give
        // back.
        key_ = entry.key;
        held_ = true;
        return object;
    }
    void Drop() {
        if (held_) {
            // Cleared before the drop, because destroying the asset can run other code; a second
            // Drop then does nothing.
            held_ = false;
            DropReference(key_);
        }
    }

private:
    std::string key_;
    bool held_ = false;
};

// Loads a single key. Step is called again until it returns true, and it looks the entry up each
// time, so it keeps no pointer into the catalog between frames.
class LoadDriver final : public detail::OperationDriver {
public:
    LoadDriver(std::string key, std::function<bool(std::shared_ptr<ContentObject>)> accept)
        : key_(std::move(key)), accept_(std::move(accept)) {}
    // Filled in by Assets::Start. It is weak because the operation owns this driver, and a shared
    // pointer back would keep both alive forever.
    std::weak_ptr<detail::AsyncOperationBase> self;

    bool Step(bool blocking) override {
        const CatalogEntry entry = FindEntry(key_);
        package_ = entry.package;
        if (!EnsurePackage(entry.package, blocking)) {
            return false;
        }
        auto object = reference_.Take(entry);
        // The reference is already held here. When the object is refused, the step throws and
        // leaves it in reference_, from where Abandon or GiveBack can return it.
        if (!accept_(object)) {
            throw InvalidCastException(
                fmt::format("Failed to load '{}': its type '{}' is not the requested one", key_, entry.type));
        }
        // One entry is added per load, so an object loaded twice has two handles that
        // Assets::Release can use up one after the other.
        S().owners[object.get()].push_back(self);
        return true;
    }
    void GiveBack() override { reference_.Drop(); }
    void Abandon() override { reference_.Drop(); }
    float Progress() const override { return PackageProgress(package_); }

private:
    std::string key_;
    std::string package_;
    std::function<bool(std::shared_ptr<ContentObject>)> accept_;
    HeldReference reference_;
};

// Loads the assets of a label one by one, resuming at next_ when a package was not ready. A
// reference is kept only for assets that accept_ took; the others are returned at once.
class LabelDriver final : public detail::OperationDriver {
public:
    LabelDriver(std::string label, std::function<bool(std::shared_ptr<ContentObject>)> accept)
        : label_(std::move(label)), accept_(std::move(accept)) {}

    bool Step(bool blocking) override {
        RequireInitialized();
        if (label_.empty()) {
            return true;
        }
        // The selection is made once and copied. Mounting a package during the walk may add
        // entries to the catalog, which must not shift the list that next_ indexes.
        if (!started_) {
            const bool declared = std::find(S().declaredLabels.begin(), S().declaredLabels.end(), label_) !=
                                  S().declaredLabels.end();
            if (!declared && !S().catalog.HasLabel(label_)) {
                throw InvalidKeyException(
                    fmt::format("Failed to load label '{}': no content carries it", label_));
            }
            for (const CatalogEntry* entry : S().catalog.WithLabel(label_)) {
                entries_.push_back(*entry);
            }
            started_ = true;
        }
        for (; next_ < entries_.size(); ++next_) {
            const CatalogEntry& entry = entries_[next_];
            if (!EnsurePackage(entry.package, blocking)) {
                // Leaves next_ on this entry, so the next step retries it, and the assets accepted
                // before it are not loaded twice.
                return false;
            }
            auto object = Acquire(entry);
            if (accept_(object)) {
                keys_.push_back(entry.key);
            } else {
                DropReference(entry.key);
            }
        }
        return true;
    }
    void GiveBack() override { Drop(); }
    void Abandon() override { Drop(); }
    float Progress() const override {
        // Counts entries, not bytes: with 4 entries and next_ at 1 this gives 0.25.
        return entries_.empty() ? 0.0f : static_cast<float>(next_) / static_cast<float>(entries_.size());
    }

private:
    void Drop() {
        // The list is moved out first, so a second call finds it empty and no reference is
        // returned twice.
        auto keys = std::move(keys_);
        keys_.clear();
        for (const auto& key : keys) {
            DropReference(key);
        }
    }
    std::string label_;
    std::function<bool(std::shared_ptr<ContentObject>)> accept_;
    std::vector<CatalogEntry> entries_;
    std::size_t next_ = 0;
    bool started_ = false;
    std::vector<std::string> keys_;
};

// Loads a template, builds one instance of it and keeps the template's reference until the
// instance is given back.
class InstantiateDriver final : public detail::OperationDriver {
public:
    InstantiateDriver(detail::AsyncOperation<Ref<GameObject>>* operation, std::string key, GameObject* parent,
                      bool worldPositionStays)
        : operation_(operation),
          key_(std::move(key)),
          parent_(parent),
          hasParent_(parent != nullptr),
          worldPositionStays_(worldPositionStays) {}
    std::weak_ptr<detail::AsyncOperationBase> self;

    bool Step(bool blocking) override {
        const CatalogEntry entry = FindEntry(key_);
        package_ = entry.package;
        if (!EnsurePackage(entry.package, blocking)) {
            return false;
        }
        // A null parent_ alone is ambiguous: either no parent was asked for, or it was destroyed
        // while the package downloaded. hasParent_ tells the two apart, so the instance does not
        // silently end up without a parent.
        if (hasParent_ && parent_.Get() == nullptr) {
            throw ObjectDisposedException(
                fmt::format("Failed to instantiate '{}': its parent was destroyed", key_));
        }
        auto object = reference_.Take(entry);
        auto prefab = std::dynamic_pointer_cast<GameObjectTemplate>(object);
        if (prefab == nullptr) {
            throw InvalidCastException(
                fmt::format("Failed to instantiate '{}': it is a '{}', not a template", key_, entry.type));
        }
        GameObject& instance = prefab->Instantiate(parent_.Get(), worldPositionStays_);
        operation_->result = Ref<GameObject>(instance);
        // Lets ReleaseInstance find the operation from the object, and Shutdown release what is
        // still alive.
        S().instances[operation_->result] = self;
        return true;
    }
    // An instance that was already destroyed elsewhere makes Get() null; the template reference is
    // still dropped. The IsDestroying check avoids asking for destruction a second time.
    void GiveBack() override {
        if (GameObject* instance = operation_->result.Get()) {
            S().instances.erase(operation_->result);
            if (!instance->IsDestroying()) {
                Object::Destroy(instance);
            }
        }
        reference_.Drop();
    }
    void Abandon() override { reference_.Drop(); }
    float Progress() const override { return PackageProgress(package_); }

private:
    detail::AsyncOperation<Ref<GameObject>>* operation_;
    std::string key_;
    std::string package_;
    Ref<GameObject> parent_;
    bool hasParent_;
    bool worldPositionStays_;
    HeldReference reference_;
};

// Wraps a callable as a driver, for operations that hold no reference and so have nothing to give
// back. The callable gets the blocking flag and returns true when it is done.
template <class Work>
class FunctionDriver final : public detail::OperationDriver {
public:
    explicit FunctionDriver(Work work) : work_(std::move(work)) {}
    bool Step(bool blocking) override { return work_(blocking); }

private:
    Work work_;
};

template <class Work>
std::shared_ptr<detail::OperationDriver> MakeDriver(Work work) {
    return std::make_shared<FunctionDriver<Work>>(std::move(work));
}

// Brings a key's package into the cache and mounts it, without loading the asset or taking a
// reference on it.
class DownloadDriver final : public detail::OperationDriver {
public:
    DownloadDriver(detail::AsyncOperation<bool>* operation, std::string key)
        : operation_(operation), key_(std::move(key)) {}

    bool Step(bool blocking) override {
        const CatalogEntry entry = FindEntry(key_);
        package_ = entry.package;
        if (!EnsurePackage(entry.package, blocking)) {
            return false;
        }
        operation_->result = true;
        return true;
    }
    float Progress() const override { return PackageProgress(package_); }

private:
    detail::AsyncOperation<bool>* operation_;
    std::string key_;
    std::string package_;
};

}  // namespace

namespace detail {
// The operation is not stepped here; that waits for the next RunPending.
void Schedule(std::shared_ptr<AsyncOperationBase> operation) {
    EnsureHook();
    S().pending.push_back(std::move(operation));
}
}  // namespace detail

void Assets::Initialize(const ContentSettings& settings) {
    // Runs first, so no object, mounted package or catalog entry of an earlier setup survives into
    // the new one.
    Shutdown();
    ContentTypes::RegisterEngineTypes();
    State& s = S();
    const std::string catalogPath = settings.contentRoot + "/catalog.json";
    const std::string text = File::ReadAllText(catalogPath);
    s.catalog = ContentCatalog::Parse(text, catalogPath);
    s.declaredLabels.clear();
    // The same text is parsed a second time for its "labels" list. A list of the wrong shape is
    // reported as a FormatException, like other catalog errors.
    try {
        const auto json = nlohmann::json::parse(text);
        if (auto labels = json.find("labels"); labels != json.end()) {
            s.declaredLabels = labels->get<std::vector<std::string>>();
        }
    } catch (const nlohmann::json::exception& error) {
        throw FormatException(fmt::format("Failed to read catalog '{}': {}", catalogPath, error.what()));
    }
    s.settings = settings;
    s.cacheFolder = settings.ResolvedCacheFolder();
    s.source = PackageSource::FromSetting(settings.ResolvedPackageSource());
    // Parts of downloads that a killed run left behind.
    Directory::DeleteLeftovers(s.cacheFolder,
                               [](std::string_view name) { return PackageDownload::IsPartialName(name); });
    // Set after every step that reads the settings or the catalog, so if one of them throws, the
    // system still counts as not initialized.
    s.initialized = true;
    Reachability::Refresh();
}

void Assets::Shutdown() {
    State& s = S();
    // Taken out of the state before failing them, so code that runs on a failure can touch the
    // pending list without disturbing this loop.
    auto pending = std::move(s.pending);
    s.pending.clear();
    for (auto& operation : pending) {
        operation->Fail(std::make_exception_ptr(
            ObjectDisposedException("Failed to finish the operation: the asset system shut down")));
    }
    // Walks a copy, since releasing an instance erases it from the real map in GiveBack. This has
    // to come before the loaded assets go, while the template references can still be dropped
    // normally.
    for (auto& [ref, operation] : std::unordered_map(s.instances)) {
        if (auto live = operation.lock()) {
            live->Release();
        }
    }
    // Running downloads stop at once and take their partial files with them.
    s.downloads.clear();
    s.instances.clear();
    s.owners.clear();
    // Raised before the objects are destroyed, so the AssetHold of every link taken until now sees
    // a different number and leaves the counts alone.
    ++s.generation;
    // Emptied before the objects go, whose links then find nothing left to drop.
    auto loaded = std::move(s.loaded);
    s.loaded.clear();
    loaded.clear();
    s.mounted.clear();
    s.catalog = ContentCatalog();
    s.declaredLabels.clear();
    s.source.reset();
    s.initialized = false;
    ContentTypes::ClearCaches();
}

bool Assets::IsInitialized() {
    return S().initialized;
}

const ContentCatalog& Assets::Catalog() {
    return S().catalog;
}

void Assets::Start(std::shared_ptr<detail::AsyncOperationBase> operation,
                   std::shared_ptr<detail::OperationDriver> driver) {
    // Only a LoadDriver needs to know its operation, to register it in owners; a LabelDriver
    // passes through without one.
    if (auto* load = dynamic_cast<LoadDriver*>(driver.get())) {
        load->self = operation;
    }
    operation->SetDriver(std::move(driver));
    detail::Schedule(std::move(operation));
}

std::shared_ptr<detail::OperationDriver> Assets::LoadStep(std::string key, Accept accept) {
    return std::make_shared<LoadDriver>(std::move(key), std::move(accept));
}

std::shared_ptr<detail::OperationDriver> Assets::LabelStep(std::string label, Accept accept) {
    return std::make_shared<LabelDriver>(std::move(label), std::move(accept));
}

AsyncOperationHandle<Ref<GameObject>> Assets::InstantiateAsync(const std::string& key, GameObject* parent,
                                                               bool worldPositionStays) {
    auto operation = std::make_shared<detail::AsyncOperation<Ref<GameObject>>>();
    // The driver gets a raw pointer to the operation, which is valid because the operation owns
    // the driver.
    auto driver = std::make_shared<InstantiateDriver>(operation.get(), key, parent, worldPositionStays);
    driver->self = operation;
    operation->SetDriver(std::move(driver));
    detail::Schedule(operation);
    return AsyncOperationHandle<Ref<GameObject>>(operation);
}

// Uses up the most recent handle of the object that is still unreleased, discarding expired or
// released ones on the way. An object held only through labels or links has no entry here and
// gives false.
bool Assets::Release(const ContentObject& asset) {
    auto it = S().owners.find(&asset);
    if (it == S().owners.end()) {
        return false;
    }
    auto& handles = it->second;
    while (!handles.empty()) {
        auto operation = handles.back().lock();
        handles.pop_back();
        if (operation != nullptr && !operation->IsReleased()) {
            // Returns right afterwards, because the release may unload the asset, and
            // DropReference then erases the very entry that handles refers to.
            operation->Release();
            return true;
        }
    }
    return false;
}

bool Assets::ReleaseInstance(GameObject& instance) {
    auto it = S().instances.find(Ref<GameObject>(instance));
    if (it == S().instances.end()) {
        return false;
    }
    auto operation = it->second.lock();
    if (operation == nullptr || operation->IsReleased()) {
        // The handle was already released or is gone, so the stale entry is cleared and the
        // instance is left as it is.
        S().instances.erase(it);
        return false;
    }
    operation->Release();
    return true;
}

AsyncOperationHandle<std::vector<ResourceLocation>> Assets::LoadResourceLocationsAsync(
    const std::string& key) {
    auto operation = std::make_shared<detail::AsyncOperation<std::vector<ResourceLocation>>>();
    operation->SetDriver(MakeDriver([op = operation.get(), key](bool) {
        RequireInitialized();
        auto add = [op](const CatalogEntry& entry) {
            op->result.push_back({entry.key, entry.type, entry.package, entry.file});
        };
        op->result.clear();
        // An exact key wins: a name that is both a key and a label yields only the key's location.
        if (const CatalogEntry* entry = S().catalog.Find(key)) {
            add(*entry);
        } else {
            for (const CatalogEntry* labelled : S().catalog.WithLabel(key)) {
                add(*labelled);
            }
        }
        return true;
    }));
    detail::Schedule(operation);
    return AsyncOperationHandle<std::vector<ResourceLocation>>(operation);
}

AsyncOperationHandle<std::int64_t> Assets::GetDownloadSizeAsync(const std::string& key) {
    auto operation = std::make_shared<detail::AsyncOperation<std::int64_t>>();
    operation->SetDriver(MakeDriver([op = operation.get(), key](bool) {
        const CatalogEntry entry = FindEntry(key);
        op->result = 0;
        if (!entry.package.empty() && !S().mounted.contains(entry.package)) {
            const PackageInfo& package = FindPackageInfo(entry.package);
            // The answer is the package's full size or nothing. For a package of 5000 bytes, any
            // key in it reports 5000 until the file is cached, and 0 from then on.
            op->result = IsCachedFile(package) ? 0 : package.size;
        }
        return true;
    }));
    detail::Schedule(operation);
    return AsyncOperationHandle<std::int64_t>(operation);
}

AsyncOperationHandle<bool> Assets::DownloadDependenciesAsync(const std::string& key, bool autoReleaseHandle) {
    auto operation = std::make_shared<detail::AsyncOperation<bool>>();
    operation->SetDriver(std::make_shared<DownloadDriver>(operation.get(), key));
    if (autoReleaseHandle) {
        // Set before scheduling, so that it is in place when the operation first runs.
        operation->SetAutoRelease();
    }
    detail::Schedule(operation);
    return AsyncOperationHandle<bool>(operation);
}

AssetHold::~AssetHold() {
    // A hold taken in generation 0 does nothing once Shutdown has made it 1, even if the same key
    // has been loaded again since; that new count belongs to others.
    if (generation_ != S().generation) {
        return;
    }
    auto it = S().loaded.find(key_);
    // Comparing the object as well as the key makes sure the count belongs to the object this hold
    // was taken on.
    if (it != S().loaded.end() && it->second.object.get() == asset_) {
        DropReference(key_);
    }
}

LinkedAsset Assets::AcquireLink(const std::string& key) {
    State& s = S();
    if (s.loading.empty()) {
        throw InvalidOperationException(
            fmt::format("Failed to link '{}': links resolve only while the asset holding them loads", key));
    }
    LinkedAsset linked;
    linked.holder = s.loading.back();
    linked.key = key;
    const CatalogEntry* found = s.catalog.Find(key);
    if (found == nullptr) {
        throw InvalidKeyException(
            fmt::format("Failed to load '{}': its link '{}' is not in the catalog", linked.holder, key));
    }
    // Copied because EnsurePackage below may mount a package and add to the catalog that found
    // points into.
    const CatalogEntry entry = *found;
    // Checked before Acquire, which would find an empty slot for a key still loading and run its
    // loader again without end. If A links to B and B links back to A, the list is A, B and the
    // message shows "A -> B -> A".
    if (std::find(s.loading.begin(), s.loading.end(), key) != s.loading.end()) {
        std::string chain;
        for (const auto& step : s.loading) {
            chain += step + " -> ";
        }
        throw InvalidOperationException(
            fmt::format("Failed to load '{}': its link '{}' leads back to itself ({}{})", linked.holder, key,
                        chain, key));
    }
    linked.type = entry.type;
    // Asks for a blocking download: the holder's loader is in the middle of a call and cannot be
    // stepped again on a later frame.
    EnsurePackage(entry.package, true);
    linked.asset = Acquire(entry);
    linked.hold = std::make_shared<const AssetHold>(key, linked.asset.get(), s.generation);
    return linked;
}

void Assets::FailLinkType(LinkedAsset& linked, std::string_view expectedType) {
    // The hold goes first and returns the reference, which may empty the slot; the asset pointer
    // then lets go of the object before the error is thrown.
    linked.hold.reset();
    linked.asset.reset();
    throw InvalidCastException(fmt::format("Failed to load '{}': its link '{}' is a '{}', not a '{}'",
                                           linked.holder, linked.key, linked.type, expectedType));
}

int Assets::ReferenceCount(const std::string& key) {
    auto it = S().loaded.find(key);
    return it == S().loaded.end() ? 0 : it->second.references;
}

// A mounted package counts as cached without looking at the disk. Otherwise only the file size is
// compared, so Mount may still reject the copy; an unknown name gives false.
bool Assets::IsPackageCached(const std::string& package) {
    if (S().mounted.contains(package)) {
        return true;
    }
    const PackageInfo* info = S().catalog.FindPackage(package);
    return info != nullptr && IsCachedFile(*info);
}

}  // namespace engine
