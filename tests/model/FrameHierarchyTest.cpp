/*
 * Builds small frame trees by hand and checks the order of name lookup, the matrix products down
 * the tree and the return to the stored pose. Frames are handed over to a parent or to the
 * hierarchy, and the tests keep the raw pointers that come back to compare results and to change
 * names or matrices in place. Combined matrices are read after UpdateFrames, which works them out
 * from the current transformations.
 */
#include <gtest/gtest.h>

#include "model/FrameHierarchy.h"

namespace {

using platform::Matrix;

ModelFrame* Add(ModelFrame* parent, const std::string& name, const Matrix& pose = Matrix::Identity())
{
    auto frame = std::make_unique<ModelFrame>(name);
    // Sets the current transformation and also the pose that ResetPose goes back to.
    frame->SetPose(pose);
    return parent->AppendChild(std::move(frame));
}

ModelFrame* AddTop(FrameHierarchy& hierarchy, const std::string& name, const Matrix& pose = Matrix::Identity())
{
    auto frame = std::make_unique<ModelFrame>(name);
    frame->SetPose(pose);
    return hierarchy.AddTopLevelFrame(std::move(frame));
}

TEST(FrameHierarchy, FindFrameChecksSiblingsBeforeChildrenAndLaterSubtreesFirst)
{
    // Top level: A (child X, grandchild Y), B (child X, child Y), X.
    FrameHierarchy hierarchy;
    ModelFrame* a = AddTop(hierarchy, "A");
    ModelFrame* xUnderA = Add(a, "X");
    ModelFrame* yUnderX = Add(xUnderA, "Y");
    ModelFrame* b = AddTop(hierarchy, "B");
    ModelFrame* xUnderB = Add(b, "X");
    ModelFrame* yUnderB = Add(b, "Y");
    ModelFrame* topX = AddTop(hierarchy, "X");

    EXPECT_EQ(hierarchy.FindFrame("A"), a);
    EXPECT_EQ(hierarchy.FindFrame("X"), topX) << "a next sibling comes before any child";
    // Among the subtrees, B's (the later sibling's) is searched before A's.
    EXPECT_EQ(hierarchy.FindFrame("Y"), yUnderB);
    // Renaming the present match uncovers the next one in search order, so a single tree can show
    // the whole order.
    topX->name = "Z";
    EXPECT_EQ(hierarchy.FindFrame("X"), xUnderB);
    yUnderB->name = "W";
    EXPECT_EQ(hierarchy.FindFrame("Y"), yUnderX);
    EXPECT_EQ(hierarchy.FindFrame("x"), nullptr) << "names are compared case by case";
    EXPECT_EQ(hierarchy.FindFrame("Missing"), nullptr);
}

TEST(FrameHierarchy, UnnamedFramesAreNeverFound)
{
    FrameHierarchy hierarchy;
    AddTop(hierarchy, "");
    EXPECT_EQ(hierarchy.FindFrame(""), nullptr);
}

TEST(FrameHierarchy, CombinesEveryFrameWithItsParentAndTopLevelFramesWithTheWorld)
{
    FrameHierarchy hierarchy;
    ModelFrame* first = AddTop(hierarchy, "First", platform::MatrixTranslation(1, 0, 0));
    ModelFrame* child = Add(first, "Child", platform::MatrixRotationY(platform::kPi / 2));
    ModelFrame* second = AddTop(hierarchy, "Second", platform::MatrixTranslation(0, 2, 0));

    // Without a world matrix, top-level frames keep their own transformation as the combined one.
    hierarchy.UpdateFrames(nullptr);
    EXPECT_EQ(first->combined, platform::MatrixTranslation(1, 0, 0));
    EXPECT_EQ(child->combined, platform::MatrixRotationY(platform::kPi / 2) * platform::MatrixTranslation(1, 0, 0));

    Matrix world = platform::MatrixTranslation(0, 0, 7);
    hierarchy.UpdateFrames(&world);
    EXPECT_EQ(second->combined, platform::MatrixTranslation(0, 2, 0) * world);
    // A frame's own matrix comes first, then its parent's, then the world's. Reversing the factors
    // would turn the child about the wrong origin.
    EXPECT_EQ(child->combined, child->transformation * first->transformation * world);
}

TEST(FrameHierarchy, ResetPoseRestoresThePoseReadFromTheFile)
{
    FrameHierarchy hierarchy;
    ModelFrame* top = AddTop(hierarchy, "Top", platform::MatrixTranslation(1, 2, 3));
    ModelFrame* child = Add(top, "Child");
    // Only the current transformation is overwritten, so the stored pose is still there to
    // restore. The child's is the identity, the default of the helper.
    top->transformation = platform::MatrixScaling(5, 5, 5);
    child->transformation = platform::MatrixTranslation(9, 9, 9);
    hierarchy.ResetPose();
    EXPECT_EQ(top->transformation, platform::MatrixTranslation(1, 2, 3));
    EXPECT_EQ(child->transformation, Matrix::Identity());
}

} // namespace
