#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "core/Outcome.h"
#include "platform/xfile/XDocument.h"
#include "platform/xfile/XTemplateSet.h"

namespace platform {

// Bounds that keep hostile files from exhausting the machine.
struct XReadLimits {
    std::size_t maxFileBytes = std::size_t{512} << 20; // input, and decompressed output
    std::size_t maxDepth = 64;                         // nested objects and templates
};

// What a read gives: a document, or one line saying where and what went wrong,
// "<source>: line 12: expected ';' after a member" (text) or "<source>: byte 340: ..." (binary).
using XReadOutcome = core::Outcome<std::unique_ptr<XDocument>>;

// Reads X files in the text and binary forms, 32- or 64-bit floats, plain or compressed.
// The standard templates are known from the start; more can be registered from X text (the way
// the game declares its own templates in code), and files may declare templates themselves.
// A reader is not changed by reading, so one reader may serve many reads.
class XReader {
public:
    XReader();
    explicit XReader(XTemplateSet templates);

    // Adds the templates declared in an X file given as text or binary (with or without the
    // "xof ..." header; data objects in it are ignored). The reason on bad input.
    core::Status RegisterTemplates(std::string_view xfile);
    const XTemplateSet& Templates() const { return templates_; }
    void SetLimits(const XReadLimits& limits) { limits_ = limits; }

    XReadOutcome ReadFile(const std::string& path) const;
    // sourceName names the data in error messages.
    XReadOutcome ReadMemory(std::string_view bytes, std::string_view sourceName = "<memory>") const;

private:
    XTemplateSet templates_;
    XReadLimits limits_;
};

} // namespace platform
