/*
 * Answers questions about a template declaration: where a member is, which children are allowed,
 * how big a value is and how it reads as X text. Finish must run after the members are complete
 * and after the templates they refer to are finished, since it builds its results from theirs.
 */
#include "platform/xfile/XTemplate.h"

#include <algorithm>

namespace platform {

namespace {

// Empty is neutral and any other disagreement gives Mixed, so the order of the members does not
// matter.
XLeafKind Combine(XLeafKind a, XLeafKind b)
{
    if (a == XLeafKind::Empty) return b;
    if (b == XLeafKind::Empty || a == b) return a;
    return XLeafKind::Mixed;
}

// Dimensions are ignored here. A double counts as Mixed because it takes two words, unlike the
// one-word kinds.
XLeafKind KindOf(const XMemberDecl& m)
{
    if (m.type == XType::Record) return m.record ? m.record->LeafKind() : XLeafKind::Empty;
    if (m.type == XType::Float) return XLeafKind::Float;
    if (XTypeIsInteger(m.type)) return XLeafKind::Integer;
    return XLeafKind::Mixed;
}

int ElementWords(const XMemberDecl& m)
{
    if (m.type == XType::Record) return m.record ? m.record->FixedWords() : -1;
    return m.type == XType::Double ? 2 : 1;
}

} // namespace

// Compares names exactly, case included; the first of several equal names wins.
int XTemplate::FindMember(std::string_view memberName) const
{
    for (std::size_t i = 0; i < members.size(); ++i)
        if (members[i].name == memberName) return static_cast<int>(i);
    return -1;
}

bool XTemplate::Allows(const XTemplate& t) const
{
    if (restriction == XRestriction::Open) return true;
    if (restriction == XRestriction::Closed) return false;
    for (std::size_t i = 0; i < allowedNames.size(); ++i) {
        // A listed GUID decides alone, whatever the names say. The name is compared only when no
        // GUID was given, and an empty list allows nothing.
        const XGuid& g = i < allowedGuids.size() ? allowedGuids[i] : XGuid{};
        if (!g.IsZero() ? g == t.guid : allowedNames[i] == t.name) return true;
    }
    return false;
}

// For IndexedColor, one DWORD plus the four floats of ColorRGBA give 5 words and depth 2.
void XTemplate::Finish()
{
    long long words = 0;
    bool fixed = true;
    leafKind_ = XLeafKind::Empty;
    depth_ = 1;
    for (const XMemberDecl& m : members) {
        if (m.type == XType::Record && m.record) depth_ = std::max(depth_, m.record->depth_ + 1);
        leafKind_ = Combine(leafKind_, KindOf(m));
        int element = ElementWords(m);
        long long count = 1;
        // Dimensions multiply, so [4][4] gives 16. Once fixed is false it stays so; besides sizes
        // taken from members, totals above 16777216 words also end up as -1.
        for (const XDimension& d : m.dimensions) {
            if (d.memberIndex >= 0) fixed = false;
            count *= d.constant;
            if (count > (1 << 24)) fixed = false;
        }
        if (element < 0) fixed = false;
        if (fixed) words += element * count;
        if (words > (1 << 24)) fixed = false;
    }
    fixedWords_ = fixed ? static_cast<int>(words) : -1;
    // A record that holds no values whatever its members (arrays of constant size 0) reads
    // nothing; treating it as empty keeps arrays of it from costing a step per element.
    if (fixedWords_ == 0) leafKind_ = XLeafKind::Empty;
}

std::string XTemplate::DeclarationText() const
{
    std::string s = "template " + name + " {\n " + guid.Format() + "\n";
    for (const XMemberDecl& m : members) {
        s += ' ';
        if (m.IsArray()) s += "array ";
        if (m.type == XType::Record)
            s += m.record ? m.record->name : std::string("?");
        else
            s += XTypeKeyword(m.type);
        if (!m.name.empty()) s += ' ' + m.name;
        for (const XDimension& d : m.dimensions) {
            s += '[';
            // A dimension taken from a member is written as that member's name, as in
            // faceVertexIndices[nFaceVertexIndices].
            s += d.memberIndex >= 0 ? members[d.memberIndex].name : std::to_string(d.constant);
            s += ']';
        }
        s += ";\n";
    }
    if (restriction == XRestriction::Open) s += " [...]\n";
    if (restriction == XRestriction::Restricted) {
        s += " [";
        for (std::size_t i = 0; i < allowedNames.size(); ++i) {
            if (i) s += ", ";
            s += allowedNames[i];
            if (i < allowedGuids.size() && !allowedGuids[i].IsZero()) s += ' ' + allowedGuids[i].Format();
        }
        s += "]\n";
    }
    s += "}\n";
    return s;
}

} // namespace platform
