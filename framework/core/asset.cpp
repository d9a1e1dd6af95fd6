#include "framework/core/asset.h"

namespace fw {

Asset::~Asset() = default;

}  // namespace fw
