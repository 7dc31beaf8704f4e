/*
 * Builds trees of objects to be written, either by chained calls or by copying a parsed object.
 * Values of arrays and nested records go into one flat list in declaration order, while child
 * objects and references share a second list.
 */
#include "platform/xfile/XOutputObject.h"

#include "platform/xfile/XDataObject.h"

namespace platform {

XOutputObject& XOutputObject::Dwords(std::span<const std::uint32_t> v)
{
    values.insert(values.end(), v.begin(), v.end());
    return *this;
}

XOutputObject& XOutputObject::Floats(std::span<const float> v)
{
    values.insert(values.end(), v.begin(), v.end());
    return *this;
}

// The result refers to an element of the children vector. Adding another child to the same parent
// may move that element, so finish with one child before adding the next.
XOutputObject& XOutputObject::AddChild(XOutputObject child)
{
    children.push_back(std::move(child));
    return children.back();
}

XOutputObject& XOutputObject::AddReference(std::string_view targetName, const XGuid& targetGuid)
{
    XOutputObject r;
    r.reference = true;
    r.name = targetName;
    r.guid = targetGuid;
    return AddChild(std::move(r));
}

namespace {

// Nested records are expanded in place by recursion, which gives the flat order.
void AppendValues(const XRecord& record, std::vector<XOutputValue>* out)
{
    for (std::size_t m = 0; m < record.MemberCount(); ++m) {
        XMember member = record.Member(m);
        switch (member.Type()) {
            case XType::Record:
                for (const XRecord& r : member.Records())
                    AppendValues(r, out);
                break;
            case XType::String:
                for (std::size_t i = 0; i < member.Count(); ++i)
                    out->emplace_back(std::string(member.String(i)));
                break;
            case XType::Float:
                for (std::size_t i = 0; i < member.Count(); ++i)
                    out->emplace_back(member.Float(i));
                break;
            case XType::Double:
                for (std::size_t i = 0; i < member.Count(); ++i)
                    out->emplace_back(member.Double(i));
                break;
            default:
                // The stored word 0xFFFFFFFF goes out as -1 for a signed type and as 4294967295
                // for an unsigned one.
                for (std::size_t i = 0; i < member.Count(); ++i)
                    if (XTypeIsSigned(member.Type()))
                        out->emplace_back(member.Int32(i));
                    else
                        out->emplace_back(member.Uint32(i));
                break;
        }
    }
}

} // namespace

XOutputObject XOutputObject::FromObject(const XDataObject& object)
{
    XOutputObject out(object.TemplateName(), object.Name());
    out.guid = object.Guid();
    AppendValues(object.Data(), &out.values);
    // References are copied by name and GUID and not followed, so objects that refer to each other
    // cannot cause endless recursion.
    for (const XChild& c : object.Children())
        if (c.reference)
            out.AddReference(c.referenceName, c.referenceGuid);
        else if (c.object)
            out.AddChild(FromObject(*c.object));
    return out;
}

} // namespace platform
