#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "room/FlagCondition.h"
#include "room/RoomRecords.h"

class CommandList;
class GameFlags;

// A screen rectangle of a camera that reacts to the mouse: a cursor kind, conditions on the
// story flags, and action lists of which the first enabled one plays on a click.
class Region {
public:
    explicit Region(const RegionRecord* record);
    ~Region();
    Region(const Region&) = delete;
    Region& operator=(const Region&) = delete;

    const RegionRecord* Record() const { return record_; }

    // A null condition adds nothing.
    void AddCondition(const FlagCondition* condition);
    const std::vector<const FlagCondition*>& Conditions() const { return conditions_; }

    // In file order; a null list adds nothing.
    void AppendActionList(std::unique_ptr<CommandList> list);
    const std::vector<std::unique_ptr<CommandList>>& ActionLists() const { return actionLists_; }
    std::int32_t ActionListCount() const { return static_cast<std::int32_t>(actionLists_.size()); }
    // The first list that was enabled at the last evaluation, or null.
    CommandList* FirstEnabledActionList() const;

    // Evaluates the region's conditions and, whatever their result, each action list's own.
    void UpdateConditions(const GameFlags* flags);
    bool IsEnabled() const { return enabled_; }

    // Strictly inside the rectangle: the edges do not count.
    bool Contains(std::uint32_t x, std::uint32_t y) const;

private:
    const RegionRecord* record_;
    std::vector<const FlagCondition*> conditions_;
    std::vector<std::unique_ptr<CommandList>> actionLists_;
    bool enabled_ = false;
};
