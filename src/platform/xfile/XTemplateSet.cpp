#include "platform/xfile/XTemplateSet.h"

namespace platform {

void XTemplateSet::Add(std::shared_ptr<const XTemplate> t)
{
    if (!t) return;
    const XTemplate* raw = t.get();
    all_.push_back(std::move(t));
    byName_[raw->name] = raw;
    if (!raw->guid.IsZero()) byGuid_[raw->guid] = raw;
}

const XTemplate* XTemplateSet::FindByName(std::string_view name) const
{
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const XTemplate* XTemplateSet::FindByGuid(const XGuid& guid) const
{
    auto it = byGuid_.find(guid);
    return it == byGuid_.end() ? nullptr : it->second;
}

} // namespace platform
