#!/usr/bin/env bash
# scripts/check-layers on small trees made here: each wrong include must be reported with its file and line,
# and a tree that keeps the order must pass.
set -uo pipefail
script="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
failures=0

# put FILE LINE...: writes the lines into the tree.
put() {
    local file="$tree/$1"
    shift
    mkdir -p "$(dirname "$file")"
    printf '%s\n' "$@" >"$file"
}

# expect NAME WANTED_STATUS PATTERN...: runs the script, checks its status and that each pattern is in its output.
expect() {
    local name="$1" wanted="$2"
    shift 2
    local out status
    out="$("$script" "$tree" 2>&1)"
    status=$?
    if [[ $status -ne $wanted ]]; then
        echo "FAIL $name: status $status, wanted $wanted"$'\n'"$out"
        failures=$((failures + 1))
        return
    fi
    for pattern in "$@"; do
        if ! grep -qF -- "$pattern" <<<"$out"; then
            echo "FAIL $name: no '$pattern' in"$'\n'"$out"
            failures=$((failures + 1))
        fi
    done
}

reset_tree() {
    rm -rf "${tree:?}"/*
    put engine/core/log.h '#pragma once' '#include <fmt/format.h>'
    put engine/scene/scene.cpp '#include "engine/scene/scene.h"' '#include "engine/core/log.h"'
    put engine/ui/image.cpp '#include "engine/ui/image.h"' '#include "engine/scene/scene.h"'
    put engine/platform/window.cpp '#include "engine/core/log.h"' '#include <SDL.h>' '#include <SDL_ttf.h>'
    put engine/render/gl.cpp '#include "engine/ui/image.h"' '#include "engine/platform/window.h"' '#include <epoxy/gl.h>'
    put engine/runtime/runtime.cpp '#include "engine/render/gl.h"'
    put framework/a.cpp '#include "engine/runtime/runtime.h"'
    put sdk/s.cpp '#include "engine/core/log.h"'
    put shell/b.cpp '#include "framework/a.h"' '#include "sdk/s.h"'
    put app/main.cpp '#include "screens/c.h"' '#include "shell/b.h"'
    put screens/c.cpp '#include "shell/b.h"'
    put tests/engine/t.cpp '#include "app/main.h"' '#include <SDL.h>'
}

reset_tree
expect "a tree in order" 0

# Each case: the file to add a line to, the line, and what the report must say.
cases=(
    "engine/core/log.cpp|#include \"engine/scene/scene.h\"|engine/core/log.cpp:1: engine/core may not include engine/scene"
    "engine/ui/x.cpp|#include \"engine/physics/body.h\"|engine/ui/x.cpp:1: engine/ui may not include engine/physics"
    "engine/tween/x.cpp|#include \"engine/render/gl.h\"|engine/tween/x.cpp:1: engine/tween may not include engine/render"
    "engine/widgets/x.cpp|#include \"engine/core/log.h\"|engine/widgets is not in the engine order"
    "engine/scene/x.cpp|#include \"framework/a.h\"|engine/scene/x.cpp:1: engine may not include framework"
    "framework/x.cpp|#include \"sdk/s.h\"|framework/x.cpp:1: framework may not include sdk"
    "sdk/x.cpp|#include \"framework/a.h\"|sdk/x.cpp:1: sdk may not include framework"
    "shell/x.cpp|#include \"screens/c.h\"|shell/x.cpp:1: shell may not include screens"
    "screens/x.cpp|#include \"tests/support/temp_dir.h\"|screens/x.cpp:1: includes \"tests/support/temp_dir.h\", which is in no layer"
    "engine/scene/x.cpp|#include <SDL.h>|engine/scene/x.cpp:1: SDL belongs to"
    "engine/render/x.cpp|#include <SDL_ttf.h>|engine/render/x.cpp:1: SDL belongs to"
    "engine/ui/x.cpp|#include <epoxy/gl.h>|engine/ui/x.cpp:1: GL belongs to"
    "engine/render/x.cpp|#include <btBulletCollisionCommon.h>|engine/render/x.cpp:1: Bullet belongs to"
    "shell/x.cpp|#include <curl/curl.h>|shell/x.cpp:1: curl belongs to"
    "engine/core/x.h|#include <nlohmann/json.hpp>|engine/core/x.h:1: the full JSON header"
)
for c in "${cases[@]}"; do
    IFS='|' read -r file text wanted <<<"$c"
    reset_tree
    put "$file" "$text"
    expect "$text in $file" 1 "$wanted"
done

# The line number is the include's own line, past other lines.
reset_tree
put engine/core/time.cpp '#include "engine/core/time.h"' '' '// why' '#include "engine/ui/image.h"'
expect "line number" 1 "engine/core/time.cpp:4:"

# A JSON include in a .cpp is fine, as is the forward header in a header.
reset_tree
put engine/core/settings.cpp '#include <nlohmann/json.hpp>'
put engine/scene/registry.h '#include <nlohmann/json_fwd.hpp>'
expect "json in a .cpp" 0

if ((failures)); then
    echo "$failures failure(s)"
    exit 1
fi
echo "check-layers: all cases pass"
