/*
 * Builds two plain-text listings of a document. Tree starts from the document's top objects and
 * recurses through embedded children, printing members on the way down from object to member to
 * element; a record element leads back to its own members. Summary instead goes once through
 * AllObjects() and counts by template name. The helpers append to one shared string, and
 * maxElements is handed down unchanged, so it limits nested arrays too.
 */
#include "platform/xfile/XTreePrinter.h"

#include <charconv>
#include <map>

#include "platform/xfile/XTemplateSet.h"

namespace platform {

namespace {

// Declared early because records and members call each other: AppendRecord, AppendMember,
// AppendElement and back.
void AppendRecord(const XRecord& record, std::size_t maxElements, std::string* out);

template <typename T>
void AppendReal(T v, std::string* out)
{
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    // A failed conversion appends nothing. Unlike the text emitter, whole numbers get no ".0": 1.0
    // prints as 1.
    out->append(buf, ec == std::errc() ? end : buf);
}

void AppendElement(const XMember& m, std::size_t i, std::size_t maxElements, std::string* out)
{
    switch (m.Type()) {
        case XType::Float: AppendReal(m.Float(i), out); break;
        case XType::Double: AppendReal(m.Double(i), out); break;
        case XType::String: *out += '"' + std::string(m.String(i)) + '"'; break;
        case XType::Record: AppendRecord(m.Record(i), maxElements, out); break;
        // The remaining kinds are integers. Signedness picks the accessor, so that a negative
        // SDWORD prints with its minus sign.
        default: *out += XTypeIsSigned(m.Type()) ? std::to_string(m.Int32(i)) : std::to_string(m.Uint32(i)); break;
    }
}

// A single value prints bare, an array in brackets. With 10 elements and maxElements 3 the result
// is "[a, b, c, ... (7 more)]"; an empty array gives "[]".
void AppendMember(const XMember& m, std::size_t maxElements, std::string* out)
{
    if (!m.IsArray()) {
        AppendElement(m, 0, maxElements, out);
        return;
    }
    std::size_t shown = maxElements == 0 ? m.Count() : std::min(m.Count(), maxElements);
    *out += '[';
    if (m.Type() == XType::Record) {
        // Records of variable size cost a walk each; take them in one pass.
        std::vector<XRecord> records = m.Records();
        // The second test keeps the index inside the vector should it hold fewer records than
        // Count() says.
        for (std::size_t i = 0; i < shown && i < records.size(); ++i) {
            if (i) *out += ", ";
            AppendRecord(records[i], maxElements, out);
        }
    } else {
        for (std::size_t i = 0; i < shown; ++i) {
            if (i) *out += ", ";
            AppendElement(m, i, maxElements, out);
        }
    }
    if (shown < m.Count()) *out += ", ... (" + std::to_string(m.Count() - shown) + " more)";
    *out += ']';
}

void AppendRecord(const XRecord& record, std::size_t maxElements, std::string* out)
{
    *out += '{';
    // Gives for example "{x: 1, y: 2}"; a member without a name shows its value alone.
    for (std::size_t i = 0; i < record.MemberCount(); ++i) {
        if (i) *out += ", ";
        XMember m = record.Member(i);
        if (!m.Name().empty()) *out += std::string(m.Name()) + ": ";
        AppendMember(m, maxElements, out);
    }
    *out += '}';
}

std::string Describe(const XDataObject& o)
{
    // Appended piece by piece: GCC 12 at -O3 takes `' ' + text` for an overlapping copy.
    std::string s = o.TemplateName();
    if (!o.Name().empty()) s.append(1, ' ').append(o.Name());
    if (!o.Guid().IsZero()) s.append(1, ' ').append(o.Guid().Format());
    return s;
}

// Members and children are indented two spaces more than the object's own line.
void AppendObject(const XDataObject& o, int depth, std::size_t maxElements, std::string* out)
{
    std::string pad(static_cast<std::size_t>(depth) * 2, ' ');
    out->append(pad).append(Describe(o)).append(1, '\n');
    for (std::size_t i = 0; i < o.MemberCount(); ++i) {
        XMember m = o.Member(i);
        out->append(pad).append("  ");
        // An unnamed member is labelled by its index, such as "#2".
        if (m.Name().empty())
            out->append(1, '#').append(std::to_string(i));
        else
            out->append(m.Name());
        out->append(": ");
        AppendMember(m, maxElements, out);
        *out += '\n';
    }
    for (const XChild& c : o.Children()) {
        // Only embedded children are descended into, and their object must not be null. A
        // reference takes one line naming its target, so references that form a cycle cannot cause
        // endless recursion.
        if (!c.reference) {
            AppendObject(*c.object, depth + 1, maxElements, out);
            continue;
        }
        *out += pad + "  -> {";
        if (!c.referenceName.empty()) out->append(1, ' ').append(c.referenceName);
        if (!c.referenceGuid.IsZero()) out->append(1, ' ').append(c.referenceGuid.Format());
        *out += " } " + (c.object ? "= " + Describe(*c.object) : std::string("unresolved")) + '\n';
    }
}

} // namespace

std::string XTreePrinter::Tree(const XDocument& document, std::size_t maxElements)
{
    std::string out;
    for (const XDataObject* o : document.Objects())
        AppendObject(*o, 0, maxElements, &out);
    return out;
}

std::string XTreePrinter::Summary(const XDocument& document)
{
    std::map<std::string, std::size_t> counts;
    std::string meshes;
    // There is no recursion here: nested objects count only as far as AllObjects() lists them.
    for (const XDataObject* o : document.AllObjects()) {
        ++counts[o->TemplateName()];
        // Compares the GUID, not the name, so a template called Mesh with another GUID is counted
        // but gets no line of its own.
        if (o->TemplateGuid() == xguid::Mesh) {
            meshes += "Mesh " + (o->Name().empty() ? std::string("(unnamed)") : o->Name()) + ": " +
                      std::to_string(o->Member("nVertices").Uint32()) + " vertices, " +
                      std::to_string(o->Member("nFaces").Uint32()) + " faces\n";
        }
    }
    std::string out;
    // The map yields names in byte order, so upper case sorts before lower case. Mesh lines keep
    // the order of AllObjects().
    for (const auto& [name, count] : counts)
        out += name + ' ' + std::to_string(count) + '\n';
    return out + meshes;
}

} // namespace platform
