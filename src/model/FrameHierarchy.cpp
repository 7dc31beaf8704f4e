/*
 * Turns the object tree of a parsed document into a tree of ModelFrame nodes, then passes
 * searches, matrix updates and resets to ModelFrame's sibling functions, starting at the top-level
 * list. Loading appends, so a second document adds to the frames already held.
 */
#include "model/FrameHierarchy.h"

#include "platform/xfile/XFile.h"

void FrameHierarchy::Load(const platform::XDocument& document)
{
    for (const platform::XDataObject* object : document.Objects())
        LoadFrame(*object, nullptr);
}

void FrameHierarchy::LoadFrame(const platform::XDataObject& object, ModelFrame* parent)
{
    ModelFrame* frame = nullptr;
    if (object.TemplateGuid() == platform::xguid::Frame) {
        auto made = std::make_unique<ModelFrame>(object.Name());
        frame = parent ? parent->AppendChild(std::move(made)) : AddTopLevelFrame(std::move(made));
    } else if (object.TemplateGuid() == platform::xguid::FrameTransformMatrix && parent) {
        std::span<const float> values = object.Member(0).Floats();
        if (values.size() == 16) {
            platform::Matrix matrix;
            // Values are stored row by row: value 13 goes to m[3][1].
            for (int i = 0; i < 16; ++i)
                matrix.m[i / 4][i % 4] = values[i];
            parent->SetPose(matrix);
        }
    }
    // Children get `frame`, which is null below anything but a frame, so a frame nested there
    // becomes top-level and a matrix there is ignored.
    for (const platform::XChild& child : object.Children())
        if (!child.reference && child.object) LoadFrame(*child.object, frame);
}

ModelFrame* FrameHierarchy::FindFrame(const std::string& name) const
{
    return ModelFrame::FindInSiblings(frames_, name);
}

void FrameHierarchy::UpdateFrames(const platform::Matrix* parent)
{
    ModelFrame::UpdateSiblings(frames_, parent ? *parent : platform::Matrix::Identity());
}

void FrameHierarchy::ResetPose()
{
    ModelFrame::ResetSiblings(frames_);
}

ModelFrame* FrameHierarchy::AddTopLevelFrame(std::unique_ptr<ModelFrame> frame)
{
    frames_.push_back(std::move(frame));
    return frames_.back().get();
}
