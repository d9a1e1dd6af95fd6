#pragma once
// Framework components the game only caches at start-up and never calls: data nodes, the debugger window,
// downloads, file systems, network channels, object pools, scene loading (the game loads scenes through the
// engine) and web requests. They hold no behaviour here; each is a real component so a boot scene can
// carry it and the framework can hand it out.
#include "framework/framework_component.h"

namespace fw {

class DataNodeComponent : public FrameworkComponent {};
class DebuggerComponent : public FrameworkComponent {};
class DownloadComponent : public FrameworkComponent {};
class FileSystemComponent : public FrameworkComponent {};
class NetworkComponent : public FrameworkComponent {};
class ObjectPoolComponent : public FrameworkComponent {};
class SceneComponent : public FrameworkComponent {};
class WebRequestComponent : public FrameworkComponent {};

}  // namespace fw
