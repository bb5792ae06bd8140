/*
 * Begin reads the start value through the getter and works out the change to the end, then Apply
 * writes start plus a multiple of that change through the setter. The Add and Scale overloads give
 * floats, vectors and colours the same arithmetic, so the template needs no branch per type. Begin
 * has to run before Apply, because until then the change is zero.
 */
#pragma once
// A tween of one value reached through a getter and a setter: a float, a vector or a colour.
#include "engine/anim/Tween.h"
#include "engine/core/Math.h"

#include <functional>
#include <type_traits>

namespace tween_detail
{
inline float Add(float a, float b)
{
    return a + b;
}
inline Vec3 Add(Vec3 a, Vec3 b)
{
    return a + b;
}
inline Color Add(Color a, Color b)
{
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline float Scale(float a, float s)
{
    return a * s;
}
inline Vec3 Scale(Vec3 a, float s)
{
    return a * s;
}
inline Color Scale(Color a, float s)
{
    return {a.r * s, a.g * s, a.b * s, a.a * s};
}
template <typename T>
T Difference(T to, T from)
{
    return Add(to, Scale(from, -1));
}
} // namespace tween_detail

template <typename T>
class ValueTween final : public Tween
{
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, Vec3> || std::is_same_v<T, Color>);

public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTween(const void* target, Getter getter, Setter setter, T end, float duration)
        : Tween(target, duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end)
    {
    }

protected:
    void Begin(bool relative) override
    {
        start_ = getter_();
        // For a relative tween the end given is an offset: start 2 and end 3 make end_ 5 and
        // change_ 3.
        if (relative)
            end_ = tween_detail::Add(start_, end_);
        change_ = tween_detail::Difference(end_, start_);
    }
    void Apply(float eased, int loop) override
    {
        using namespace tween_detail;
        // Each loop adds one whole change, so start 0, change 10, loop 2 and eased 0.5 set 25.
        setter_(Add(start_, Scale(change_, static_cast<float>(loop) + eased)));
    }

private:
    Getter getter_;
    Setter setter_;
    T start_{};
    T end_;
    T change_{};
};
