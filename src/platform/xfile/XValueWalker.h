#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/xfile/XOutputObject.h"
#include "platform/xfile/XTemplate.h"

namespace platform {

// Receives an object's values in template order with the structure a writer needs to place
// its separators.
class XValueSink {
public:
    virtual ~XValueSink() = default;
    virtual void Value(XType type, const XOutputValue& value) = 0;
    // After each array element but the last; topLevel: the array is the object's own member.
    virtual void ElementSeparator(bool topLevel, bool recordElement) = 0;
    // After each member (a single value, or a whole array).
    virtual void MemberEnd(bool topLevel) = 0;
};

// Walks a flat value list through a template, checking that every value fits its member and
// that the list holds exactly the values the template asks for.
class XValueWalker {
public:
    XValueWalker(const std::vector<XOutputValue>& values, XValueSink* sink)
        : values_(values),
          sink_(sink)
    {}

    // False with error set when the values do not fit the template.
    bool Walk(const XTemplate& t);
    const std::string& Error() const { return error_; }

private:
    bool WalkRecord(const XTemplate& t, bool topLevel, int depth);
    bool WalkElement(const XMemberDecl& m, int depth, std::uint32_t* integer);
    bool Fail(const std::string& message);

    const std::vector<XOutputValue>& values_;
    XValueSink* sink_;
    std::size_t next_ = 0;
    std::string error_;
};

} // namespace platform
