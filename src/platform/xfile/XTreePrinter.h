#pragma once

#include <cstddef>
#include <string>

#include "platform/xfile/XDocument.h"

namespace platform {

// Readable listings of a document, for tools and for comparing documents in tests.
class XTreePrinter {
public:
    // Every object in file order, indented by depth: template, name, GUID, each member with its
    // values, then children (references show what they resolve to). Arrays longer than
    // maxElements show that many elements and a count of the rest; 0 shows them all.
    static std::string Tree(const XDocument& document, std::size_t maxElements = 0);
    // One line per template name with its object count (sorted by name), then one line per
    // Mesh with its vertex and face counts.
    static std::string Summary(const XDocument& document);
};

} // namespace platform
