/*
 * Checks the matrix, projection, plane and 2D transform helpers against values worked out by hand.
 * Many cases send a point through a matrix with TransformCoord or Project and compare it component
 * by component through ExpectNear. Camera gives several tests the same view, projection and
 * viewport, so their expected pixels follow from one set of numbers. Points act as row vectors, so
 * the left factor of a product is applied first.
 */
#include <gtest/gtest.h>

#include "platform/Math.h"

using namespace platform;

namespace {

constexpr float kTolerance = 1e-3f;

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = kTolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The start-up camera: eye (0, 300, -400) looking at the origin; projection pi/4, aspect 1.
struct Camera {
    Matrix view = MatrixLookAtLH({0, 300, -400}, {0, 0, 0}, {0, 1, 0});
    Matrix projection = MatrixPerspectiveFovLH(kPi / 4, 1.0f, 1.0f, 9000.0f);
    // Left at its default, which the expected pixels below take to be 1024 by 768 with depth 0 to
    // 1.
    Viewport viewport;
};

} // namespace

TEST(Math, LookAtBuildsTheCameraBasis)
{
    // z = normalise(at - eye) = (0, -0.6, 0.8); x = up x z = (1, 0, 0); y = z x x = (0, 0.8, 0.6);
    // the origin lies 500 units ahead.
    Camera camera;
    ExpectNear(TransformCoord({0, 0, 0}, camera.view), {0, 0, 500});
    // Relative to the eye this point is (0, -300, 500), so y = -240 + 300 = 60 and z = 180 + 400 =
    // 580.
    ExpectNear(TransformCoord({0, 0, 100}, camera.view), {0, 60, 580});
    ExpectNear(TransformCoord({100, 0, 0}, camera.view), {100, 0, 500});
    ExpectNear(TransformCoord({0, 300, -400}, camera.view), {0, 0, 0});
}

TEST(Math, PerspectiveFovHasTheExpectedTerms)
{
    Matrix p = MatrixPerspectiveFovLH(kPi / 4, 4.0f / 3.0f, 1.0f, 9000.0f);
    EXPECT_NEAR(p.m[1][1], 2.4142136f, 1e-5f);         // 1 / tan(pi / 8)
    EXPECT_NEAR(p.m[0][0], 2.4142136f * 0.75f, 1e-5f); // divided by the aspect
    EXPECT_NEAR(p.m[2][2], 9000.0f / 8999.0f, 1e-6f);
    // Together with the term above, z = 1 gives depth 0 and z = 9000 gives depth 1.
    EXPECT_NEAR(p.m[3][2], -9000.0f / 8999.0f, 1e-6f);
    // These two terms make w equal to the view-space z, which the later divide by w turns into
    // perspective.
    EXPECT_EQ(p.m[2][3], 1.0f);
    EXPECT_EQ(p.m[3][3], 0.0f);
}

TEST(Math, ProjectsKnownPointsToScreenPixels)
{
    Camera camera;
    struct Case {
        Vec3 world;
        Vec3 screen;
    };
    // x: 512 * (1 + 100 * 2.4142136 / 500); y: 384 * (1 - 60 * 2.4142136 / 580);
    // depth: (z * 9000 / 8999 - 9000 / 8999) / z for the view-space z.
    const Case cases[] = {
        {{0, 0, 0}, {512.0f, 384.0f, 0.9981109f}},
        {{100, 0, 0}, {759.21547f, 384.0f, 0.9981109f}},
        {{0, 0, 100}, {512.0f, 288.09745f, 0.9983868f}},
    };
    for (const Case& c : cases) {
        Vec3 screen = Project(c.world, camera.viewport, camera.projection, camera.view, Matrix::Identity());
        ExpectNear(screen, c.screen);
        // The depths in the table differ by less than 0.0003, which kTolerance would let pass, so
        // depth gets a tighter check.
        EXPECT_NEAR(screen.z, c.screen.z, 1e-6f);
        // Depth is crowded towards 1: at distance 500 one float step of about 6e-8 moves the point
        // by some 0.015 units, hence the wider tolerance.
        ExpectNear(Unproject(screen, camera.viewport, camera.projection, camera.view, Matrix::Identity()), c.world,
                   0.05f);
    }
}

TEST(Math, ProjectHonoursTheWorldTransformAndViewportOffset)
{
    Camera camera;
    camera.viewport = {100, 50, 400, 300, 0.0f, 1.0f};
    Vec3 screen = Project({0, 0, 0}, camera.viewport, camera.projection, camera.view, MatrixTranslation(100, 0, 0));
    ExpectNear(screen, {100 + 200 * (1 + 100 * 2.4142136f / 500), 50 + 150, 0.9981109f});
}

TEST(Math, UnprojectOfTheNearAndFarPlanesGivesARayThroughTheEye)
{
    Camera camera;
    Vec3 nearPoint = Unproject({512, 384, 0}, camera.viewport, camera.projection, camera.view, Matrix::Identity());
    Vec3 farPoint = Unproject({512, 384, 1}, camera.viewport, camera.projection, camera.view, Matrix::Identity());
    // One unit and 9000 units from the eye along (0, -0.6, 0.8).
    ExpectNear(nearPoint, {0, 300 - 0.6f, -400 + 0.8f});
    // Near depth 1 a tiny rounding error becomes whole units at distance 9000, so this point is
    // held less tightly than the near one.
    ExpectNear(farPoint, {0, 300 - 5400, -400 + 7200}, 2.0f);
}

