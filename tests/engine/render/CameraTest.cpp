#include "engine/render/Camera.h"
#include "engine/core/Node.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace
{
class CameraTest : public EngineFixture
{
protected:
    CameraTest()
    {
        node = engine.GetScene().CreateNode("Main Camera");
        camera = node->AddComponent<Camera>();
        camera->isMainCamera = true;
    }
    Node* node = nullptr;
    Camera* camera = nullptr;
};

void ExpectNear(Vec3 a, Vec3 b)
{
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}
} // namespace

TEST_F(CameraTest, PortraitScreenConversionsBothWays)
{
    // The play view: 9 units across a 1080 x 1920 screen (the default screen without a platform).
    node->SetLocalPosition({0, -2.3f, -10});
    camera->orthographicSize = 1920.0f / 1080.0f * 4.5f;
    ExpectNear(camera->WorldToScreenPoint({0, -2.3f, 0}), {540, 960, 10});
    ExpectNear(camera->WorldToScreenPoint({4.5f, -2.3f + 8.0f, 0}), {1080, 1920, 10});
    ExpectNear(camera->ScreenToWorldPoint({0, 0, 0}), {-4.5f, -10.3f, -10});
    ExpectNear(camera->ScreenToWorldPoint({270, 1440, 10}), {-2.25f, 1.7f, 0});
    const Vec3 world{1.25f, -3.5f, 0};
    ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world)), world);
    EXPECT_NEAR(camera->aspect(), 0.5625f, 1e-6f);
}

TEST_F(CameraTest, ViewportRectAndViewportPoints)
{
    camera->orthographicSize = 5;
    camera->rect = {0.5f, 0, 0.5f, 0.5f}; // the bottom-right quarter of 1080 x 1920
    ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {810, 480, 0});
    ExpectNear(camera->WorldToViewportPoint({0, 5, 0}), {0.5f, 1, 0});
    ExpectNear(camera->ViewportToWorldPoint({1, 0, 0}), {5 * 540.0f / 960.0f, -5, 0});
}

TEST_F(CameraTest, MainIsTheFirstEnabledMarkedCamera)
{
    auto* ui = engine.GetScene().CreateNode("UICamera")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    ui->isMainCamera = true;
    EXPECT_EQ(Camera::main(), ui);
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}
