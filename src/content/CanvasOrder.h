// Which interface draws over which, one order for every scene. The driving interface is the
// lowest, so that anything opened over it (the options, pop-ups, the phone and its quests,
// notices, the loading screen) covers it and takes the touches it covers; adverts show on their
// own overlay above everything. The scene canvas's own buttons (options, phone) sit beside the
// driving interface's, never on them: the layout tests check both rules.
#pragma once

namespace lurno {

struct CanvasOrder {
    static constexpr int kDriving = 0;
    // "Canvas": the scene's menus, buttons and the panels they open.
    static constexpr int kScene = 10;
    static constexpr int kPhone = 20;
    static constexpr int kNotice = 90;
    static constexpr int kLoading = 100;
};

}  // namespace lurno
