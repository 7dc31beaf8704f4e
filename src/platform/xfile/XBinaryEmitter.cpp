#include "platform/xfile/XBinaryEmitter.h"

#include <cstring>

#include "platform/xfile/XBinaryCodes.h"

namespace platform {

namespace {

// Byte has no code of its own and shares the one of Uchar. Records do not come here: WriteTemplate
// writes their name instead.
std::uint16_t TypeCode(XType t)
{
    switch (t) {
        case XType::Word: return xbinary::kWord;
        case XType::Dword: return xbinary::kDword;
        case XType::Float: return xbinary::kFloat;
        case XType::Double: return xbinary::kDouble;
        case XType::Char: return xbinary::kChar;
        case XType::Uchar:
        case XType::Byte: return xbinary::kUchar;
        case XType::Sword: return xbinary::kSword;
        case XType::Sdword: return xbinary::kSdword;
        default: return xbinary::kLpstr; // strings
    }
}

} // namespace

// Low byte first: kTemplate, 31, becomes the bytes 1F 00.
void XBinaryEmitter::Token(std::uint16_t code)
{
    out_ += static_cast<char>(code & 0xFF);
    out_ += static_cast<char>(code >> 8);
}

void XBinaryEmitter::Dword(std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out_ += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void XBinaryEmitter::Name(const std::string& name)
{
    Token(xbinary::kName);
    Dword(static_cast<std::uint32_t>(name.size()));
    out_ += name;
}

void XBinaryEmitter::Guid(const XGuid& g)
{
    Token(xbinary::kGuid);
    Dword(g.data1);
    // Token serves here as a plain 16-bit write; these two are parts of the GUID, not codes.
    Token(g.data2);
    Token(g.data3);
    for (std::uint8_t b : g.data4)
        out_ += static_cast<char>(b);
}

void XBinaryEmitter::WriteTemplate(const XTemplate& t)
{
    Token(xbinary::kTemplate);
    Name(t.name);
    Token(xbinary::kOBrace);
    Guid(t.guid);
    for (const XMemberDecl& m : t.members) {
        if (m.IsArray()) Token(xbinary::kArray);
        if (m.type == XType::Record)
            Name(m.record->name);
        else
            Token(TypeCode(m.type));
        if (!m.name.empty()) Name(m.name);
        for (const XDimension& d : m.dimensions) {
            Token(xbinary::kOBracket);
            if (d.memberIndex >= 0) {
                Name(t.members[d.memberIndex].name);
            } else {
                Token(xbinary::kInteger);
                Dword(d.constant);
            }
            Token(xbinary::kCBracket);
        }
        Token(xbinary::kSemicolon);
    }
    if (t.restriction == XRestriction::Open) {
        Token(xbinary::kOBracket);
        for (int i = 0; i < 3; ++i)
            Token(xbinary::kDot);
        Token(xbinary::kCBracket);
    } else if (t.restriction == XRestriction::Restricted) {
        Token(xbinary::kOBracket);
        for (std::size_t i = 0; i < t.allowedNames.size(); ++i) {
            if (i) Token(xbinary::kComma);
            Name(t.allowedNames[i]);
            if (i < t.allowedGuids.size() && !t.allowedGuids[i].IsZero()) Guid(t.allowedGuids[i]);
        }
        Token(xbinary::kCBracket);
    }
    Token(xbinary::kCBrace);
}

// At most one of the two buffers holds anything, because Value empties the other before it adds.
// The integers 3 and 7 become the list code, the count 2 and two 4-byte values; empty buffers
// write nothing.
void XBinaryEmitter::Flush()
{
    if (!integers_.empty()) {
        Token(xbinary::kIntegerList);
        Dword(static_cast<std::uint32_t>(integers_.size()));
        for (std::uint32_t v : integers_)
            Dword(v);
        integers_.clear();
    }
    if (!reals_.empty()) {
        Token(xbinary::kFloatList);
        Dword(static_cast<std::uint32_t>(reals_.size()));
        for (double d : reals_) {
            char bytes[8];
            if (doubles_) {
                std::memcpy(bytes, &d, 8);
                out_.append(bytes, 8);
            } else {
                float f = static_cast<float>(d);
                std::memcpy(bytes, &f, 4);
                out_.append(bytes, 4);
            }
        }
        reals_.clear();
    }
}

// Strings are written at once, numbers are buffered. A change between integers and reals ends the
// current run, which keeps the values in their original order.
void XBinaryEmitter::Value(XType, const XOutputValue& value)
{
    if (auto* s = std::get_if<std::string>(&value)) {
        Flush();
        Token(xbinary::kString);
        Dword(static_cast<std::uint32_t>(s->size()));
        out_ += *s;
        Token(xbinary::kSemicolon);
        return;
    }
    double real = 0;
    if (auto* f = std::get_if<float>(&value)) {
        real = *f;
    } else if (auto* d = std::get_if<double>(&value)) {
        real = *d;
    } else {
        if (!reals_.empty()) Flush();
        // Signed values keep their bit pattern: -1 is stored as FFFFFFFF.
        integers_.push_back(std::holds_alternative<std::uint32_t>(value)
                                ? std::get<std::uint32_t>(value)
                                : static_cast<std::uint32_t>(std::get<std::int32_t>(value)));
        return;
    }
    if (!integers_.empty()) Flush();
    reals_.push_back(real);
}

bool XBinaryEmitter::WriteObject(const XOutputObject& object, int depth, const XTemplate* parent)
{
    if (object.reference) {
        if (parent && parent->restriction == XRestriction::Closed) {
            error_ = "template " + parent->name + " does not allow children";
            return false;
        }
        Token(xbinary::kOBrace);
        if (!object.name.empty()) Name(object.name);
        if (!object.guid.IsZero()) Guid(object.guid);
        Token(xbinary::kCBrace);
        return true;
    }
    const XTemplate* t = templates_.FindByName(object.templateName);
    if (!t || depth > 64) {
        error_ = t ? "objects nested too deeply" : "unknown template '" + object.templateName + "'";
        return false;
    }
    if (parent && !parent->Allows(*t)) {
        error_ = "template " + parent->name + " does not allow a child of template " + t->name;
        return false;
    }
    Name(object.templateName);
    if (!object.name.empty()) Name(object.name);
    Token(xbinary::kOBrace);
    if (!object.guid.IsZero()) Guid(object.guid);
    XValueWalker walker(object.values, this);
    if (!walker.Walk(*t)) {
        error_ = object.templateName + ": " + walker.Error();
        return false;
    }
    Flush();
    for (const XOutputObject& child : object.children)
        if (!WriteObject(child, depth + 1, t)) return false;
    Token(xbinary::kCBrace);
    return true;
}

} // namespace platform
