/*
 * Builds the script groups from a table and routes calls to them. One pointer, current_, moved by
 * Activate, decides which group gets mouse, key, frame and drawing calls; while it is null they do
 * nothing. Commands are routed by the room and camera they carry instead, and a story reset goes
 * to the whole list. Each group sits behind its own unique_ptr, so pointers to it stay valid while
 * the vector grows, until Clear.
 */
#include "scripts/ScriptRegistry.h"

#include "scripts/ScriptTableRow.h"

ScriptRegistry::ScriptRegistry(const ScriptContext& context)
    : context_(context)
{}

ScriptRegistry::~ScriptRegistry()
{
    Clear();
}

void ScriptRegistry::Build(std::span<const ScriptTableRow> table)
{
    for (const ScriptTableRow& row : table) {
        ScriptGroup* group = AddGroup(row.room, row.camera);
        for (ScriptFactory make : row.scripts)
            group->Append(make(context_, *group));
    }
}

ScriptGroup* ScriptRegistry::AddGroup(std::int32_t room, std::int32_t camera)
{
    // Does not look for an existing pair: of two groups with the same room and camera, FindGroup
    // returns the one added first.
    return groups_.emplace_back(std::make_unique<ScriptGroup>(room, camera)).get();
}

ScriptGroup* ScriptRegistry::Activate(std::int32_t room, std::int32_t camera)
{
    if (current_ != nullptr) current_->Deactivate();
    ScriptGroup* group = FindGroup(room, camera);
    // Current before its scripts start: one that changes the camera again at once switches
    // away from this group, not from the previous one.
    current_ = group;
    if (group != nullptr) group->Activate();
    // Returns the local, not current_, which a script may have moved by activating another camera
    // during the call above.
    return group;
}

ScriptGroup* ScriptRegistry::FindGroup(std::int32_t room, std::int32_t camera) const
{
    for (const auto& group : groups_)
        if (group->Room() == room && group->Camera() == camera) return group.get();
    return nullptr;
}

void ScriptRegistry::HandleMouse()
{
    if (current_ != nullptr) current_->HandleMouse();
}

void ScriptRegistry::OnFlagsChanged()
{
    if (current_ != nullptr) current_->OnFlagsChanged();
}

void ScriptRegistry::Render()
{
    if (current_ != nullptr) current_->Render();
}

void ScriptRegistry::RenderOver()
{
    if (current_ != nullptr) current_->RenderOver();
}

void ScriptRegistry::OnKeyDown(int key)
{
    if (current_ != nullptr) current_->OnKeyDown(key);
}

void ScriptRegistry::OnFrame()
{
    if (current_ != nullptr) current_->OnFrame();
}

void ScriptRegistry::OnCommand(const SequenceCommand& command)
{
    if (ScriptGroup* group = FindGroup(static_cast<std::int32_t>(command.p1), static_cast<std::int32_t>(command.p2)))
        group->OnCommand(command);
}

void ScriptRegistry::OnStoryReset()
{
    for (const auto& group : groups_)
        group->OnStoryReset();
}

void ScriptRegistry::Clear()
{
    // Dropped first so that it never points at a destroyed group. Deactivate is not called here;
    // the scripts only get their destructors.
    current_ = nullptr;
    groups_.clear();
}

std::vector<Character*> ScriptRegistry::GetCharacters() const
{
    return current_ != nullptr ? current_->GetCharacters() : std::vector<Character*>{};
}

HotAreas ScriptRegistry::GetHotAreas() const
{
    return current_ != nullptr ? current_->GetHotAreas() : HotAreas{};
}
