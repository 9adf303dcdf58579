// The cloud save of a garage scene: a "SaveSystem" object and, on the garage canvas, its
// new-or-load panel "CloudGamePanel" with the pages "LoadOrNew" ("LoadGame", "NewGame") and
// "ConfirmNew" ("Yes", "No"), hidden until the save system shows it.
#pragma once

namespace lurno {

class GameObject;
class Scene;

class CloudSavePanel {
public:
    static void Add(Scene& scene, GameObject& canvas);
};

}  // namespace lurno
