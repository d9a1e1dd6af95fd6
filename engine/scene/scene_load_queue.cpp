/*
 * Carries scene loads and unloads through a queue that moves each by at most one stage per Step.
 * Load and Unload add an Entry and return the operation it shares with the caller, or one that has
 * already failed when the request cannot start. A load passes through Parse, Build and Activate,
 * keeping its intermediate result in the entry; an unload takes a single step. Several loads may
 * parse and build side by side, but activation and unloading wait for earlier operations.
 */
#include "engine/scene/scene_load_queue.h"

#include "engine/core/log.h"
#include "engine/core/subsystems.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"

#include <algorithm>
#include <optional>

namespace eng {
namespace {

// A parsed file is half way to the held point.
constexpr float kParsedProgress = AsyncOperation::kHeldProgress * 0.5f;

}  // namespace

Result<BuiltScene> BuildInactiveScene(const SceneDesc& desc) {
    BuiltScene built;
    built.scene = std::make_unique<Scene>(desc.name, desc.file);
    // Works on a copy so that the caller's description keeps its flags. Switching off the roots is
    // enough to keep whole trees inactive, so the children's own flags stay as the file gave them.
    SceneDesc inactive = desc;
    for (NodeDesc& root : inactive.objects) {
        built.rootActive.push_back(root.active);
        root.active = false;
    }
    std::string error;
    if (!BuildScene(inactive, *built.scene, &error)) return Result<BuiltScene>::Fail(error);
    return Result<BuiltScene>::Ok(std::move(built));
}

// One operation in flight. A load's stage tells which optional is filled: desc while waiting for
// Build, built while waiting for Activate. Unloads use neither.
struct SceneLoadQueue::Entry {
    enum class Kind { Load, Unload };
    enum class Stage { Parse, Build, Activate };

