#include "framework/core/resource_manager.h"

#include "engine/core/type_name.h"

#include "engine/core/asset_path.h"

#include "engine/core/guarded_call.h"
#include "engine/core/log.h"


#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fw {

namespace {

std::shared_ptr<TextAsset> DecodeTextAsset(const std::filesystem::path&, std::string bytes, std::string*) {
    auto asset = std::make_shared<TextAsset>();
    asset->text = std::move(bytes);
    return asset;
}

bool ReadWholeFile(const std::filesystem::path& file, std::string* content, std::string* error) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        *error = "the file could not be opened";
        return false;
    }
    content->assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    if (stream.bad()) {
        *error = "the file could not be read";
        return false;
    }
    return true;
}

}  // namespace

ResourceManager::ResourceManager() {
    RegisterAssetType<TextAsset>(DecodeTextAsset);
}

ResourceManager::~ResourceManager() {
    if (!m_pending.empty()) eng::Log::Debug("Resource manager dropped {} queued asset loads.", m_pending.size());
}

void ResourceManager::SetDataRoot(std::filesystem::path root) {
    m_dataRoot = std::move(root);
}

void ResourceManager::SetResourceMode(fw::ResourceMode mode) {
    if (mode == fw::ResourceMode::Unspecified) {
        eng::Log::Error("Resource mode is invalid.");
        return;
    }
    if (m_initStarted) {
        eng::Log::Error("Resource mode can not change after InitResources.");
        return;
    }
    m_mode = mode;
}

void ResourceManager::SetEditorMode(bool editorMode) {
    m_editorMode = editorMode;
}

void ResourceManager::InitResources(std::function<void()> onComplete) {
    if (!m_editorMode && m_mode == fw::ResourceMode::Unspecified) {
        eng::Log::Error("InitResources needs a resource mode; call SetResourceMode first.");
        return;
    }
    if (m_initStarted) eng::Log::Warn("InitResources was called more than once.");
    m_initStarted = true;
    m_initCallback = std::move(onComplete);
    m_initCallbackPending = true;
}

bool ResourceManager::IsReady() const {
    return m_editorMode || m_initialised;
}

std::optional<std::filesystem::path> ResourceManager::ResolveAssetPath(std::string_view assetName,
                                                                       std::string* error) const {
    auto resolved = eng::ResolveAssetPath(assetName, m_dataRoot);
    if (!resolved) {
        if (error) *error = resolved.Error();
        return std::nullopt;
    }
    return resolved.Value();
}

void ResourceManager::RegisterDecoder(std::type_index type, AssetDecoder decoder) {
    m_decoders[type] = std::move(decoder);
}

void ResourceManager::LoadAsset(std::string assetName, std::type_index assetType, int priority,
                                LoadAssetCallbacks callbacks, UserData userData) {
    m_pending.push_back(Request{std::move(assetName), assetType, priority, m_nextSequence++, m_clock,
                                std::move(callbacks), std::move(userData)});
}

void ResourceManager::Update(float elapseSeconds, float realElapseSeconds) {
    m_clock += std::max(0.0f, realElapseSeconds);

    if (m_initCallbackPending) {
        m_initCallbackPending = false;
        m_initialised = true;
        auto callback = std::move(m_initCallback);
        m_initCallback = nullptr;
        if (callback) eng::GuardedCall("InitResources completion callback", callback);
    }

    if (!IsReady() || m_pending.empty()) return;

    // Callbacks may queue further loads; those land in m_pending and wait for the next Update.
    std::vector<Request> batch;
    batch.swap(m_pending);
    std::stable_sort(batch.begin(), batch.end(),
                     [](const Request& a, const Request& b) { return a.priority > b.priority; });
    for (Request& request : batch) Complete(request);
}

void ResourceManager::Fail(Request& request, LoadResourceStatus status, const std::string& message) {
    if (!request.callbacks.failure) {
        eng::Log::Error("{}", message);
        return;
    }
    eng::GuardedCall([&] { return fmt::format("Failure callback of asset '{}'", request.assetName); },
                     request.callbacks.failure, request.assetName, status, message, request.userData);
}

