/*
 * Owns the frame tree and walks it recursively, one sibling list at a time. Posing changes only
 * the local matrices; the combined ones stay as they were until the next update pass.
 */
#include "model/ModelFrame.h"

ModelFrame* ModelFrame::AppendChild(std::unique_ptr<ModelFrame> child)
{
    children.push_back(std::move(child));
    return children.back().get();
}

void ModelFrame::SetPose(const platform::Matrix& matrix)
{
    transformation = matrix;
    // Kept as well, so that a reset returns to this pose after animation has overwritten
    // transformation.
    initial = matrix;
}

ModelFrame* ModelFrame::FindInSiblings(const std::vector<std::unique_ptr<ModelFrame>>& siblings,
                                       const std::string& name)
{
    // An empty name never matches: unnamed frames cannot be bound by name.
    if (name.empty()) return nullptr;
    for (const auto& frame : siblings)
        if (frame->name == name) return frame.get();
    // With siblings A and B each holding a child X, B's X is returned.
    for (auto it = siblings.rbegin(); it != siblings.rend(); ++it)
        if (ModelFrame* found = FindInSiblings((*it)->children, name)) return found;
    return nullptr;
}

void ModelFrame::UpdateSiblings(const std::vector<std::unique_ptr<ModelFrame>>& siblings,
                                const platform::Matrix& parent)
{
    for (const auto& frame : siblings) {
        // Local transform first, then the parent's; children need this result, so it precedes the
        // recursion.
        frame->combined = frame->transformation * parent;
        UpdateSiblings(frame->children, frame->combined);
    }
}

void ModelFrame::ResetSiblings(const std::vector<std::unique_ptr<ModelFrame>>& siblings)
{
    for (const auto& frame : siblings) {
        frame->transformation = frame->initial;
        ResetSiblings(frame->children);
    }
}
