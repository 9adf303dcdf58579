/*
 * Moves a shape along its direction and settles what its first decisive contact means. The contact
 * handler weighs the shape's type against the other object's tag: a circle scores on a car and
 * loses the game at the end line, while a square does the reverse of harm, ending the game on a
 * car and simply going at the line. The flag hit_ links the parts: once set, it stops both the
 * movement and any further contact.
 */
#include "game/minigame/Obstacle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/minigame/AudioManager.h"
#include "game/minigame/DifficultyManager.h"
#include "game/minigame/GameManager.h"
#include "game/minigame/GameStates.h"
#include "game/minigame/LaneCar.h"
#include "game/minigame/LaneSprite.h"
#include "game/minigame/Managers.h"
#include "game/minigame/ScoreManager.h"

namespace lurno {

void Obstacle::Update() {
    const DifficultyManager* difficulty = Managers::difficulty.Get();
    if (difficulty == nullptr || hit_) {
        return;
    }
    // Scaled by the frame time, so the speed is in units per second: direction (0, -1) at speed 6
    // over 0.02 s moves the shape 0.12 down.
    const glm::vec2 step = direction * difficulty->FallSpeed() * Time::deltaTime();
    transform().SetPosition(transform().position() + glm::vec3(step, 0.0f));
}

void Obstacle::OnTriggerEnter2D(Collider2D& other) {
    // A caught circle or a fading square may still touch something else; without this check it
    // could score or end the game twice.
    if (hit_) {
        return;
    }
    const bool car = other.gameObject().CompareTag(LaneCar::kTag);
    const bool end = other.gameObject().CompareTag(kEndTag);
    GameManager* game = Managers::game.Get();
    if (myType == kCircle && car) {
        hit_ = true;
        if (AudioManager* audio = Managers::audio.Get()) {
            audio->PlayCollect();
        }
        if (ScoreManager* score = Managers::score.Get()) {
            score->AddPoint();
        }
        if (DifficultyManager* difficulty = Managers::difficulty.Get()) {
            difficulty->Harder();
        }
        GameObject::Destroy(gameObject());
    } else if (myType == kCircle && end) {
        hit_ = true;
        GameObject::Destroy(gameObject());
        // Outside an active game the circle still goes, but the state is left alone.
        if (game != nullptr && game->isGameActive) {
            Log::Info("Duolane: a circle was missed at x {}", transform().position().x);
            game->SetState<GameOverState>();
        }
    } else if (myType == kSquare && car) {
        hit_ = true;
        if (ParticleSystem* particles = gameObject().GetComponentInChildren<ParticleSystem>()) {
            particles->Play();
        }
        // The square outlives the hit by the length of the fade and stays where it struck, since
        // hit_ has stopped its fall.
        StartSequence(FadeOut());
        if (game != nullptr && game->isGameActive) {
            Log::Info("Duolane: a square hit the car at x {}", transform().position().x);
            game->SetState<GameOverState>();
        }
    } else if (myType == kSquare && end) {
        GameObject::Destroy(gameObject());
    }
}

Sequence Obstacle::FadeOut() {
    LaneSprite* sprite = gameObject().GetComponent<LaneSprite>();
    const float startAlpha = sprite != nullptr ? sprite->color.a : 1.0f;
    for (float t = 0.0f; t < kFadeSeconds; t += Time::deltaTime()) {
        if (sprite != nullptr) {
            // Scales from the alpha at the start: from 0.8, halfway at 0.15 s, it is 0.4.
            sprite->color.a = startAlpha * (1.0f - t / kFadeSeconds);
        }
        co_await NextFrame();
    }
    GameObject::Destroy(gameObject());
}

}  // namespace lurno
