#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

// One node (bone) of a model's frame tree. Children are kept in file order; a frame's next
// sibling is the frame after it in its parent's list.
class ModelFrame {
public:
    explicit ModelFrame(std::string frameName)
        : name(std::move(frameName))
    {}

    std::string name;
    platform::Matrix transformation = platform::Matrix::Identity();
    platform::Matrix combined = platform::Matrix::Identity();
    platform::Matrix initial = platform::Matrix::Identity();
    std::vector<std::unique_ptr<ModelFrame>> children;

    ModelFrame* AppendChild(std::unique_ptr<ModelFrame> child);
    void SetPose(const platform::Matrix& matrix);

    // Searches a run of siblings the way a first-sibling/next-sibling tree is searched from its
    // first frame: every sibling's own name in order, then the children of the last sibling,
    // then those of the one before it, and so on back to the first.
    static ModelFrame* FindInSiblings(const std::vector<std::unique_ptr<ModelFrame>>& siblings,
                                      const std::string& name);
    static void UpdateSiblings(const std::vector<std::unique_ptr<ModelFrame>>& siblings,
                               const platform::Matrix& parent);
    static void ResetSiblings(const std::vector<std::unique_ptr<ModelFrame>>& siblings);
};
