// Building and querying the quantized normal direction table.
#include "model/normal_table.h"

#include <cmath>
#include <numbers>
#include <string>

#include "platform/progress_output.h"

namespace prismet {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Divides the ring's circumference by step and rounds up, so neighbours stay within step: with
// step and phi both pi / 4, 5.66 + 1 truncates to 6. At the pole, without fabs, a cosine a hair
// below zero would give 0 directions instead of 1.
int ringCount(double phi, double step) {
    return static_cast<int>(std::fabs(std::cos(phi)) * kTwoPi / step + 1.0);
}

// Azimuth of (x, y) in [0, 2 pi).
double azimuthOf(double x, double y) {
    double a = std::atan2(y, x);
    if (a < 0) a += kTwoPi;
    return a;
}

// Entry j sits at azimuth j * dtheta, counted from 0; normalIndexOf relies on this to turn an
// azimuth back into j.
void fillRing(NormalTable& t, int first, int count, double rho, float z) {
    const double dtheta = kTwoPi / count;
    double theta = 0.0;
    for (int j = 0; j < count; ++j) {
        t.directions[first + j] = {static_cast<float>(rho * std::cos(theta)),
                                   static_cast<float>(rho * std::sin(theta)), z};
        theta += dtheta;
    }
}

}  // namespace

NormalTable makeNormalTable(int resolution) {
    NormalTable t;
    if (resolution < 1 || resolution > kMaxResolution) return t;
    const int r = resolution;
    t.resolution = r;
    t.step = std::numbers::pi / (2.0 * r);
    t.ringStart.fill(0);
    t.ringSize.assign(static_cast<std::size_t>(r) + 1, 0);
    t.ringSize[0] = 4 * r;

    // Ring sizes come from one phi sequence (repeated addition of step), kept
    // so that every later use agrees with the builder.
    std::vector<double> phis;
    int k = 1;
    t.ringStart[1] = 4 * r;
    // Half a step of slack keeps rounding in phi from losing the pole ring; k <= r bars a ring
    // beyond it.
    for (double phi = t.step; phi < std::numbers::pi / 2 + t.step / 2 && k <= r; phi += t.step, ++k) {
        t.ringSize[k] = ringCount(phi, t.step);
        t.ringStart[k + 1] = t.ringStart[k] + t.ringSize[k];
        phis.push_back(phi);
    }
    writeProgress(std::string("\n").append(std::to_string(k)));
    // Must precede the loop below: at resolution 128 the loop's last write lands on
    // ringStart[129], the slot read here. At resolution 1 the blocks start at 0, 4 and 5, and n is
    // 6.
    t.ringStart[257] = t.ringStart[r + 1];
    for (int m = 1; m <= r; ++m) t.ringStart[257 - m] = t.ringStart[258 - m] + t.ringSize[m];
    const int n = t.ringStart[257 - r];
    t.directionCount = n;

    t.directions = std::make_unique<Vec3f[]>(static_cast<std::size_t>(n) + 1);
    t.opposite = std::make_unique<int[]>(static_cast<std::size_t>(n) + 1);

    double theta = 0.0;
    for (int j = 0; j < 4 * r; ++j) {
        t.directions[j] = {static_cast<float>(std::cos(theta)), static_cast<float>(std::sin(theta)), 0.0f};
        theta += t.step;
    }
    for (int m = 1; m <= r; ++m) {
        const double phi = phis[static_cast<std::size_t>(m) - 1];
        const double rho = std::fabs(std::cos(phi));
        const auto z = static_cast<float>(std::sin(phi));
        fillRing(t, t.ringStart[m], t.ringSize[m], rho, z);
        fillRing(t, t.ringStart[258 - m], t.ringSize[m], rho, -z);
    }
    // Comes last because normalIndexOf reads directionCount and the ring arrays. The result is the
    // entry nearest the negated direction, which on a ring of odd size need not be its exact
    // negative.
    for (int i = 0; i < n; ++i) {
        const Vec3f& d = t.directions[i];
        t.opposite[i] = normalIndexOf(t, {-d[0], -d[1], -d[2]});
    }
    return t;
}

const NormalTable& normalTable() {
    // Never destroyed: a background thread still making a motion copy when
    // the process ends may read it while the statics go.
    static const NormalTable* const table = new NormalTable(makeNormalTable(kNormalResolution));
    return *table;
}

int normalIndexOf(const NormalTable& t, const Vec3f& v) {
    if (t.directionCount == 0) return 0;
    if (!std::isfinite(v[0]) || !std::isfinite(v[1]) || !std::isfinite(v[2])) return 0;
    // A unit vector rounded to float can exceed 1 by an ulp; asin needs |z| <= 1.
    const double z = std::fmax(-1.0, std::fmin(1.0, static_cast<double>(v[2])));
    const double e = std::asin(z);
    const double a = azimuthOf(v[0], v[1]);
    const int r = t.resolution;
    // Ring 0 needs its own branch: with m = 0 the southern formula would index ringStart[258], one
    // past the end.
    if (std::fabs(e) < t.step / 2) {
        const auto j = static_cast<long long>(std::floor(a / t.step + 0.5));
        return static_cast<int>(j % (4LL * r));
    }
    int m = static_cast<int>(std::floor(std::fabs(e) / t.step + 0.5));
    if (m > r) m = r;
    const int n = t.ringSize[static_cast<std::size_t>(m)];
    // The modulo brings azimuths just short of 2 pi back to entry 0. At resolution 32, z = 0.5
    // gives ring 11 with 110 directions, and azimuth pi gives j = 55.
    const auto j = static_cast<int>(static_cast<long long>(std::floor(a / (kTwoPi / n) + 0.5)) % n);
    return e > 0 ? t.ringStart[m] + j : t.ringStart[258 - m] + j;
}

int normalIndexOf(const Vec3f& v) { return normalIndexOf(normalTable(), v); }

int directionCount() { return normalTable().directionCount; }

// The caller keeps i within 0 to directionCount() - 1; the return value is always 0.
int direction(int i, Vec3f& out) {
    out = normalTable().directions[i];
    return 0;
}

int oppositeOf(int i) { return normalTable().opposite[i]; }

}  // namespace prismet