    Kind kind = Kind::Load;
    Stage stage = Stage::Parse;
    std::shared_ptr<AsyncOperation> operation;
    std::string label;
    // Loads.
    std::filesystem::path file;
    LoadSceneMode mode = LoadSceneMode::Single;
    std::optional<SceneDesc> desc;
    std::optional<BuiltScene> built;
    // Unloads.
    Ref<Scene> target;
};

SceneLoadQueue::SceneLoadQueue() = default;

SceneLoadQueue::~SceneLoadQueue() {
    // Callers can hold an operation longer than the queue lives; ending the pending ones here
    // keeps them from waiting forever.
    CancelAll("the scene manager shut down");
}

std::shared_ptr<AsyncOperation> SceneLoadQueue::Failed(std::string label, std::string error) {
    auto operation = std::make_shared<AsyncOperation>(std::move(label));
    operation->m_done = true;
    operation->m_error = std::move(error);
    return operation;
}

void SceneLoadQueue::Fail(Entry& entry, const std::string& error) {
    entry.operation->m_done = true;
    entry.operation->m_error = error;
    // Dropping the built scene destroys its objects at once. Progress is left where it stopped,
    // and the entry itself stays listed until Step removes it.
    entry.built.reset();
    entry.desc.reset();
}

std::shared_ptr<AsyncOperation> SceneLoadQueue::Load(std::filesystem::path file, std::string label,
                                                     LoadSceneMode mode) {
    std::error_code ec;
    // The error_code overload turns a file system error into false instead of an exception. The
    // file is read only in the Parse stage, so the load can still fail there.
    if (!std::filesystem::is_regular_file(file, ec)) {
        std::string error = "scene '" + label + "': no scene file " + file.string();
        Log::Error("Scene '{}' could not be loaded: no scene file {}", label, file.string());
        return Failed(std::move(label), std::move(error));
    }
    auto entry = std::make_unique<Entry>();
    entry->kind = Entry::Kind::Load;
    entry->operation = std::make_shared<AsyncOperation>(label);
    entry->label = std::move(label);
    entry->file = std::move(file);
    entry->mode = mode;
    auto operation = entry->operation;
    m_entries.push_back(std::move(entry));
    return operation;
}

std::shared_ptr<AsyncOperation> SceneLoadQueue::Unload(Scene* scene, std::string label) {
    SceneManager& scenes = Subsystems::Get<SceneManager>();
    bool loaded = false;
    // Only compares the pointer, without reading through it. A null scene skips the loop and
    // leaves loaded false.
    for (int i = 0; i < scenes.SceneCount() && scene; ++i) loaded = loaded || scenes.GetSceneAt(i) == scene;
    if (!loaded) {
        // The persistent scene is not among the loaded scenes either: it is never unloaded.
        const std::string why = scene ? "it is not a loaded scene" : "no loaded scene has that name or path";
        Log::Error("Scene '{}' could not be unloaded: {}", label, why);
        return Failed(label, "scene '" + label + "' could not be unloaded: " + why);
    }
    auto entry = std::make_unique<Entry>();
    entry->kind = Entry::Kind::Unload;
    entry->operation = std::make_shared<AsyncOperation>(label);
    entry->label = std::move(label);
    // The reference does not keep the scene loaded until its turn, so Advance tests it again.
    entry->target = Ref<Scene>(scene);
    auto operation = entry->operation;
    m_entries.push_back(std::move(entry));
    return operation;
}

void SceneLoadQueue::Advance(Entry& entry, bool earlierPending) {
    AsyncOperation& op = *entry.operation;
    if (entry.kind == Entry::Kind::Unload) {
        if (earlierPending) return;
        Scene* scene = entry.target.Get();
        // Two unloads of one scene can both be queued while it is loaded; the first takes effect
        // and the second ends here with an error.
        if (!scene || !scene->IsLoaded()) {
            Log::Error("Scene '{}' could not be unloaded: it was unloaded before its turn", entry.label);
            Fail(entry, "scene '" + entry.label + "' was unloaded before its turn");
            return;
        }
        Subsystems::Get<SceneManager>().UnloadSceneNow(*scene);
        op.m_progress = 1.0f;
        op.m_done = true;
        return;
    }
    switch (entry.stage) {
        case Entry::Stage::Parse: {
            auto desc = LoadSceneFile(entry.file);
            if (!desc) {
                Log::Error("Scene '{}' could not be loaded: {}", entry.label, desc.Error());
                Fail(entry, desc.Error());
                return;
            }
            entry.desc = std::move(desc.Value());
            entry.stage = Entry::Stage::Build;
            op.m_progress = kParsedProgress;
            return;
        }
        case Entry::Stage::Build: {
            auto built = BuildInactiveScene(*entry.desc);
            // Releases the description before the result is tested, so success and failure both
            // free it.
            entry.desc.reset();
            if (!built) {
                Log::Error("Scene '{}' could not be loaded: {}", entry.label, built.Error());
                Fail(entry, built.Error());
                return;
            }
            entry.built = std::move(built.Value());
            entry.stage = Entry::Stage::Activate;
            op.m_progress = AsyncOperation::kHeldProgress;
            return;
        }
        case Entry::Stage::Activate: {
            // A load held back by allowSceneActivation stays pending, so it also holds back every
            // later activation and unload. Later loads still parse and build meanwhile.
            if (earlierPending || !op.allowSceneActivation) return;
            BuiltScene built = std::move(*entry.built);
            entry.built.reset();
            // The notification runs inside this call; the operation reads done only after it.
            Subsystems::Get<SceneManager>().ActivateNow(std::move(built), entry.mode);
            op.m_progress = 1.0f;
            op.m_done = true;
            return;
        }
    }
}

void SceneLoadQueue::Step() {
    // Activation runs game code that may start or cancel operations: walk the entries present at the start,
    // through stable pointers, and drop the finished ones afterwards.
    std::vector<Entry*> entries;
    for (const auto& entry : m_entries) entries.push_back(entry.get());
    bool earlierPending = false;
    for (Entry* entry : entries) {
        // Looks for the address in the list before using it, since game code run by an earlier
        // entry may have cancelled and freed this one.
        if (std::find_if(m_entries.begin(), m_entries.end(), [entry](const auto& e) { return e.get() == entry; }) ==
            m_entries.end()) {
            continue;
        }
        if (!entry->operation->isDone()) Advance(*entry, earlierPending);
        // Evaluated after Advance, so an operation that finishes now frees the next one in the
        // same Step: an unload followed by a load waiting to activate can both complete in one
        // frame.
        earlierPending = earlierPending || !entry->operation->isDone();
    }
    std::erase_if(m_entries, [](const auto& e) { return e->operation->isDone(); });
}

void SceneLoadQueue::CancelAll(const std::string& reason) {
    std::vector<std::unique_ptr<Entry>> entries;
    // Emptying m_entries first keeps this loop apart from the live list: an operation started
    // while the built scenes are being destroyed goes into m_entries and is not cancelled here.
    entries.swap(m_entries);
    for (auto& entry : entries) {
        if (!entry->operation->isDone()) {
            Fail(*entry, "scene '" + entry->label + "': " + reason);
        }
    }
}

}  // namespace eng
