#!/usr/bin/env bash
# Fails when a source file includes a folder above its own. The engine never
# includes the game; the game's folders, bottom to top, are listed in LAYERS
# (the README's layout section names the same order). A folder not listed
# fails too, so a new one gets its place on purpose.
set -euo pipefail
cd "$(dirname "$0")/../src"

LAYERS=(core platform player services ui ads gameplay screens app)

rank() {
    local i
    for i in "${!LAYERS[@]}"; do
        if [[ ${LAYERS[$i]} == "$1" ]]; then
            echo "$i"
            return
        fi
    done
    echo -1
}

bad=0
while IFS= read -r -d '' file; do
    own=${file#game/}
    own=${own%%/*}
    [[ $file == engine/* ]] && own=engine
    [[ $own == engine ]] || own_rank=$(rank "$own")
    if [[ $own != engine && $own_rank -lt 0 ]]; then
        echo "$file: folder game/$own has no place in scripts/check-layers.sh"
        bad=1
        continue
    fi
    while IFS=: read -r line target; do
        target=${target#game/}
        target=${target%%/*}
        if [[ $own == engine ]]; then
            echo "$file:$line: the engine includes the game (game/$target)"
            bad=1
        elif (($(rank "$target") > own_rank)); then
            echo "$file:$line: game/$own includes game/$target, which sits above it"
            bad=1
        fi
    done < <(grep -noE '^\s*#\s*include\s+"game/[^/"]+/' "$file" |
        sed -E 's/^([0-9]+):.*"(game\/[^/]+)\//\1:\2/')
done < <(find engine game \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if ((bad)); then
    echo "check-layers: upward includes found (order, bottom to top: engine, ${LAYERS[*]})"
    exit 1
fi
echo "check-layers: no upward includes"
