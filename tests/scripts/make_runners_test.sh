#!/usr/bin/env bash
# tools/make_runners.py writes a whole asset tree from nothing, and the runner assets kept in the repository are
# exactly what it writes.
set -uo pipefail
tool="$1"
kept="$2"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT

if ! python3 "$tool" "$tree/GameMain"; then
    echo "make_runners.py failed on an empty directory"
    exit 1
fi
status=0
diff -u "$kept/Res/Anim/Runner.controller.json" "$tree/GameMain/Res/Anim/Runner.controller.json" || status=1
for file in "$tree"/GameMain/Res/Skin/*.prefab; do
    diff -u "$kept/Res/Skin/$(basename "$file")" "$file" || status=1
done
count=$(find "$tree/GameMain/Res/Skin" -name '*.prefab' | wc -l)
if [ "$count" -ne 14 ]; then
    echo "expected 14 skins, got $count"
    status=1
fi
exit $status
