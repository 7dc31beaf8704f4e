/*
 * Keeps a rectangle's conditions and action lists and stores which of them are enabled. FindRegion
 * and FirstEnabledActionList read those stored marks, so UpdateConditions must run after a flag
 * changes.
 */
#include "room/Region.h"

#include "core/PointInRect.h"
#include "sequence/CommandList.h"

Region::Region(const RegionRecord* record)
    : record_(record)
{}

Region::~Region() = default;

void Region::AddCondition(const FlagCondition* condition)
{
    if (condition != nullptr) conditions_.push_back(condition);
}

void Region::AppendActionList(std::unique_ptr<CommandList> list)
{
    if (list == nullptr) return;
    // Links the previous last list to this one before the move; afterwards `list` is null and
    // back() is the new list itself.
    if (!actionLists_.empty()) actionLists_.back()->SetNextList(list.get());
    actionLists_.push_back(std::move(list));
}

CommandList* Region::FirstEnabledActionList() const
{
    for (const auto& list : actionLists_)
        if (list->IsEnabled()) return list.get();
    return nullptr;
}

void Region::UpdateConditions(const GameFlags* flags)
{
    enabled_ = FlagCondition::AllHold(conditions_, flags);
    for (const auto& list : actionLists_)
        list->SetEnabled(FlagCondition::AllHold(list->Conditions(), flags));
}

bool Region::Contains(std::uint32_t x, std::uint32_t y) const
{
    return game::InsideExclusive(x, y, record_->left, record_->top, record_->right, record_->bottom);
}
