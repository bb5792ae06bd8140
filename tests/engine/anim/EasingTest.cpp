/*
 * Checks Easing::Evaluate in two ways: a table compares single points with results worked out
 * beforehand, and a sweep over the enum's numbers checks the end values and clamping the curves
 * share.
 */
#include "engine/anim/Easing.h"

#include <gtest/gtest.h>

TEST(EasingTest, KnownValues)
{
    struct Case
    {
        Ease ease;
        float t;
        float expected;
    };
    // InOutQuad appears on both sides of the middle: 2 * 0.25² = 0.125 at 0.25 and 1 - 2 * 0.25² =
    // 0.875 at 0.75. The Back rows lie outside 0 to 1, so a result must not be clamped.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},    {Ease::InCubic, 0.5f, 0.125f},
        {Ease::InOutCubic, 0.25f, 0.0625f},  {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::OutQuint, 0.5f, 0.96875f},    {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::InOutSine, 0.5f, 0.5f},       {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f}, {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::OutBack, 0.5f, 1.0876975f},   {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f)
            << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(EasingTest, EveryCurveStartsAtZeroEndsAtOneAndClampsProgress)
{
    // The sweep relies on the enum running without gaps from 0 to InOutBounce as its last entry.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i)
    {
        Ease ease = static_cast<Ease>(i);
        EXPECT_NEAR(Easing::Evaluate(ease, 0.0f), 0.0f, 1e-6f) << i;
        EXPECT_NEAR(Easing::Evaluate(ease, 1.0f), 1.0f, 1e-6f) << i;
        EXPECT_EQ(Easing::Evaluate(ease, -0.5f), 0.0f) << i;
        EXPECT_EQ(Easing::Evaluate(ease, 1.5f), 1.0f) << i;
        // Continuous at both ends: no jump just inside the range.
        EXPECT_NEAR(Easing::Evaluate(ease, 1e-6f), 0.0f, 0.01f) << i;
        EXPECT_NEAR(Easing::Evaluate(ease, 1 - 1e-6f), 1.0f, 0.01f) << i;
    }
}
