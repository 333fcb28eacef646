// The turntable turn: the angles it writes draw the model spun about its own
// z (or y) axis and tilted about the window's x axis, within the rounding to whole
// degrees, from every standard view and from views between them.
#include "scene/turntable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "scene/matrix.h"
#include "scene/standard_views.h"
#include "scene/view_transform.h"

namespace prismet {
namespace {

Mat4d rotationOf(const ViewAngles& a) {
    Mat4d m = matRotateX((a.tiltAngle - 180.0) * kDegree);
    m = matMultiply(m, matRotateY((a.turnAngle - 180.0) * kDegree));
    return matMultiply(m, matRotateZ(a.rollAngle * kDegree));
}

// The largest angle, in degrees, between the images of the model's axes
// under the two rotations.
double largestAxisAngle(const Mat4d& a, const Mat4d& b) {
    double largest = 0;
    for (int row = 0; row < 3; ++row) {
        double dot = 0;
        for (int c = 0; c < 3; ++c) dot += a[row][c] * b[row][c];
        largest = std::fmax(largest, std::acos(std::fmin(1.0, dot)) * 180.0 / std::numbers::pi);
    }
    return largest;
}

struct Drag {
    double spin;
    double tilt;
};

class TurntableTest : public ::testing::TestWithParam<ViewAngles> {};

TEST_P(TurntableTest, anglesDrawTheSpunAndTiltedModel) {
    const ViewAngles from = GetParam();
    const Drag drags[] = {{20, 0}, {-35, 0}, {0, 15}, {0, -60}, {45, 30}, {-170, 80}, {0.5, -0.5}, {200, 0}};
    for (const Drag& d : drags) {
        const ViewAngles to = turntableAngles(from, d.spin, d.tilt);
        for (const int angle : {to.turnAngle, to.tiltAngle, to.rollAngle}) {
            EXPECT_TRUE(angle >= 0 && angle <= 360) << angle;
        }
        Mat4d expected = matMultiply(matRotateZ(d.spin * kDegree), rotationOf(from));
        expected = matMultiply(expected, matRotateX(d.tilt * kDegree));
        // Three angles rounded to whole degrees turn each axis by at most 1.5 degrees.
        EXPECT_LE(largestAxisAngle(rotationOf(to), expected), 1.5)
            << "from " << from.turnAngle << " " << from.tiltAngle << " " << from.rollAngle << " by " << d.spin
            << ", " << d.tilt << ": " << to.turnAngle << " " << to.tiltAngle << " " << to.rollAngle;
    }
}

TEST_P(TurntableTest, yUpAnglesDrawTheModelSpunAboutY) {
    const ViewAngles from = GetParam();
    const Drag drags[] = {{20, 0}, {-35, 0}, {0, 15}, {45, 30}, {-170, 80}, {200, 0}};
    for (const Drag& d : drags) {
        const ViewAngles to = turntableAngles(from, d.spin, d.tilt, UpAxis::y);
        Mat4d expected = matMultiply(matRotateY(d.spin * kDegree), rotationOf(from));
        expected = matMultiply(expected, matRotateX(d.tilt * kDegree));
        EXPECT_LE(largestAxisAngle(rotationOf(to), expected), 1.5)
            << "from " << from.turnAngle << " " << from.tiltAngle << " " << from.rollAngle << " by " << d.spin
            << ", " << d.tilt << ": " << to.turnAngle << " " << to.tiltAngle << " " << to.rollAngle;
    }
}

// A spin alone leaves the up axis where the window showed it, and moves the
// near side of the standard views to the right.
TEST(Turntable, spinTurnsAboutTheChosenUpAxis) {
    for (const UpAxis up : {UpAxis::z, UpAxis::y}) {
        const int upRow = up == UpAxis::y ? 1 : 2;
        for (const StandardView& v : kStandardViews) {
            const ViewTriple t = standardViewAngles(v, up);
            const ViewAngles from{t.turnAngle, t.tiltAngle, t.rollAngle, 0};
            const ViewAngles to = turntableAngles(from, 30, 0, up);
            const Mat4d a = rotationOf(from);
            const Mat4d b = rotationOf(to);
            double dot = 0;
            for (int c = 0; c < 3; ++c) dot += a[upRow][c] * b[upRow][c];
            EXPECT_GT(dot, 0.999) << v.name << " " << upAxisName(up);
        }
        // Seen from the front, the model's near side moves right.
        const ViewTriple f = standardViewAngles(*standardViewByName("front"), up);
        const ViewAngles front{f.turnAngle, f.tiltAngle, f.rollAngle, 0};
        const Mat4d m = rotationOf(turntableAngles(front, 30, 0, up));
        const int nearRow = up == UpAxis::y ? 2 : 1;
        const double nearSign = up == UpAxis::y ? 1 : -1;
        EXPECT_NEAR(nearSign * m[nearRow][0], 0.5, 0.03) << upAxisName(up);
    }
}

// Nothing moved: the angles stay to the bit, 360 and the flag included.
TEST_P(TurntableTest, noTurnKeepsTheAngles) {
    ViewAngles from = GetParam();
    from.scrolledFlag = 1;
    const ViewAngles to = turntableAngles(from, 0, 0);
    EXPECT_EQ(to.turnAngle, from.turnAngle);
    EXPECT_EQ(to.tiltAngle, from.tiltAngle);
    EXPECT_EQ(to.rollAngle, from.rollAngle);
    EXPECT_EQ(to.scrolledFlag, 1);
}

std::vector<ViewAngles> startViews() {
    std::vector<ViewAngles> views;
    for (const StandardView& v : kStandardViews) views.push_back({v.turnAngle, v.tiltAngle, v.rollAngle, 0});
    // Between the standard views, and at the ends of the scroll bars.
    views.push_back({200, 150, 10, 0});
    views.push_back({360, 360, 0, 0});
    views.push_back({0, 0, 359, 0});
    views.push_back({269, 91, 120, 0});
    return views;
}

INSTANTIATE_TEST_SUITE_P(Views, TurntableTest, ::testing::ValuesIn(startViews()));

// A small spin from the back view moves the turn a little, not to the other
// triple of angles that draws the same view.
TEST(Turntable, smallTurnsMoveTheScrollBarsLittle) {
    const ViewAngles back{0, 90, 0, 0};
    const ViewAngles right = turntableAngles(back, 4, 0);
    EXPECT_EQ(right.turnAngle, 4);
    EXPECT_EQ(right.tiltAngle, 90);
    EXPECT_EQ(right.rollAngle, 0);
    const ViewAngles left = turntableAngles(ViewAngles{360, 90, 0, 0}, -4, 0);
    EXPECT_EQ(left.turnAngle, 356);
    EXPECT_EQ(left.tiltAngle, 90);
}

}  // namespace
}  // namespace prismet
