/*
 * Draws one sprite through a camera into a picture and checks single pixels, then checks that a
 * zero width gives no picture.
 */
#include "engine/services/SceneCapture.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

class SceneCaptureTest : public EngineFixture
{
};

TEST_F(SceneCaptureTest, APictureOfWhatTheCameraSees)
{
    Node* eye = engine.GetScene().CreateNode("Eye");
    auto* camera = eye->AddComponent<Camera>();
    camera->orthographicSize = 1;
    camera->backgroundColor = Color::Clear();

    Image red(4, 4);
    red.Fill({255, 0, 0, 255});
    auto page = std::make_shared<Texture>(std::move(red), "red");
    Node* box = engine.GetScene().CreateNode("Box");
    // Four pixels at 4 per unit make a box one unit wide, so centred on 0.5 it spans x from 0 to
    // 1. Its left edge falls on the middle column, 32, and column 44 is inside it.
    box->SetLocalPosition({0.5f, 0, 0});
    box->AddComponent<SpriteRenderer>()->sprite =
        std::make_shared<Sprite>(page, PixelRect{0, 0, 4, 4}, Vec2{0.5f, 0.5f}, 4.0f);

    auto picture = SceneCapture::Capture(*camera, 64, 64, "shot");
    ASSERT_TRUE(picture);
    const Image& pixels = picture->GetTexture()->Pixels();
    EXPECT_EQ(pixels.Width(), 64);
    // The box is right of the centre: red there, the clear background on the far left.
    EXPECT_EQ(pixels.Get(44, 32), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(pixels.Get(4, 32).a, 0);
    EXPECT_FALSE(SceneCapture::Capture(*camera, 0, 64, "empty"));
}
