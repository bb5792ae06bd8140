/*
 * Turns grid points into screen points and fills solids face by face, with At as the one place
 * that knows the projection. The pen keeps no depth: what is drawn later covers what came before,
 * so callers must draw far solids ahead of near ones.
 */
#include "tools/artgen/IsoPen.h"

#include "tools/artgen/IsoGeometry.h"

PointF IsoPen::At(double u, double v, double h) const
{
    // At(0.5, 0.5, 10) keeps the origin's x and lies 18.5 - 10 = 8.5 pixels below it.
    return {m_ox + (u - v) * IsoGeometry::kStepX, m_oy + (u + v) * IsoGeometry::kStepY - h};
}

void IsoPen::Top(double u0, double v0, double u1, double v1, double h, Rgba8 c)
{
    m_p.Polygon({At(u0, v0, h), At(u1, v0, h), At(u1, v1, h), At(u0, v1, h)}, c);
}

void IsoPen::LeftFace(double u0, double u1, double v, double h0, double h1, Rgba8 c)
{
    m_p.Polygon({At(u0, v, h0), At(u1, v, h0), At(u1, v, h1), At(u0, v, h1)}, c);
}

void IsoPen::RightFace(double v0, double v1, double u, double h0, double h1, Rgba8 c)
{
    m_p.Polygon({At(u, v0, h0), At(u, v1, h0), At(u, v1, h1), At(u, v0, h1)}, c);
}

void IsoPen::Box(double u0, double v0, double u1, double v1, double h0, double h1, Rgba8 base)
{
    // The walls stand on the larger v and u, the sides towards the viewer, so swapped bounds would
    // draw the far ones instead.
    LeftFace(u0, u1, v1, h0, h1, Darker(base, 0.15));
    RightFace(v0, v1, u1, h0, h1, Darker(base, 0.30));
    Top(u0, v0, u1, v1, h1, base);
}

void IsoPen::RoofAlongU(double u0, double v0, double u1, double v1, double eave, double rise, Rgba8 base)
{
    const double vm = (v0 + v1) / 2, ridge = eave + rise;
    // The far slope comes first: on a roof one cell deep, a rise over 18.5 pixels tips it out of
    // sight, and the gable and near slope must then cover it.
    m_p.Polygon({At(u0, v0, eave), At(u1, v0, eave), At(u1, vm, ridge), At(u0, vm, ridge)},
                Darker(base, 0.1));
    m_p.Polygon({At(u1, v0, eave), At(u1, v1, eave), At(u1, vm, ridge)}, Darker(base, 0.34));
    m_p.Polygon({At(u0, vm, ridge), At(u1, vm, ridge), At(u1, v1, eave), At(u0, v1, eave)}, base);
    // A lit ridge line.
    m_p.Polygon({At(u0, vm, ridge + 1), At(u1, vm, ridge + 1), At(u1, vm, ridge - 1), At(u0, vm, ridge - 1)},
                Lighter(base, 0.3));
}

void IsoPen::RoofAlongV(double u0, double v0, double u1, double v1, double eave, double rise, Rgba8 base)
{
    const double um = (u0 + u1) / 2, ridge = eave + rise;
    // Here the far slope is the one at u0, drawn first for the same reason.
    m_p.Polygon({At(u0, v0, eave), At(u0, v1, eave), At(um, v1, ridge), At(um, v0, ridge)},
                Lighter(base, 0.08));
    m_p.Polygon({At(u0, v1, eave), At(u1, v1, eave), At(um, v1, ridge)}, Darker(base, 0.18));
    m_p.Polygon({At(um, v0, ridge), At(um, v1, ridge), At(u1, v1, eave), At(u1, v0, eave)},
                Darker(base, 0.3));
    m_p.Polygon({At(um, v0, ridge + 1), At(um, v1, ridge + 1), At(um, v1, ridge - 1), At(um, v0, ridge - 1)},
                Lighter(base, 0.3));
}

void IsoPen::Pyramid(double u0, double v0, double u1, double v1, double eave, double rise, Rgba8 base)
{
    // One shared apex lets the faces meet without a gap.
    const PointF apex = At((u0 + u1) / 2, (v0 + v1) / 2, eave + rise);
    m_p.Polygon({At(u0, v1, eave), At(u1, v1, eave), apex}, Darker(base, 0.12));
    m_p.Polygon({At(u1, v0, eave), At(u1, v1, eave), apex}, Darker(base, 0.32));
    m_p.Polygon({At(u0, v0, eave), At(u0, v1, eave), apex}, Lighter(base, 0.12));
}
