#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/ModelFrame.h"
#include "platform/Math.h"

namespace platform {
class XDataObject;
class XDocument;
} // namespace platform

// The tree of frames (bones) of a model, read from the Frame and FrameTransformMatrix objects
// of a model file. Top-level frames are kept in file order.
class FrameHierarchy {
public:
    void Load(const platform::XDocument& document);

    ModelFrame* FindFrame(const std::string& name) const;
    // Combines every frame with its parent's combined matrix; null stands for identity.
    void UpdateFrames(const platform::Matrix* parent);
    void ResetPose();

    ModelFrame* AddTopLevelFrame(std::unique_ptr<ModelFrame> frame);
    const std::vector<std::unique_ptr<ModelFrame>>& TopLevelFrames() const { return frames_; }
    ModelFrame* Root() const { return frames_.empty() ? nullptr : frames_.front().get(); }

private:
    void LoadFrame(const platform::XDataObject& object, ModelFrame* parent);

    std::vector<std::unique_ptr<ModelFrame>> frames_;
};
