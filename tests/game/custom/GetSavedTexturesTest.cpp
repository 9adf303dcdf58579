// The shared texture slots filled from saved body textures when their loader is created.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Png.h"
#include "engine/store/PrefsStore.h"
#include "engine/store/TempProfile.h"
#include "game/GameClassState.h"
#include "game/custom/GetSavedTextures.h"

namespace lurno::test {
namespace {

// Runs a real scene on a temporary profile, with both the PNG files and their flags under the
// test's control.
class GetSavedTexturesTest : public TempProfileTest {
protected:
    void SetUp() override {
        TempProfileTest::SetUp();
        GameClassState::Register();
        ClassState::ResetAll();
        Log::SetQuiet(true);
        runtime = std::make_unique<Runtime>();
    }
    void TearDown() override {
        // The scene goes while the runtime still exists, and the profile is removed last.
        SceneManager::Shutdown();
        runtime.reset();
        Log::SetQuiet(false);
        TempProfileTest::TearDown();
    }
    // Writes a plain square with three bytes per pixel, so side 8 needs 8 * 8 * 3 = 192 bytes. The
    // side is what tells the files apart after loading. An assertion that fails in here ends only
    // this helper, not the test that called it.
    static void Save(const std::string& name, int side) {
        PngImage image{side, side, 3,
                       std::vector<std::uint8_t>(static_cast<size_t>(side * side * 3), 200)};
        ASSERT_TRUE(DataFolder::Ensure());
        ASSERT_TRUE(Png::Save(image, DataFolder::Root() / (name + ".png")));
    }
    std::unique_ptr<Runtime> runtime;
};

TEST_F(GetSavedTexturesTest, FlaggedFilesFillTheirSlotsAndABadOneKeepsItsTexture) {
    // Sides 8 and 4 differ from each other and from the 2 of the texture already in the slots, so
    // a width shows which image a slot holds.
    Save("Skyline_withDoor_Texture", 8);
    Save("i8_withDoor_Texture", 4);
    WriteFile(DataFolder::Root() / "Camaro_withDoor_Texture.png", "not a png");
    PrefsStore::SetInt("Skyline_withDoor_Texture", 1);
    PrefsStore::SetInt("Camaro_withDoor_Texture", 1);
    // The i8's file is there, but its flag is not.
    const auto kept = std::make_shared<Texture2D>(2, 2);
    GetSavedTextures* loader = nullptr;
    // The builder captures locals of this test by reference, so the scene may be loaded only while
    // the test is running.
    SceneManager::Register("Textures", [&](SceneBuilder& builder) {
        builder.Step([&](Scene& scene) {
            GetSavedTextures& component =
                scene.CreateObject("Loader").AddComponent<GetSavedTextures>();
            // The damaged file takes the first slot on purpose: a loader that gave up there would
            // leave the Skyline slot unfilled.
            component.textures = {SavedTextureSlot{"Camaro_withDoor_Texture", kept},
                                  SavedTextureSlot{"Skyline_withDoor_Texture", kept},
                                  SavedTextureSlot{"i8_withDoor_Texture", kept}};
            loader = &component;
        });
    });
    ASSERT_TRUE(SceneManager::LoadScene("Textures"));
    runtime->Step(1.0f / 60.0f);
    ASSERT_NE(loader, nullptr);
    // Pointers are compared, so the slot must hold the very same texture object and not an equal
    // copy.
    EXPECT_EQ(loader->textures[0].texture, kept) << "a damaged file changes nothing";
    EXPECT_TRUE(Log::Contains("Camaro_withDoor_Texture"));
    ASSERT_NE(loader->textures[1].texture, kept) << "the slots after it still load";
    EXPECT_EQ(loader->textures[1].texture->width(), 8);
    // The file for this slot is sound, so only the missing flag can have kept it from loading.
    EXPECT_EQ(loader->textures[2].texture, kept);
}

}  // namespace
}  // namespace lurno::test
