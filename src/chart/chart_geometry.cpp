/*
 * Measures texts and tests how outlines, boxes and segments meet, as pure functions with no state
 * but a constant width table. Text width comes from decoding UTF-8 and adding up one table entry
 * per character. Quad against quad is decided by projecting both onto edge normals, quad against
 * segment by side-of-line signs. The tests differ at contact: quads that only touch do not
 * overlap, while a segment ending on a quad's edge does cross it.
 */
#include "chart/chart_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace wetgas::core::chart_geometry {

namespace {

struct advance {
    std::uint32_t code;
    int width;  // thousandths of an em
};
// Must stay sorted by ascending code: width_of finds entries by binary search.
constexpr advance advances[] = {
#include "chart/text_metrics.inc"
};

int width_of(std::uint32_t code) {
    const auto* end = std::end(advances);
    const auto* at = std::lower_bound(std::begin(advances), end, code,
                                      [](const advance& a, std::uint32_t c) { return a.code < c; });
    return at != end && at->code == code ? at->width : 1000;
}

// The projection of a quad onto an axis: [lo, hi].
std::pair<double, double> project(const quad& q, double ax, double ay) {
    double lo = 1e300, hi = -1e300;
    for (const auto& [x, y] : q) {
        const double d = x * ax + y * ay;
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    return {lo, hi};
}

bool point_in(const quad& q, double x, double y) {
    // Inside a convex polygon: on the same side of every edge.
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const auto& [x1, y1] = q[i];
        const auto& [x2, y2] = q[(i + 1) % 4];
        const double c = (x2 - x1) * (y - y1) - (y2 - y1) * (x - x1);
        const int s = c > 0 ? 1 : c < 0 ? -1 : 0;
        // A point on this edge's line has no side, so the other edges decide; a point on the
        // boundary thus counts as inside. Corners may run either way round, since only equal signs
        // matter.
        if (s == 0) continue;
        if (sign == 0) sign = s;
        if (s != sign) return false;
    }
    return true;
}

bool segments_cross(double ax, double ay, double bx, double by, double cx, double cy, double dx,
                    double dy) {
    auto orient = [](double px, double py, double qx, double qy, double rx, double ry) {
        const double v = (qx - px) * (ry - py) - (qy - py) * (rx - px);
        return v > 0 ? 1 : v < 0 ? -1 : 0;
    };
    const int o1 = orient(ax, ay, bx, by, cx, cy), o2 = orient(ax, ay, bx, by, dx, dy);
    const int o3 = orient(cx, cy, dx, dy, ax, ay), o4 = orient(cx, cy, dx, dy, bx, by);
    // Each segment's ends must lie strictly on opposite sides of the other, so touching or
    // collinear segments do not cross.
    return o1 != o2 && o3 != o4 && o1 != 0 && o2 != 0 && o3 != 0 && o4 != 0;
}

}  // namespace

double text_width(const std::string& s, double size) {
    long em = 0;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::uint32_t code = c;
        std::size_t n = 1;
        if (c >= 0xF0) code = c & 0x07u, n = 4;
        else if (c >= 0xE0) code = c & 0x0Fu, n = 3;
        else if (c >= 0xC0) code = c & 0x1Fu, n = 2;
        // Six bits are taken from each following byte: E2 88 92 gives 2, then 0x88, then 0x2212.
        // The bound on i + k keeps a sequence cut off at the end of the string from reading past
        // it.
        for (std::size_t k = 1; k < n && i + k < s.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
        em += width_of(code);
        i += n;
    }
    return static_cast<double>(em) / 1000.0 * size;
}

quad quad_of(const chart_box& b) {
    return {{{b.x0, b.y0}, {b.x1, b.y0}, {b.x1, b.y1}, {b.x0, b.y1}}};
}

chart_box bounds_of(const quad& q) {
    chart_box b{1e300, 1e300, -1e300, -1e300};
    for (const auto& [x, y] : q) {
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x);
        b.y1 = std::max(b.y1, y);
    }
    return b;
}

bool overlap(const quad& a, const quad& b) {
    // Separating axes: the edge normals of both.
    for (const quad* q : {&a, &b})
        for (int i = 0; i < 4; ++i) {
            const auto& [x1, y1] = (*q)[i];
            const auto& [x2, y2] = (*q)[(i + 1) % 4];
            // The normal is not scaled to unit length: both projections stretch alike, and only
            // their order is compared.
            const double ax = -(y2 - y1), ay = x2 - x1;
            const auto pa = project(a, ax, ay), pb = project(b, ax, ay);
            if (pa.second <= pb.first || pb.second <= pa.first) return false;
        }
    return true;
}

bool crosses(const quad& q, const segment& s) {
    // Needed for a segment wholly inside the quad, which meets none of its edges.
    if (point_in(q, s.x1, s.y1) || point_in(q, s.x2, s.y2)) return true;
    for (int i = 0; i < 4; ++i) {
        const auto& [x1, y1] = q[i];
        const auto& [x2, y2] = q[(i + 1) % 4];
        if (segments_cross(s.x1, s.y1, s.x2, s.y2, x1, y1, x2, y2)) return true;
    }
    return false;
}

bool inside(const quad& q, const chart_box& b) {
    for (const auto& [x, y] : q)
        if (x < b.x0 || x > b.x1 || y < b.y0 || y > b.y1) return false;
    return true;
}

double distance(double x, double y, const segment& s) {
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    const double len2 = dx * dx + dy * dy;
    // A segment of no length gives k = 0, so the distance is to its start point.
    double k = len2 > 0 ? ((x - s.x1) * dx + (y - s.y1) * dy) / len2 : 0;
    k = std::clamp(k, 0.0, 1.0);
    return std::hypot(x - (s.x1 + k * dx), y - (s.y1 + k * dy));
}

}  // namespace wetgas::core::chart_geometry
