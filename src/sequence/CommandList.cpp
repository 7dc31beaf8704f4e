/*
 * Builds a doubly linked chain in which the forward links own the nodes and the back links only
 * point, so freeing starts at the head.
 */
#include "sequence/CommandList.h"

CommandList::~CommandList()
{
    // Unlinked one by one so a long list does not recurse through the chain of owners.
    std::unique_ptr<CommandNode> node = std::move(first_);
    while (node)
        node = std::move(node->next_);
}

CommandNode* CommandList::Append(const SequenceCommand* record)
{
    if (!record) return nullptr;
    auto node = std::make_unique<CommandNode>(record);
    CommandNode* added = node.get();
    if (!first_) {
        first_ = std::move(node);
    } else {
        CommandNode* last = first_.get();
        while (last->next_)
            last = last->next_.get();
        // The back link goes in while `node` still holds the new element; after the move below it
        // is null.
        node->previous_ = last;
        last->next_ = std::move(node);
    }
    ++count_;
    return added;
}

std::int32_t CommandList::AddCondition(const FlagCondition* condition)
{
    if (condition) conditions_.push_back(condition);
    return static_cast<std::int32_t>(conditions_.size());
}
