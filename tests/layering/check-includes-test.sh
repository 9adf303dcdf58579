#!/usr/bin/env bash
# The include check on a small source tree of its own: each kind of crossing is named with its
# file, line and include; the includes each layer may make pass; a clean tree passes.
# Usage: check-includes-test.sh <check-includes.sh>
set -euo pipefail
check="${1:?usage: check-includes-test.sh <check-includes.sh>}"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
failed=0

expect() {
    if ! grep -qF -- "$1" <<<"$output"; then
        echo "FAIL: expected a line with: $1" >&2
        failed=1
    fi
}
refuse() {
    if grep -qF -- "$1" <<<"$output"; then
        echo "FAIL: did not expect a line with: $1" >&2
        failed=1
    fi
}

mkdir -p "$tree/src/engine/physics" "$tree/src/game/car" "$tree/src/content/maps" "$tree/src/app"
cat >"$tree/src/engine/physics/World.cpp" <<'CPP'
#include "engine/physics/World.h"
#include <btBulletDynamicsCommon.h>
#include "game/car/Car.h"
CPP
cat >"$tree/src/engine/physics/Shapes.h" <<'CPP'
#pragma once
#  include <content/maps/Map.h>
#include "app/App.h"  // a note
CPP
cat >"$tree/src/game/car/Car.cpp" <<'CPP'
#include "game/car/Car.h"

#include <glm/vec3.hpp>

#include "engine/physics/World.h"
#include "content/cars/Templates.h"
#include <SDL.h>
#include <GL/gl.h>
#include <epoxy/gl.h>
#include <LinearMath/btVector3.h>
#include <AL/al.h>
#include <sqlite3.h>
#include <box2d/box2d.h>
CPP
mkdir -p "$tree/src/engine/physics2d"
cat >"$tree/src/engine/physics2d/World2D.cpp" <<'CPP'
#include <box2d/b2_world.h>
CPP
cat >"$tree/src/content/maps/Map.cpp" <<'CPP'
#include "content/maps/Map.h"
#include "game/flow/Boot.h"
#include "engine/render/Mesh.h"
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <SDL2/SDL_video.h>
CPP
cat >"$tree/src/app/App.cpp" <<'CPP'
#include "content/maps/Map.h"
#include <SDL.h>
CPP

status=0
output=$(bash "$check" "$tree/src" 2>&1) || status=$?
if ((status == 0)); then
    echo "FAIL: the check passed a tree that crosses the layers" >&2
    failed=1
fi
expect 'engine/physics/World.cpp:3 includes "game/car/Car.h", and engine/ must not include game/'
expect 'engine/physics/Shapes.h:2 includes <content/maps/Map.h>'
expect 'engine/physics/Shapes.h:3 includes "app/App.h", and engine/'
expect 'game/car/Car.cpp:6 includes "content/cars/Templates.h", and game/ must not include content/'
expect 'game/car/Car.cpp:7 includes <SDL.h>, and game/ must not include an SDL'
expect 'game/car/Car.cpp:8 includes <GL/gl.h>'
expect 'game/car/Car.cpp:9 includes <epoxy/gl.h>'
expect 'game/car/Car.cpp:10 includes <LinearMath/btVector3.h>'
expect 'game/car/Car.cpp:11 includes <AL/al.h>'
expect 'game/car/Car.cpp:12 includes <sqlite3.h>'
expect 'game/car/Car.cpp:13 includes <box2d/box2d.h>, and game/ must not include a Box2D header'
expect 'content/maps/Map.cpp:4 includes <BulletCollision/CollisionShapes/btBoxShape.h>'
expect 'content/maps/Map.cpp:5 includes <SDL2/SDL_video.h>'
refuse 'btBulletDynamicsCommon.h'
refuse 'glm/vec3.hpp'
refuse 'engine/physics/World.h"'
refuse 'game/flow/Boot.h'
refuse 'app/App.cpp'
refuse 'b2_world.h'
if [[ $(grep -c '^layering: .* includes ' <<<"$output") -ne 13 ]]; then
    echo "FAIL: expected 13 crossings, got:" >&2
    failed=1
fi

sed -i '/game\/car\/Car.h\|content\/maps\/Map.h\|app\/App.h/d' "$tree/src/engine/physics/"*
sed -i '/content\/cars\|<SDL\|<GL\|<epoxy\|<LinearMath\|<AL\|<sqlite3\|<box2d/d' "$tree/src/game/car/Car.cpp"
sed -i '/<Bullet\|<SDL2/d' "$tree/src/content/maps/Map.cpp"
if ! clean=$(bash "$check" "$tree/src" 2>&1); then
    echo "FAIL: the check refused a clean tree:" >&2
    echo "$clean" >&2
    failed=1
fi

if ((failed)); then
    echo "--- the check's output on the crossing tree:" >&2
    echo "$output" >&2
    exit 1
fi
