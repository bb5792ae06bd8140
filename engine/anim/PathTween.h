#pragma once
// Moves a node along a Catmull-Rom curve from where it stands through the given points, at an
// even speed along the curve.
#include "engine/anim/Tween.h"
#include "engine/core/Math.h"

#include <vector>

enum class PathSpace
{
    World,
    Local,
};

class PathTween final : public Tween
{
public:
    PathTween(Node* node, std::vector<Vec3> points, float duration, PathSpace space);

    // The point at `fraction` (0..1) of the curve's length; valid once the tween has started.
    Vec3 PointAt(float fraction) const;

protected:
    void Begin(bool relative) override;
    void Apply(float eased, int loop) override;

private:
    Vec3 Read() const;
    void Write(Vec3 p) const;
    Vec3 Segment(size_t index, float t) const;

    Node* node_;
    PathSpace space_;
    std::vector<Vec3> given_;
    // The start point followed by the given points.
    std::vector<Vec3> points_;
    // Curve length at evenly spaced samples of each segment, for the even speed.
    std::vector<float> lengths_;
};
