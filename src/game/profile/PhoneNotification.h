// The phone's bell: how many quests have a tier to claim. It collects the quest panels when the
// phone starts, refreshes each once, then recounts every 3 s and shows the count on two badges.
// The first time a quest counts, the bell rings and the device vibrates; later tiers of that
// quest raise the count silently.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace lurno {

class Achievement;
class GameObject;
class Text;

class PhoneNotification : public Component {
    LURNO_COMPONENT(PhoneNotification)
public:
    static constexpr float kRefreshSeconds = 3.0f;

    // Scene settings: the panel whose children carry the quests, and the two badges.
    Handle<GameObject> achievementPanel;
    Handle<GameObject> notificationBell;
    Handle<GameObject> notificationBell2;
    Handle<Text> notificationNumber;
    Handle<Text> notificationNumber2;

    // Recounts the quests with a tier to claim and redraws the badges; returns the count.
    int RefreshBell();

protected:
    void Start() override;

private:
    std::vector<Handle<Achievement>> achievements_;
};

}  // namespace lurno
