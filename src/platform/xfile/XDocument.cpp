/*
 * Answers lookups on a parsed document by scanning its object lists from the front, so the first
 * match in file order wins and a miss costs a full scan.
 */
#include "platform/xfile/XDocument.h"

namespace platform {

XDocument::XDocument() = default;
XDocument::~XDocument() = default;

const XDataObject* XDocument::FindByName(std::string_view name) const
{
    // Unnamed objects store an empty name, which an empty query would match.
    if (name.empty()) return nullptr;
    for (const XDataObject* o : all_)
        if (o->Name() == name) return o;
    return nullptr;
}

const XDataObject* XDocument::FindByGuid(const XGuid& guid) const
{
    // Objects without a GUID store zero, so zero must not match.
    if (guid.IsZero()) return nullptr;
    for (const XDataObject* o : all_)
        if (o->Guid() == guid) return o;
    return nullptr;
}

std::vector<const XDataObject*> XDocument::TopLevelOfTemplate(const XGuid& templateGuid) const
{
    std::vector<const XDataObject*> out;
    for (const XDataObject* o : topLevel_)
        if (o->TemplateGuid() == templateGuid) out.push_back(o);
    return out;
}

const XDataObject* XDocument::FirstOfTemplate(const XGuid& templateGuid) const
{
    for (const XDataObject* o : topLevel_)
        if (o->TemplateGuid() == templateGuid) return o;
    return nullptr;
}

} // namespace platform
