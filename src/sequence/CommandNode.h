#pragma once

#include <memory>

struct SequenceCommand;

// A link of a CommandList. It points to its record and does not own it.
class CommandNode {
public:
    explicit CommandNode(const SequenceCommand* record)
        : record_(record)
    {}

    const SequenceCommand* Record() const { return record_; }
    CommandNode* Next() const { return next_.get(); }
    CommandNode* Previous() const { return previous_; }

private:
    friend class CommandList;

    const SequenceCommand* record_;
    std::unique_ptr<CommandNode> next_;
    CommandNode* previous_ = nullptr;
};