TEST(Math, PlaneFromPointsAndLineIntersection)
{
    // The order of the points sets the side the normal faces: (0, 0, 1) x (1, 0, 0) = (0, 1, 0),
    // so b is +1.
    Plane floor = PlaneFromPoints({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
    EXPECT_NEAR(floor.a, 0, 1e-6f);
    EXPECT_NEAR(floor.b, 1, 1e-6f);
    EXPECT_NEAR(floor.c, 0, 1e-6f);
    EXPECT_NEAR(floor.d, 0, 1e-6f);

    Plane raised = PlaneFromPoints({0, 2, 0}, {0, 2, 1}, {1, 2, 0});
    EXPECT_NEAR(raised.d, -2, 1e-6f);

    Vec3 hit;
    ASSERT_TRUE(PlaneIntersectLine(floor, {1, 5, 1}, {1, 3, 2}, &hit));
    ExpectNear(hit, {1, 0, 3.5f}); // t = 2.5 along (0, -2, 1)
    ASSERT_TRUE(PlaneIntersectLine(raised, {0, 300, -400}, {0, 0, 0}, &hit));
    ExpectNear(hit, {0, 2, -400 + 400 * 298.0f / 300.0f});
    // Both points have y = 1, so the line runs parallel to the floor and never meets it.
    EXPECT_FALSE(PlaneIntersectLine(floor, {0, 1, 0}, {5, 1, 3}, &hit));
}

TEST(Math, Transformation2DAppliesScaleRotationAndTranslationInOrder)
{
    struct Case {
        const char* name;
        Vec2 scalingCentre, scaling, rotationCentre, translation;
        float rotation;
        Vec2 in, out;
    };
    // About a centre, the offset from it is what changes: (11, 12) is (1, 2) from (10, 10),
    // doubles to (2, 4) and lands on (12, 14).
    const Case cases[] = {
        {"translation", {}, {1, 1}, {}, {10, 20}, 0, {1, 1}, {11, 21}},
        {"scale then translate", {}, {2, 3}, {}, {10, 20}, 0, {1, 1}, {12, 23}},
        {"scale about a centre", {10, 10}, {2, 2}, {}, {}, 0, {11, 12}, {12, 14}},
        {"quarter turn about a centre", {}, {1, 1}, {5, 5}, {}, kPi / 2, {6, 5}, {5, 6}},
        {"rotate then translate", {}, {1, 1}, {}, {100, 0}, kPi, {1, 0}, {99, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Matrix m =
            MatrixTransformation2D(&c.scalingCentre, 0, &c.scaling, &c.rotationCentre, c.rotation, &c.translation);
        ExpectNear(TransformCoord({c.in.x, c.in.y, 0}, m), {c.out.x, c.out.y, 0});
    }
    EXPECT_EQ(MatrixTransformation2D(nullptr, 0, nullptr, nullptr, 0, nullptr), Matrix::Identity());
}

TEST(Math, RotationYTurnsTheFacingDirection)
{
    // Characters face -z at rotation 0; a quarter turn faces them to -x.
    ExpectNear(TransformNormal({0, 0, -1}, MatrixRotationY(kPi / 2)), {-1, 0, 0});
    ExpectNear(TransformNormal({1, 0, 0}, MatrixRotationY(kPi / 2)), {0, 0, -1});
}

TEST(Math, MultiplyAppliesTheLeftMatrixFirst)
{
    // For x = 1 the first product gives 1 * 2 + 1 = 3, the second (1 + 1) * 2 = 4.
    Matrix scaleThenMove = MatrixScaling(2, 2, 2) * MatrixTranslation(1, 0, 0);
    Matrix moveThenScale = MatrixTranslation(1, 0, 0) * MatrixScaling(2, 2, 2);
    ExpectNear(TransformCoord({1, 0, 0}, scaleThenMove), {3, 0, 0});
    ExpectNear(TransformCoord({1, 0, 0}, moveThenScale), {4, 0, 0});
}

TEST(Math, InverseUndoesAndRefusesSingularMatrices)
{
    Camera camera;
    Matrix inverse;
    ASSERT_TRUE(MatrixInverse(camera.view, &inverse));
    ExpectNear(TransformCoord(TransformCoord({3, 4, 5}, camera.view), inverse), {3, 4, 5});
    EXPECT_FALSE(MatrixInverse(MatrixScaling(1, 0, 1), &inverse));
    // The output still held the camera's inverse, so this shows that a refused matrix resets it to
    // the identity.
    EXPECT_EQ(inverse, Matrix::Identity());
}

TEST(Math, NormalizeKeepsZeroAndScalesOthers)
{
    ExpectNear(Normalize({0, 0, 0}), {0, 0, 0});
    ExpectNear(Normalize({3, 0, 4}), {0.6f, 0, 0.8f});
}
