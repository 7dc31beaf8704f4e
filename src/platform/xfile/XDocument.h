#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xfile/XDataObject.h"
#include "platform/xfile/XGuid.h"
#include "platform/xfile/XTemplateSet.h"

namespace platform {

// How the file was stored.
struct XFileFormat {
    int majorVersion = 3;
    int minorVersion = 3;
    bool binary = false;
    bool compressed = false;
    int floatBits = 32;
};

// A parsed X file. It owns every object, string and template its views point to.
class XDocument {
public:
    XDocument();
    ~XDocument();
    XDocument(const XDocument&) = delete;
    XDocument& operator=(const XDocument&) = delete;

    // Top-level data objects in file order.
    const std::vector<const XDataObject*>& Objects() const { return topLevel_; }
    // Every data object, parents before their children, in file order.
    const std::vector<const XDataObject*>& AllObjects() const { return all_; }
    // The templates the file was read with: the reader's plus those declared in the file.
    const XTemplateSet& Templates() const { return templates_; }
    const XFileFormat& Format() const { return format_; }
    const std::string& SourceName() const { return sourceName_; }

    // First object in file order, at any depth, with that name / that GUID; null if none.
    const XDataObject* FindByName(std::string_view name) const;
    const XDataObject* FindByGuid(const XGuid& guid) const;
    // Top-level objects whose template has that GUID, in file order.
    std::vector<const XDataObject*> TopLevelOfTemplate(const XGuid& templateGuid) const;
    // First top-level object of that template, or null.
    const XDataObject* FirstOfTemplate(const XGuid& templateGuid) const;

private:
    friend class XDataBuilder;

    std::string sourceName_;
    XFileFormat format_;
    XTemplateSet templates_;
    std::vector<std::unique_ptr<XDataObject>> owned_;
    std::vector<const XDataObject*> topLevel_;
    std::vector<const XDataObject*> all_;
    std::vector<std::string> strings_;
};

} // namespace platform
