// Plane geometry and text measure of the chart's layout, in picture px:
// the outlines of rotated texts, whether they meet each other, a box or a
// line, and how wide a text is drawn. Internal to the chart layer.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "chart/chart_model.hpp"

namespace wetgas::core::chart_geometry {

using quad = std::array<std::pair<double, double>, 4>;  // corners in order around

struct segment {
    double x1, y1, x2, y2;
};

// Width of a line of text in px at a font size in px, by the advance widths
// of DejaVu Sans, the chart's first font (Helvetica and Arial, its
// fallbacks, are narrower); a character it does not hold counts one em.
double text_width(const std::string& s, double size);

// The ink of one line of text reaches this far above and below its
// baseline, in em: DejaVu Sans's accents and descenders.
constexpr double ascent = 0.80, descent = 0.25;
// Lines of a label are this many em apart.
constexpr double line_pitch = 1.2;
// The white halo every label is drawn with, px beyond its ink.
constexpr double halo = 1.5;

quad quad_of(const chart_box& b);
chart_box bounds_of(const quad& q);

// Whether two convex quads share any area (touching edges do not).
bool overlap(const quad& a, const quad& b);
// Whether a segment passes through a quad.
bool crosses(const quad& q, const segment& s);
// Whether a quad lies inside a box.
bool inside(const quad& q, const chart_box& b);

// The distance from a point to a segment, px.
double distance(double x, double y, const segment& s);

}  // namespace wetgas::core::chart_geometry
