#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/xfile/XGuid.h"
#include "platform/xfile/XType.h"

namespace platform {

class XTemplate;

// One array dimension: a constant, or the value of an earlier integer member of the same
// template (memberIndex).
struct XDimension {
    std::uint32_t constant = 0;
    int memberIndex = -1; // -1: the constant is the size
};

struct XMemberDecl {
    XType type = XType::Dword;
    std::string name;                   // may be empty
    const XTemplate* record = nullptr;  // for XType::Record, kept alive by the template set
    std::vector<XDimension> dimensions; // empty for a single value
    bool IsArray() const { return !dimensions.empty(); }
};

// What the values of a template (members flattened, nested templates included) are made of.
enum class XLeafKind : std::uint8_t {
    Empty,   // no values at all
    Integer, // only integer kinds, each one 32-bit word
    Float,   // only FLOAT, each one 32-bit float
    Mixed,
};

enum class XRestriction : std::uint8_t {
    Closed,     // no children
    Open,       // "[...]": children of any template
    Restricted, // "[A, B <guid>]": children of the listed templates only
};

// A template declaration: name, GUID, members and which children its objects may hold.
class XTemplate {
public:
    std::string name;
    XGuid guid;
    std::vector<XMemberDecl> members;
    XRestriction restriction = XRestriction::Closed;
    std::vector<std::string> allowedNames; // for Restricted
    std::vector<XGuid> allowedGuids;       // for Restricted, zero when only a name was given

    // Index of the member with that name, or -1.
    int FindMember(std::string_view memberName) const;
    // Whether an object of this template may hold a child of template t.
    bool Allows(const XTemplate& t) const;
    // Number of 32-bit storage words one value of this template takes (a string is one word,
    // a double two), or -1 when it holds an array whose size comes from a member.
    int FixedWords() const { return fixedWords_; }
    XLeafKind LeafKind() const { return leafKind_; }
    // 1 for a template of basic members only, else 1 + the deepest member template's.
    int NestingDepth() const { return depth_; }
    // Computes FixedWords() and LeafKind(); called once the members are complete.
    void Finish();
    // The declaration as X text ("template Name {" ... "}"), deterministic.
    std::string DeclarationText() const;

private:
    int fixedWords_ = -1;
    XLeafKind leafKind_ = XLeafKind::Empty;
    int depth_ = 1;
};

} // namespace platform
