/*
 * Begin reads the node's position, puts it before the given points and measures the curve piece by
 * piece into a table of running lengths. Apply then takes the eased progress as a share of the
 * total length; PointAt looks it up in the table and Segment works out the point, which is written
 * back in the same space.
 */
#include "engine/anim/PathTween.h"

#include "engine/core/Node.h"

#include <algorithm>

namespace
{
constexpr int kSamplesPerSegment = 16;
} // namespace

PathTween::PathTween(Node* node, std::vector<Vec3> points, float duration, PathSpace space)
    : Tween(node, duration), node_(node), space_(space), given_(std::move(points))
{
}

Vec3 PathTween::Read() const
{
    return space_ == PathSpace::World ? node_->Position() : node_->LocalPosition();
}

void PathTween::Write(Vec3 p) const
{
    if (space_ == PathSpace::World)
        node_->SetPosition(p);
    else
        node_->SetLocalPosition(p);
}

void PathTween::Begin(bool relative)
{
    Vec3 start = Read();
    points_.assign(1, start);
    // Relative points are all offsets from the start, not from the point before them.
    for (Vec3 p : given_)
        points_.push_back(relative ? start + p : p);
    // One entry for the start and 16 per segment: three points make two segments and 33 entries.
    lengths_.assign(1, 0.0f);
    Vec3 previous = start;
    for (size_t s = 0; s + 1 < points_.size(); ++s)
        for (int i = 1; i <= kSamplesPerSegment; ++i)
        {
            Vec3 p = Segment(s, static_cast<float>(i) / kSamplesPerSegment);
            lengths_.push_back(lengths_.back() + (p - previous).Length());
            previous = p;
        }
}

Vec3 PathTween::Segment(size_t index, float t) const
{
    // The curve is continued past both ends by mirroring the neighbouring point.
    const size_t last = points_.size() - 1;
    Vec3 p1 = points_[index];
    Vec3 p2 = points_[index + 1];
    Vec3 p0 = index > 0 ? points_[index - 1] : p1 * 2 - p2;
    Vec3 p3 = index + 2 <= last ? points_[index + 2] : p2 * 2 - p1;
    float t2 = t * t;
    float t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
           0.5f;
}

Vec3 PathTween::PointAt(float fraction) const
{
    if (points_.size() < 2 || lengths_.back() <= 0)
        return points_.empty() ? Vec3{} : points_.back();
    // Curves that overshoot, such as back and elastic, are held at the ends of the path.
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    // Without this exit the search below would find no greater entry, and sample + 1 would lie
    // past the table.
    if (fraction >= 1)
        return points_.back();
    const float wanted = fraction * lengths_.back();
    auto it = std::upper_bound(lengths_.begin(), lengths_.end(), wanted);
    size_t sample = static_cast<size_t>(it - lengths_.begin()) - 1;
    float span = lengths_[sample + 1] - lengths_[sample];
    float within = span > 0 ? (wanted - lengths_[sample]) / span : 0;
    // Sample 21 with within = 0.5 lies in segment 1 at 5.5 / 16, about 0.34.
    float along = (static_cast<float>(sample % kSamplesPerSegment) + within) / kSamplesPerSegment;
    return Segment(sample / kSamplesPerSegment, along);
}

void PathTween::Apply(float eased, int loop)
{
    if (points_.empty())
        return;
    // Each incremental loop is shifted by the whole way from first to last point; for other loop
    // types loop is 0.
    Write(PointAt(eased) + (points_.back() - points_.front()) * static_cast<float>(loop));
}
