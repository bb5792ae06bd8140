/*
 * Maps a progress of 0..1 to an eased one. Evaluate picks the curve by enumerator; most families
 * define only their ease-in, from which Out makes the mirrored ease-out and InOut joins a
 * half-size copy to its mirror image. Bounce is built the other way round, from its ease-out. The
 * result depends on the arguments alone.
 */
#include "engine/anim/Easing.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr float kPi = std::numbers::pi_v<float>;
// The customary overshoot of the back curves and period of the elastic ones.
constexpr float kBack = 1.70158f;
// Back dips about 0.1 below zero with kBack and about 0.2 with this constant, so the in-out curve
// still dips 0.1 after InOut has halved it.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2 * kPi / 3;
constexpr float kElasticInOut = 2 * kPi / 4.5f;

// Four parabolas that meet at height 1: n equals d squared, so the first reaches 1 at t = 1 / d.
// The others have their lows of 0.75, 0.9375 and 0.984375 at 1.5, 2.25 and 2.625 over d.
float OutBounce(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d)
    {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d)
    {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Ease-out and ease-in-out from the ease-in of the same family.
template <typename In>
float Out(In in, float t)
{
    return 1 - in(1 - t);
}
template <typename In>
float InOut(In in, float t)
{
    // Quad gives 0.125 at t = 0.25 and 0.875 at 0.75. The halves meet at 0.5 because each ease-in
    // reaches 1 at 1.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float Power(float t, int n)
{
    float r = 1;
    for (int i = 0; i < n; ++i)
        r *= t;
    return r;
}
} // namespace

float Easing::Evaluate(Ease ease, float t)
{
    // Exact ends for every curve, free of rounding; past this point t lies inside 0..1, which the
    // square root in circ needs.
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    auto sine = [](float x) { return 1 - std::cos(x * kPi / 2); };
    auto quad = [](float x) { return Power(x, 2); };
    auto cubic = [](float x) { return Power(x, 3); };
    auto quart = [](float x) { return Power(x, 4); };
    auto quint = [](float x) { return Power(x, 5); };
    auto expo = [](float x) { return x <= 0 ? 0 : std::pow(2.0f, 10 * x - 10); };
    auto circ = [](float x) { return 1 - std::sqrt(1 - x * x); };
    auto back = [](float x) { return (kBack + 1) * x * x * x - kBack * x * x; };
    auto backInOut = [](float x) { return x * x * ((kBackInOut + 1) * x - kBackInOut); };
    // At x = 1 the sine is taken at -0.75 * kElastic, a quarter turn back, so the curve ends at 1.
    auto elastic = [](float x)
    { return x <= 0 ? 0 : -std::pow(2.0f, 10 * x - 10) * std::sin((x * 10 - 10.75f) * kElastic); };
    auto elasticInOut = [](float x)
    { return x <= 0 ? 0 : -std::pow(2.0f, 10 * x - 10) * std::sin((x * 10 - 11.125f) * kElasticInOut); };
    auto bounce = [](float x) { return 1 - OutBounce(1 - x); };

    switch (ease)
    {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return sine(t);
    case Ease::OutSine:
        return Out(sine, t);
    case Ease::InOutSine:
        return InOut(sine, t);
    case Ease::InQuad:
        return quad(t);
    case Ease::OutQuad:
        return Out(quad, t);
    case Ease::InOutQuad:
        return InOut(quad, t);
    case Ease::InCubic:
        return cubic(t);
    case Ease::OutCubic:
        return Out(cubic, t);
    case Ease::InOutCubic:
        return InOut(cubic, t);
    case Ease::InQuart:
        return quart(t);
    case Ease::OutQuart:
        return Out(quart, t);
    case Ease::InOutQuart:
        return InOut(quart, t);
    case Ease::InQuint:
        return quint(t);
    case Ease::OutQuint:
        return Out(quint, t);
    case Ease::InOutQuint:
        return InOut(quint, t);
    case Ease::InExpo:
        return expo(t);
    case Ease::OutExpo:
        return Out(expo, t);
    case Ease::InOutExpo:
        return InOut(expo, t);
    case Ease::InCirc:
        return circ(t);
    case Ease::OutCirc:
        return Out(circ, t);
    case Ease::InOutCirc:
        return InOut(circ, t);
    case Ease::InBack:
        return back(t);
    case Ease::OutBack:
        return Out(back, t);
    case Ease::InOutBack:
        return InOut(backInOut, t);
    case Ease::InElastic:
        return elastic(t);
    case Ease::OutElastic:
        return Out(elastic, t);
    case Ease::InOutElastic:
        return InOut(elasticInOut, t);
    case Ease::InBounce:
        return bounce(t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return InOut(bounce, t);
    }
    // Reached only by a value that is no enumerator, which then eases linearly.
    return t;
}
