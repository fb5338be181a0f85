// The render components as prefabs and level maps give them their fields.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RenderFixture.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera2D.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TileLayer.h"
#include "engine/scene/World.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// RegisterRenderComponents runs again for each test, so it has to tolerate repeated calls. The
// picture is 20x10 so that it holds the two 10x10 tiles that the tile layer's fields describe.
class FieldsFixture : public RenderFixture {
  protected:
    FieldsFixture() {
        RegisterRenderComponents();
        WritePng("Art/red.png", 20, 10, kRed);
    }
    // Takes the path a prefab file takes, from JSON text to Prefab to objects in the world. Null
    // means the prefab was refused. Text that is not JSON at all throws from parse instead, so the
    // cases must be well formed and wrong only in their fields.
    GameObject* Build(const char* text) {
        auto prefab = Prefab::FromJson(
            std::make_shared<const nlohmann::json>(nlohmann::json::parse(text)), "test.json");
        return prefab ? Instantiate(world, *prefab) : nullptr;
    }
    World world;
};

TEST_F(FieldsFixture, EveryComponentReadsItsFields) {
    LogCapture log;
    // Rig comes before the Hero and Bounds it refers to, so references can only be resolved once
    // the whole tree exists. Their paths start below the root: "Hero", not "Level/Hero".
    GameObject* root = Build(R"({"name": "Level", "children": [
      {"name": "Cam", "tag": "MainCamera", "components": [
        {"type": "Camera", "fields": {"orthographicSize": 7.5, "backgroundColor": "#102030"}}]},
      {"name": "Rig", "components": [{"type": "FollowCamera2D", "fields": {
        "follow": {"path": "Hero"}, "camera": {"path": "Cam"}, "damping": [0.5, 0.25],
        "lensOrthographicSize": 8, "confinerFrame": {"path": "Bounds"},
        "confinerPoints": [[0, 0], [10, 0], [10, 20], [0, 20]]}}]},
      {"name": "Bounds", "position": [1, 2]},
      {"name": "Hero", "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": "Art/red", "pixelsPerUnit": 50,
          "flipX": true, "color": "#ff000080", "sortingLayerName": "Front", "sortingOrder": 4,
          "drawMode": "Sliced", "size": [2, 1], "border": [2, 2, 2, 2]}}]},
      {"name": "Runner", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "Art/red"}},
        {"type": "Animator", "fields": {"controller": "Anim/none"}}]},
      {"name": "Ground", "components": [{"type": "TileLayer", "fields": {
        "tileset": "Art/red", "tileWidth": 10, "tileHeight": 10, "columns": 2,
        "pixelsPerUnit": 20, "width": 3, "height": 2, "tiles": [0, -1, 1, 1, 1, 0],
        "solidTiles": [1], "origin": [-1, -2], "rendererEnabled": false}}]}]})");
    ASSERT_NE(root, nullptr);
    auto* cam = root->Find("Cam")->GetComponent<Camera>();
    EXPECT_FLOAT_EQ(cam->orthographicSize, 7.5f);
    // Green is the middle pair of "#102030", hex 20, which is 32 of 255.
    EXPECT_NEAR(cam->backgroundColor.g, 32 / 255.0f, 1e-3);

    auto* rig = root->Find("Rig")->GetComponent<FollowCamera2D>();
    EXPECT_EQ(rig->follow(), &root->Find("Hero")->transform());
    EXPECT_EQ(rig->targetCamera(), cam);
    EXPECT_EQ(rig->damping, (Vec2{0.5f, 0.25f}));
    EXPECT_FLOAT_EQ(rig->lensOrthographicSize(), 8);
    // The points span 0 to 10 and 0 to 20, and the frame stands at (1, 2).
    EXPECT_EQ(rig->confiner().bounds(), (Rect{1, 2, 10, 20}));  // moved by its frame

    auto* sprite = root->Find("Hero")->GetComponent<SpriteRenderer>();
    EXPECT_EQ(sprite->sprite().path(), "Art/red");
    EXPECT_FLOAT_EQ(sprite->sprite().pixelsPerUnit(), 50);
    EXPECT_TRUE(sprite->flipX);
    // The fourth pair of the colour is alpha: hex 80 is 128 of 255.
    EXPECT_NEAR(sprite->alpha(), 128 / 255.0f, 1e-3);
    EXPECT_EQ(sprite->sortingLayerName, "Front");
    EXPECT_EQ(sprite->sortingOrder, 4);
    EXPECT_EQ(sprite->drawMode, SpriteRenderer::DrawMode::Sliced);
    EXPECT_EQ(sprite->localSize(), (Vec2{2, 1}));
    EXPECT_FLOAT_EQ(sprite->border[3], 2);
    // The controller is missing: one line, and the object comes up with the checker.
    EXPECT_TRUE(root->Find("Runner")->GetComponent<SpriteRenderer>()->sprite().placeholder());
    EXPECT_EQ(log.Count("Anim/none"), 1);

    auto* layer = root->Find("Ground")->GetComponent<TileLayer>();
    EXPECT_EQ(layer->width(), 3);
    EXPECT_EQ(layer->height(), 2);
    // The six tiles split into rows of three: 0, -1, 1 on top at y = 1 and 1, 1, 0 below at y = 0.
    // Tile counts y upwards, so the list is flipped on reading.
    EXPECT_EQ(layer->Tile(0, 1), 0);  // the first row given is the top one
    EXPECT_EQ(layer->Tile(1, 1), -1);
    EXPECT_EQ(layer->Tile(2, 0), 0);
    // Solidity goes by tile index: (0, 0) holds tile 1, which is listed in solidTiles, while (2,
    // 0) holds tile 0, which is not.
    EXPECT_TRUE(layer->solid(0, 0));
    EXPECT_FALSE(layer->solid(2, 0));
    // 10 pixels at 20 pixels per unit.
    EXPECT_EQ(layer->tileSize(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(layer->origin(), (Vec2{-1, -2}));
    EXPECT_FALSE(layer->rendererEnabled());
    // The missing controller is the only complaint, so none of the other fields was refused or
    // warned about.
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(FieldsFixture, AGarbledFieldIsOneLineNamingItAndThePrefabIsNotBuilt) {
    // The fields text begins with the type's name and closes only its own fields object; the loop
    // adds what goes before and after. The third case becomes {"name": "Thing", "components":
    // [{"type": "TileLayer", "fields": {"tileWidth": 0}}]}. The second case is wrong by count
    // alone, as 2 by 2 needs four tiles and gets two.
    struct Case {
        const char* what;
        const char* fields;
        const char* field;
    } cases[] = {
        {"tiles not a list", R"("TileLayer", "fields": {"width": 2, "height": 1, "tiles": "0,1"})",
         "tiles"},
        {"too few tiles", R"("TileLayer", "fields": {"width": 2, "height": 2, "tiles": [0, 1]})",
         "tiles"},
        {"zero tile size", R"("TileLayer", "fields": {"tileWidth": 0})", "tileWidth"},
        {"unknown draw mode", R"("SpriteRenderer", "fields": {"drawMode": "Stretched"})",
         "drawMode"},
        {"short border", R"("SpriteRenderer", "fields": {"border": [1, 2]})", "border"},
        {"a lens of zero", R"("FollowCamera2D", "fields": {"lensOrthographicSize": 0})",
         "lensOrthographicSize"},
        {"a camera without a Camera", R"("FollowCamera2D", "fields": {"camera": {"path": ""}})",
         "camera"},
        {"an inline controller without states", R"("Animator", "fields": {"controller": {}})",
         "controller"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        std::string text =
            std::string(R"({"name": "Thing", "components": [{"type": )") + c.fields + "}]}";
        EXPECT_EQ(Build(text.c_str()), nullptr) << c.what;
        // Searches for the name in its quotes, so the message has to name the field itself, and
        // just once.
        EXPECT_EQ(log.Count("'" + std::string(c.field) + "'"), 1) << c.what;
        // Runs the world once with no time passing, so that whatever the refused build left there
        // goes through a frame before the next case.
        world.Frame(0);
    }
}

}  // namespace
