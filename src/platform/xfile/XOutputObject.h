#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/xfile/XGuid.h"

namespace platform {

class XDataObject;

// One value to write; the template decides how it is formatted.
using XOutputValue = std::variant<std::uint32_t, std::int32_t, float, double, std::string>;

// A data object to be written: template, optional name and GUID, the values of its members in
// declaration order with arrays and nested records flattened (an array of Vector is x y z x y
// z ...; an array's size member comes first as the template says), and children. A child may
// be a reference to another object by name (and GUID).
struct XOutputObject {
    std::string templateName;
    std::string name;
    XGuid guid;             // zero: none written
    bool reference = false; // a "{ name }" reference instead of an object
    std::vector<XOutputValue> values;
    std::vector<XOutputObject> children;

    XOutputObject() = default;
    XOutputObject(std::string_view templateName_, std::string_view name_ = {})
        : templateName(templateName_),
          name(name_)
    {}

    XOutputObject& Dword(std::uint32_t v)
    {
        values.emplace_back(v);
        return *this;
    }
    XOutputObject& Sdword(std::int32_t v)
    {
        values.emplace_back(v);
        return *this;
    }
    XOutputObject& Float(float v)
    {
        values.emplace_back(v);
        return *this;
    }
    XOutputObject& Double(double v)
    {
        values.emplace_back(v);
        return *this;
    }
    XOutputObject& String(std::string_view v)
    {
        values.emplace_back(std::string(v));
        return *this;
    }
    XOutputObject& Dwords(std::span<const std::uint32_t> v);
    XOutputObject& Floats(std::span<const float> v);
    // Appends a child and returns it.
    XOutputObject& AddChild(XOutputObject child);
    XOutputObject& AddReference(std::string_view targetName, const XGuid& targetGuid = {});

    // The same object, values and children (references stay references), for re-writing what
    // was read.
    static XOutputObject FromObject(const XDataObject& object);
};

} // namespace platform
