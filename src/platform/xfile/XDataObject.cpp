/*
 * Both Member lookups go through Data, which builds a view over the stored words and the finished
 * offset and count tables.
 */
#include "platform/xfile/XDataObject.h"

namespace platform {

XRecord XDataObject::Data() const
{
    return XRecord(template_, words_.get(), wordCount_, strings_, memberOffsets_.data(), memberCounts_.data());
}

XMember XDataObject::Member(std::size_t index) const
{
    return Data().Member(index);
}

XMember XDataObject::Member(std::string_view name) const
{
    return Data().Member(name);
}

} // namespace platform
