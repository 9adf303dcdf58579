#!/usr/bin/env bash
# Checks that each layer includes only what it may: engine/ nothing of game/, content/ or app/;
# game/ nothing of content/ or app/; game/ and content/ no header of SDL, GL (epoxy), Bullet,
# OpenAL or SQLite, which only engine/ wraps; Recast/Detour headers only in engine/nav and Box2D headers only in engine/physics2d. Prints one line per include that breaks a rule,
# naming the file, the line and the include, and fails if there is any.
# Usage: check-includes.sh <source folder (src/)>
set -euo pipefail
src="${1:?usage: check-includes.sh <source folder>}"
src="${src%/}"
broken=0

# rule <folder under src> <what it may not include, for the message> <extended regex matching
# the include's opening quote or bracket and the path after it>
rule() {
    local folder=$1 what=$2 pattern=$3 hit file line text
    [[ -d "$src/$folder" ]] || return 0
    while IFS= read -r hit; do
        file=${hit%%:*}
        hit=${hit#*:}
        line=${hit%%:*}
        text=${hit#*:}
        text=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*//; s/[[:space:]]*(\/\/.*)?$//' <<<"$text")
        echo "layering: src/${file#"$src"/}:$line includes $text, and $folder/ must not include $what"
        broken=1
    done < <(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inl' \
                 "^[[:space:]]*#[[:space:]]*include[[:space:]]*($pattern)" "$src/$folder" || true)
}

libraries='[<"](SDL2?/|GL/|GLES[0-9]*/|EGL/|KHR/|epoxy/|LinearMath/|BulletCollision/|BulletDynamics/|BulletSoftBody/|AL/|(SDL[A-Za-z0-9_]*|bt[A-Z][A-Za-z0-9_]*|al|alc|sqlite3|sqlite3ext)\.h[>"])'

rule engine 'game/, content/ or app/' '[<"](game|content|app)/'
rule game 'content/ or app/' '[<"](content|app)/'
rule game 'an SDL, GL, Bullet, OpenAL or SQLite header (engine/ wraps them)' "$libraries"
rule content 'an SDL, GL, Bullet, OpenAL or SQLite header (engine/ wraps them)' "$libraries"

navigation='[<"](recastnavigation/|(Recast|Detour|DebugDraw)[A-Za-z0-9_]*\.h[>"])'
for folder in "$src"/*/ "$src"/engine/*/; do
    folder=${folder%/}
    folder=${folder#"$src"/}
    [[ $folder == engine || $folder == engine/nav ]] && continue
    rule "$folder" 'a Recast/Detour header (engine/nav wraps them)' "$navigation"
done

box2d='[<"]box2d/'
for folder in "$src"/*/ "$src"/engine/*/; do
    folder=${folder%/}
    folder=${folder#"$src"/}
    [[ $folder == engine || $folder == engine/physics2d ]] && continue
    rule "$folder" 'a Box2D header (engine/physics2d wraps it)' "$box2d"
done

if ((broken)); then
    echo "layering: includes that cross the layers, listed above" >&2
    exit 1
fi
