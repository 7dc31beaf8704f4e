#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xfile/XGuid.h"
#include "platform/xfile/XMember.h"
#include "platform/xfile/XRecord.h"
#include "platform/xfile/XTemplate.h"

namespace platform {

class XDataObject;

// A child of a data object, in file order: a nested data object, or a reference written as
// "{ name }", "{ <guid> }" or "{ name <guid> }". For a reference, object is the object it names
// (the first in file order with that name or, when the name finds none, that GUID), or null
// when no object of the document matches.
struct XChild {
    const XDataObject* object = nullptr;
    bool reference = false;
    std::string referenceName;
    XGuid referenceGuid;

    // The object itself or the one a reference names; null for an unresolved reference.
    const XDataObject* Resolve() const { return object; }
};

// One data object of an X file: template, optional name and GUID, member values, children.
// Owned by its XDocument.
class XDataObject {
public:
    const XTemplate& Template() const { return *template_; }
    const XGuid& TemplateGuid() const { return template_->guid; }
    const std::string& TemplateName() const { return template_->name; }
    // Empty when the file gave no name.
    const std::string& Name() const { return name_; }
    // Zero when the file gave no GUID.
    const XGuid& Guid() const { return guid_; }
    const XDataObject* Parent() const { return parent_; }
    // Byte offset of the object's template name in the (decompressed) file data.
    std::size_t SourceOffset() const { return sourceOffset_; }

    XRecord Data() const;
    std::size_t MemberCount() const { return template_->members.size(); }
    XMember Member(std::size_t index) const;
    XMember Member(std::string_view name) const;

    const std::vector<XChild>& Children() const { return children_; }

private:
    friend class XDataBuilder;
    friend class XDocument;

    struct FreeDeleter {
        void operator()(std::byte* p) const { std::free(p); }
    };

    const XTemplate* template_ = nullptr;
    std::string name_;
    XGuid guid_;
    const XDataObject* parent_ = nullptr;
    std::size_t sourceOffset_ = 0;
    std::unique_ptr<std::byte[], FreeDeleter> words_;
    std::size_t wordCount_ = 0;
    std::vector<std::uint32_t> memberOffsets_; // in words, one per member, plus the end
    std::vector<std::uint32_t> memberCounts_;
    std::vector<XChild> children_;
    const std::vector<std::string>* strings_ = nullptr;
};

} // namespace platform
