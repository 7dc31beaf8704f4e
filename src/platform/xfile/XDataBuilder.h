#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/xfile/XDataObject.h"
#include "platform/xfile/XDocument.h"

namespace platform {

// Makes the objects of a document while the parser reads them: storage of the values of the
// object being read, then its member table, then its place among its parent's children.
class XDataBuilder {
public:
    explicit XDataBuilder(XDocument* document)
        : document_(document)
    {}
    ~XDataBuilder();
    XDataBuilder(const XDataBuilder&) = delete;
    XDataBuilder& operator=(const XDataBuilder&) = delete;

    // Names the document's source and form and gives it the templates it starts with.
    static void Describe(XDocument* document, std::string_view sourceName, const XFileFormat& format,
                         const XTemplateSet& templates);
    static XTemplateSet* TemplatesOf(XDocument* document) { return &document->templates_; }

    XDataObject* Begin(const XTemplate* t, std::string_view name, const XGuid& guid, XDataObject* parent,
                       std::size_t sourceOffset);
    // Room for n more words of the current object's values; null when memory runs out.
    std::byte* Grow(std::size_t n);
    std::size_t Size() const { return size_; }
    std::uint32_t WordAt(std::size_t index) const;
    std::uint32_t AddString(std::string&& s);
    // Hands the values to the object and lays out its members; false if they do not fit its
    // template (which the parser prevents).
    bool FinishData(XDataObject* object);
    void AddReference(XDataObject* parent, std::string_view name, const XGuid& guid);
    // Binds every reference to the object it names.
    void ResolveReferences();

private:
    XDocument* document_;
    std::byte* buffer_ = nullptr;
    std::size_t size_ = 0;     // words
    std::size_t capacity_ = 0; // words
};

} // namespace platform
