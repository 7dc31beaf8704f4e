/*
 * Matches a flat list of values against a template and reports them to a sink in order. Walk
 * starts WalkRecord, which goes through the members and expands arrays; WalkElement either
 * descends into a nested record or takes the next value, converts it with Fit and passes it on.
 * next_ is the shared position in the list and is never reset, so a walker serves for one walk.
 * The sink may already have received values when a later one fails.
 */
#include "platform/xfile/XValueWalker.h"

#include <cmath>
#include <variant>

namespace platform {

namespace {

// Converts value to what a member of type t holds; false when it cannot.
bool Fit(XType t, const XOutputValue& value, XOutputValue* out, std::uint32_t* integer)
{
    if (t == XType::String) {
        if (!std::holds_alternative<std::string>(value)) return false;
        *out = value;
        return true;
    }
    if (std::holds_alternative<std::string>(value)) return false;
    if (t == XType::Float || t == XType::Double) {
        // A double holds every 32-bit integer exactly, so rounding happens only in the cast to
        // float: 16777217 becomes 16777216.
        double d = 0;
        if (auto* u = std::get_if<std::uint32_t>(&value)) d = *u;
        if (auto* i = std::get_if<std::int32_t>(&value)) d = *i;
        if (auto* f = std::get_if<float>(&value)) d = *f;
        if (auto* x = std::get_if<double>(&value)) d = *x;
        if (t == XType::Float)
            *out = std::holds_alternative<float>(value) ? std::get<float>(value) : static_cast<float>(d);
        else
            *out = d;
        return true;
    }
    std::uint32_t v = 0;
    if (auto* u = std::get_if<std::uint32_t>(&value))
        v = *u;
    else if (auto* i = std::get_if<std::int32_t>(&value))
        v = static_cast<std::uint32_t>(*i);
    else
        return false; // a float where an integer belongs
    *integer = v;
    // The same 32 bits are kept and only their reading changes: 0xFFFFFFFF becomes -1 in a signed
    // member.
    if (XTypeIsSigned(t))
        *out = static_cast<std::int32_t>(v);
    else
        *out = v;
    return true;
}

} // namespace

bool XValueWalker::Fail(const std::string& message)
{
    if (error_.empty()) error_ = message;
    return false;
}

bool XValueWalker::Walk(const XTemplate& t)
{
    if (!WalkRecord(t, true, 0)) return false;
    // Leftover values are an error too: five values for a template of three single numbers report
    // 5 given, 3 used.
    if (next_ != values_.size()) {
        return Fail("more values than template " + t.name + " has members (" + std::to_string(values_.size()) +
                    " given, " + std::to_string(next_) + " used)");
    }
    return true;
}

bool XValueWalker::WalkElement(const XMemberDecl& m, int depth, std::uint32_t* integer)
{
    // A record consumes no value itself and leaves *integer untouched.
    if (m.type == XType::Record) return WalkRecord(*m.record, false, depth + 1);
    if (next_ >= values_.size()) return Fail("too few values for member " + m.name);
    XOutputValue v;
    if (!Fit(m.type, values_[next_], &v, integer)) {
        return Fail("value " + std::to_string(next_) + " does not fit member " + m.name + " (" +
                    std::string(XTypeKeyword(m.type)) + ")");
    }
    if (auto* s = std::get_if<std::string>(&v); s && s->find('"') != std::string::npos)
        return Fail("a string cannot hold a double quote: " + *s);
    // Advances only after the checks, so the index in a message is that of the offending value,
    // counted from 0.
    ++next_;
    sink_->Value(m.type, v);
    return true;
}

bool XValueWalker::WalkRecord(const XTemplate& t, bool topLevel, int depth)
{
    // Bounds the recursion even if a template contains itself.
    if (depth > 64) return Fail("templates nested too deeply");
    // Runs parallel to the members so that an array can take its size from an earlier integer
    // member. Entries not yet read, and those of arrays and records, are 0.
    std::vector<std::uint32_t> integers(t.members.size(), 0);
    for (std::size_t i = 0; i < t.members.size(); ++i) {
        const XMemberDecl& m = t.members[i];
        if (!m.IsArray()) {
            if (!WalkElement(m, depth, &integers[i])) return false;
            sink_->MemberEnd(topLevel);
            continue;
        }
        std::uint64_t count = 1;
        for (const XDimension& d : m.dimensions) {
            count *= d.memberIndex >= 0 ? integers[d.memberIndex] : d.constant;
            bool empty = m.type == XType::Record && m.record->LeafKind() == XLeafKind::Empty;
            // Checked after each factor, so the product is stopped before it can run away:
            // dimensions 3 and 4 give 3, then 12, and need 12 values left. Records of the Empty
            // kind have no such bound in the list and are capped at 1048576 elements.
            if (count > (empty ? std::uint64_t{1} << 20 : values_.size() - next_))
                return Fail("array " + m.name + " is larger than the values given");
        }
        std::uint32_t ignored = 0;
        for (std::uint64_t e = 0; e < count; ++e) {
            if (!WalkElement(m, depth, &ignored)) return false;
            if (e + 1 < count) sink_->ElementSeparator(topLevel, m.type == XType::Record);
        }
        // Also reached when count is 0, so an empty array still ends its member.
        sink_->MemberEnd(topLevel);
    }
    return true;
}

} // namespace platform
