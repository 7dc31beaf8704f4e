#pragma once

#include <string>

#include "platform/xfile/XOutputObject.h"
#include "platform/xfile/XTemplateSet.h"
#include "platform/xfile/XValueWalker.h"

namespace platform {

// Writes objects in the text form: each member closed by ';', array elements separated by
// ',', one line per member of the object itself and per element of its record arrays.
class XTextEmitter : public XValueSink {
public:
    XTextEmitter(const XTemplateSet& templates, std::string* out)
        : templates_(templates),
          out_(*out)
    {}

    bool WriteObject(const XOutputObject& object, int indent, int depth, const XTemplate* parent = nullptr);
    const std::string& Error() const { return error_; }

    void Value(XType type, const XOutputValue& value) override;
    void ElementSeparator(bool topLevel, bool recordElement) override;
    void MemberEnd(bool topLevel) override;

private:
    void NewLine();

    const XTemplateSet& templates_;
    std::string& out_;
    int indent_ = 0;
    std::string error_;
};

} // namespace platform