void ResourceManager::Complete(Request& request) {
    const std::string& name = request.assetName;
    std::string reason;
    const auto file = ResolveAssetPath(name, &reason);
    if (!file) return Fail(request, LoadResourceStatus::InvalidName, fmt::format("Can not load asset: {}", reason));

    const auto decoder = m_decoders.find(request.assetType);
    if (decoder == m_decoders.end()) {
        return Fail(request, LoadResourceStatus::TypeError,
                    fmt::format("Can not load asset '{}': no decoder is registered for asset type '{}'.", name,
                                eng::TypeName(request.assetType)));
    }

    std::error_code ec;
    const auto status = std::filesystem::status(*file, ec);
    if (!std::filesystem::exists(status)) {
        return Fail(request, LoadResourceStatus::NotExist,
                    fmt::format("Can not load asset '{}': file '{}' does not exist.", name, file->string()));
    }
    if (!std::filesystem::is_regular_file(status)) {
        return Fail(request, LoadResourceStatus::NotExist,
                    fmt::format("Can not load asset '{}': '{}' is not a regular file.", name, file->string()));
    }

    std::string bytes;
    if (!ReadWholeFile(*file, &bytes, &reason)) {
        return Fail(request, LoadResourceStatus::AssetError,
                    fmt::format("Can not load asset '{}': {} ('{}').", name, reason, file->string()));
    }

    std::shared_ptr<Asset> asset;
    reason.clear();
    if (auto failure = eng::FailureOf([&] { asset = decoder->second(*file, std::move(bytes), &reason); })) {
        reason = fmt::format("the decoder {}", *failure);
    }
    if (!asset) {
        if (reason.empty()) reason = "the decoder returned nothing";
        return Fail(request, LoadResourceStatus::AssetError,
                    fmt::format("Can not load asset '{}': {}.", name, reason));
    }
    asset->name = name;

    if (!request.callbacks.success) return;
    const auto duration = static_cast<float>(m_clock - request.requestTime);
    eng::GuardedCall([&] { return fmt::format("Success callback of asset '{}'", name); }, request.callbacks.success,
                     name, std::move(asset), duration, request.userData);
}

bool IsBytesAssetName(std::string_view assetName) {
    return assetName.ends_with(".bytes");
}

void ReadDataAsset(ResourceManager* resources, std::string assetName, int priority, UserData userData,
                   DataAssetParser parser, ReadDataCallbacks callbacks) {
    auto shared = std::make_shared<ReadDataCallbacks>(std::move(callbacks));
    auto fail = [shared](const std::string& name, const std::string& message, const UserData& data) {
        if (shared->failure) {
            shared->failure(name, message, data);
        } else {
            eng::Log::Error("{}", message);
        }
    };
    if (!resources) {
        return fail(assetName, fmt::format("Can not read data '{}': {}.", assetName, kNoResourceManager), userData);
    }

    LoadAssetCallbacks load;
    load.success = [shared, fail, parser = std::move(parser)](const std::string& name, std::shared_ptr<Asset> asset,
                                                              float duration, const UserData& data) {
        const auto* text = dynamic_cast<const TextAsset*>(asset.get());
        if (!text) return fail(name, fmt::format("Can not read data '{}': the asset is not a text asset.", name), data);
        std::string error;
        bool parsed = false;
        if (auto failure = eng::FailureOf([&] { parsed = parser(text->text, IsBytesAssetName(name), data, &error); })) {
            error = fmt::format("{}: the parser {}", name, *failure);
        }
        if (!parsed) {
            if (error.empty()) error = fmt::format("{}: the data failed to parse", name);
            return fail(name, error, data);
        }
        if (shared->success) shared->success(name, duration, data);
    };
    load.failure = [fail](const std::string& name, LoadResourceStatus, const std::string& message,
                          const UserData& data) { fail(name, message, data); };
    resources->LoadAsset<TextAsset>(std::move(assetName), priority, std::move(load), std::move(userData));
}

}  // namespace fw
