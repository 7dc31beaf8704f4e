#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "sequence/CommandNode.h"
#include "sequence/SequenceCommand.h"

struct FlagCondition;

// An ordered list of command records, owned elsewhere. Lists read from a room file also
// carry the flag conditions under which they may start and a link to the region's next list.
class CommandList {
public:
    CommandList() = default;
    ~CommandList();
    CommandList(const CommandList&) = delete;
    CommandList& operator=(const CommandList&) = delete;

    // Null records are refused (null result).
    CommandNode* Append(const SequenceCommand* record);
    CommandNode* First() const { return first_.get(); }
    std::int32_t Count() const { return count_; }

    void SetCurrent(CommandNode* node) { current_ = node; }
    CommandNode* Current() const { return current_; }

    // Returns the new number of conditions; a null condition is refused.
    std::int32_t AddCondition(const FlagCondition* condition);
    const std::vector<const FlagCondition*>& Conditions() const { return conditions_; }

    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool IsEnabled() const { return enabled_; }

    // Borrowed: whoever builds the chain (a region) owns every list in it.
    void SetNextList(CommandList* next) { nextList_ = next; }
    CommandList* NextList() const { return nextList_; }

private:
    std::unique_ptr<CommandNode> first_;
    CommandNode* current_ = nullptr;
    std::int32_t count_ = 0;
    CommandList* nextList_ = nullptr;
    std::vector<const FlagCondition*> conditions_;
    bool enabled_ = false;
};
