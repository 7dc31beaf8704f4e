#include "platform/xfile/XTemplateSet.h"

#include <cctype>

namespace platform {

namespace {

std::string Folded(std::string_view name)
{
    std::string folded(name);
    for (char& c : folded)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

} // namespace

void XTemplateSet::Add(std::shared_ptr<const XTemplate> t)
{
    if (!t) return;
    const XTemplate* raw = t.get();
    all_.push_back(std::move(t));
    byName_[raw->name] = raw;
    // Two names that differ only in case make the folded name ambiguous: it then finds nothing.
    auto [it, added] = byFoldedName_.try_emplace(Folded(raw->name), raw);
    if (!added && it->second != nullptr && it->second->name != raw->name) it->second = nullptr;
    if (!added && it->second != nullptr) it->second = raw;
    if (!raw->guid.IsZero()) byGuid_[raw->guid] = raw;
}

const XTemplate* XTemplateSet::FindByName(std::string_view name) const
{
    auto it = byName_.find(name);
    if (it != byName_.end()) return it->second;
    // Exporters write standard names in their own case (TextureFileName); exact names win.
    auto folded = byFoldedName_.find(Folded(name));
    return folded == byFoldedName_.end() ? nullptr : folded->second;
}

const XTemplate* XTemplateSet::FindByGuid(const XGuid& guid) const
{
    auto it = byGuid_.find(guid);
    return it == byGuid_.end() ? nullptr : it->second;
}

} // namespace platform
