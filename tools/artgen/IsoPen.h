#pragma once
// Draws isometric solids around a ground point: u runs along the grid's x axis (down-right on
// screen), v along its y axis (down-left), both in cells, and h upwards in pixels. Faces facing
// +v show on the left of a solid and take the base darkened by 15 %, faces facing +u show on
// the right and take it darkened by 30 %.
#include "tools/artgen/Painter.h"

class IsoPen
{
public:
    IsoPen(Painter& painter, double originX, double originY) : m_p(painter), m_ox(originX), m_oy(originY) {}

    PointF At(double u, double v, double h = 0) const;
    void Top(double u0, double v0, double u1, double v1, double h, Rgba8 c);
    // The vertical quad on the plane v = const (a left face) between u0 and u1.
    void LeftFace(double u0, double u1, double v, double h0, double h1, Rgba8 c);
    // The vertical quad on the plane u = const (a right face) between v0 and v1.
    void RightFace(double v0, double v1, double u, double h0, double h1, Rgba8 c);
    void Box(double u0, double v0, double u1, double v1, double h0, double h1, Rgba8 base);
    // A pitched roof whose ridge runs along u, eaves at `eave`, ridge `rise` pixels above them.
    void RoofAlongU(double u0, double v0, double u1, double v1, double eave, double rise, Rgba8 base);
    // A pitched roof whose ridge runs along v.
    void RoofAlongV(double u0, double v0, double u1, double v1, double eave, double rise, Rgba8 base);
    // A four-sided roof rising to a point over the centre.
    void Pyramid(double u0, double v0, double u1, double v1, double eave, double rise, Rgba8 base);

private:
    Painter& m_p;
    double m_ox, m_oy;
};
