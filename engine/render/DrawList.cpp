#include "engine/render/DrawList.h"

#include <algorithm>

namespace
{
constexpr int kWorldPass = 0;
constexpr int kUIPass = 1;
} // namespace

void DrawList::Begin(int width, int height, Color clearColor)
{
    width_ = width;
    height_ = height;
    clearColor_ = clearColor;
    route_.reset();
    quads_.clear();
    keys_.clear();
    order_.clear();
}

void DrawList::AddWorld(DrawQuad quad, int sortingOrder, float worldY, std::uint64_t creationOrder)
{
    if (route_)
    {
        AddUI(*route_, std::move(quad));
        return;
    }
    keys_.push_back(
        {kWorldPass, sortingOrder, -worldY, creationOrder, static_cast<std::uint32_t>(quads_.size())});
    quads_.push_back(std::move(quad));
}

void DrawList::AddUI(int layerOrder, DrawQuad quad)
{
    keys_.push_back({kUIPass, layerOrder, 0, 0, static_cast<std::uint32_t>(quads_.size())});
    quads_.push_back(std::move(quad));
}

void DrawList::Finish()
{
    // The index breaks every tie, so the order never depends on the sort algorithm.
    std::sort(keys_.begin(), keys_.end(),
              [](const Key& a, const Key& b)
              {
                  if (a.pass != b.pass)
                      return a.pass < b.pass;
                  if (a.order != b.order)
                      return a.order < b.order;
                  if (a.negY != b.negY)
                      return a.negY < b.negY;
                  if (a.creation != b.creation)
                      return a.creation < b.creation;
                  return a.index < b.index;
              });
    order_.resize(keys_.size());
    for (size_t i = 0; i < keys_.size(); ++i)
        order_[i] = keys_[i].index;
}

bool DrawList::IsOffScreen(const std::array<Vec2, 4>& p) const
{
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (int i = 1; i < 4; ++i)
    {
        minX = std::min(minX, p[i].x);
        maxX = std::max(maxX, p[i].x);
        minY = std::min(minY, p[i].y);
        maxY = std::max(maxY, p[i].y);
    }
    return maxX <= 0 || maxY <= 0 || minX >= static_cast<float>(width_) ||
           minY >= static_cast<float>(height_);
}
