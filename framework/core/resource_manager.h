#pragma once
// Loads assets by name from the data root, asynchronously in the sense the frame needs: a request only queues,
// and its callback runs later, during Update on the main thread. Asset names have the form "Assets/GameMain/X"
// and map to <data root>/X; names that could reach outside the data root are refused.
//
// Readiness: in editor mode the manager reads straight from the data root and is ready at once. Otherwise a
// resource mode must be set and InitResources called; it completes on the next Update. Requests made before then
// wait in the queue. The updatable modes read the same local files as Package mode: checking for and downloading
// updates is not part of this class.
//
// Not thread-safe: every call, and every callback, happens on the main thread.
#include "framework/core/asset.h"
#include "framework/core/user_data.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace fw {

enum class ResourceMode { Unspecified, Package, Updatable, UpdatableWhilePlaying };

// Why a load failed.
enum class LoadResourceStatus {
    InvalidName,  // the name is malformed or would leave the data root
    NotExist,     // no file at the resolved path
    TypeError,    // no decoder registered for the requested asset type
    AssetError,   // the file could not be read, or its decoder refused it
};

struct LoadAssetCallbacks {
    // durationSeconds: real time from the request to its completion, summed from Update's realElapseSeconds.
    std::function<void(const std::string& assetName, std::shared_ptr<Asset> asset, float durationSeconds,
                       const UserData& userData)>
        success;
    // errorMessage names the asset and the reason. Without a failure callback the message is logged as an error.
    std::function<void(const std::string& assetName, LoadResourceStatus status, const std::string& errorMessage,
                       const UserData& userData)>
        failure;
};

class ResourceManager {
public:
    // Builds an asset from a file's bytes; returns null and sets *error (never null) to refuse it. The manager
    // fills the asset's name afterwards.
    using AssetDecoder = std::function<std::shared_ptr<Asset>(const std::filesystem::path& file, std::string bytes,
                                                              std::string* error)>;

    ResourceManager();
    // Requests still queued are dropped without their callbacks.
    ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    void SetDataRoot(std::filesystem::path root);
    const std::filesystem::path& DataRoot() const { return m_dataRoot; }

    // Refused with an error log once InitResources has been called, and for Unspecified.
    void SetResourceMode(fw::ResourceMode mode);
    fw::ResourceMode ResourceMode() const { return m_mode; }
    void SetEditorMode(bool editorMode);
    bool EditorMode() const { return m_editorMode; }

    // Prepares the resources; onComplete runs during the next Update, never inside this call. Needs a resource
    // mode unless in editor mode (where it only completes on the next Update); without one it logs an error and
    // onComplete never runs.
    void InitResources(std::function<void()> onComplete);
    // True in editor mode, or once InitResources has completed.
    bool IsReady() const;

    // Maps "Assets/GameMain/X" to <data root>/X. Refuses (nullopt, *error set) a name without that prefix, an
    // empty or absolute rest, a ".." segment, a backslash or NUL, and an unset data root.
    [[nodiscard]] std::optional<std::filesystem::path> ResolveAssetPath(std::string_view assetName,
                                                                        std::string* error) const;

    // Registers (or replaces) the decoder for asset type T, which derives from Asset.
    template <class T>
    void RegisterAssetType(
        std::function<std::shared_ptr<T>(const std::filesystem::path& file, std::string bytes, std::string* error)>
            decoder) {
        static_assert(std::is_base_of_v<Asset, T>, "asset types derive from fw::Asset");
        RegisterDecoder(typeid(T), [decoder = std::move(decoder)](const std::filesystem::path& file, std::string bytes,
                                                                  std::string* error) -> std::shared_ptr<Asset> {
            return decoder(file, std::move(bytes), error);
        });
    }

    // Queues a load. Its callback runs during a later Update: higher priority first, first-come first within a
    // priority. Each Update completes every request queued before it began (once ready); requests made from
    // inside a callback wait for the next Update. An exception thrown by a callback is caught and logged.
    void LoadAsset(std::string assetName, std::type_index assetType, int priority, LoadAssetCallbacks callbacks,
                   UserData userData = {});
    template <class T>
    void LoadAsset(std::string assetName, int priority, LoadAssetCallbacks callbacks, UserData userData = {}) {
        static_assert(std::is_base_of_v<Asset, T>, "asset types derive from fw::Asset");
        LoadAsset(std::move(assetName), typeid(T), priority, std::move(callbacks), std::move(userData));
    }

    // Completes InitResources and the queued loads. Seconds, >= 0.
    void Update(float elapseSeconds, float realElapseSeconds);

    // Load requests queued and not yet completed.
    int PendingCount() const { return static_cast<int>(m_pending.size()); }

private:
    struct Request {
        std::string assetName;
        std::type_index assetType;
        int priority;
        std::uint64_t sequence;
        double requestTime;
        LoadAssetCallbacks callbacks;
        UserData userData;
    };

    void RegisterDecoder(std::type_index type, AssetDecoder decoder);
    void Complete(Request& request);
    void Fail(Request& request, LoadResourceStatus status, const std::string& message);

    std::filesystem::path m_dataRoot;
    fw::ResourceMode m_mode = fw::ResourceMode::Unspecified;
    bool m_editorMode = false;
    bool m_initStarted = false;
    bool m_initialised = false;
    std::function<void()> m_initCallback;
    bool m_initCallbackPending = false;
    std::unordered_map<std::type_index, AssetDecoder> m_decoders;
    std::vector<Request> m_pending;
    std::uint64_t m_nextSequence = 0;
    double m_clock = 0.0;
};

// The callback shape shared by the data readers (tables, config, dictionaries).
struct ReadDataCallbacks {
    std::function<void(const std::string& assetName, float durationSeconds, const UserData& userData)> success;
    // Without a failure callback the message is logged as an error.
    std::function<void(const std::string& assetName, const std::string& errorMessage, const UserData& userData)>
        failure;
};

// Parses a data asset's content; `isBytes` tells the binary form (a ".bytes" asset) from text. Returns false
// with *error (never null) set to refuse the data.
using DataAssetParser =
    std::function<bool(std::string_view content, bool isBytes, const UserData& userData, std::string* error)>;

// True for asset names read in binary form (ending in ".bytes").
bool IsBytesAssetName(std::string_view assetName);

// Where a data reader finds its resource manager, asked at each read: a fixed manager, or whichever one is
// there at the time (the framework's components read through the awake resource component). Null: none is.
using ResourceSource = std::function<ResourceManager*()>;

// Why a read or load failed when there was no resource manager to queue it on.
inline constexpr std::string_view kNoResourceManager =
    "no resource component is awake to load it (the scene needs one, awake before the read)";

// Loads a text asset through `resources`, hands its content to `parser`, and reports through `callbacks`. The
// parser runs during ResourceManager::Update, like every callback. With no manager the read fails at once,
// inside this call, with kNoResourceManager, since nothing would ever complete it.
void ReadDataAsset(ResourceManager* resources, std::string assetName, int priority, UserData userData,
                   DataAssetParser parser, ReadDataCallbacks callbacks);

}  // namespace fw
