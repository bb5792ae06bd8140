#pragma once
// Rasterises a draw list into an RGBA picture on the CPU: nearest-neighbour sampling, straight
// alpha blending, and a top-left fill rule so quads that share an edge neither gap nor overlap.
// Deterministic, so screenshots can be compared pixel by pixel.
#include "engine/render/Renderer.h"

class SoftwareRenderer : public Renderer
{
public:
    void Render(const DrawList& list) override;
    Image ReadPixels() override { return target_; }
    const Image& Target() const { return target_; }

private:
    struct Vertex
    {
        float x, y; // raster pixels, origin top-left
        float u, v;
    };
    void DrawQuad(const ::DrawQuad& quad);
    void DrawTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const ::DrawQuad& quad, int clipX0,
                      int clipY0, int clipX1, int clipY1, const PixelRect& texels);

    Image target_;
};
