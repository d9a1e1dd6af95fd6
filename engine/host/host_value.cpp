#include "engine/host/host_value.h"

#include <fmt/format.h>

namespace eng {

std::string HostValueText(const HostValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
                return v;
            } else {
                return fmt::format("{}", v);
            }
        },
        value);
}

}  // namespace eng
