#include "platform/xfile/XDataBuilder.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <unordered_map>

#include "platform/xfile/XLayout.h"

namespace platform {

XDataBuilder::~XDataBuilder()
{
    std::free(buffer_);
}

void XDataBuilder::Describe(XDocument* document, std::string_view sourceName, const XFileFormat& format,
                            const XTemplateSet& templates)
{
    document->sourceName_ = sourceName;
    document->format_ = format;
    document->templates_ = templates;
}

XDataObject* XDataBuilder::Begin(const XTemplate* t, std::string_view name, const XGuid& guid, XDataObject* parent,
                                 std::size_t sourceOffset)
{
    auto object = std::make_unique<XDataObject>();
    XDataObject* raw = object.get();
    raw->template_ = t;
    raw->name_ = name;
    raw->guid_ = guid;
    raw->parent_ = parent;
    raw->sourceOffset_ = sourceOffset;
    // Points at the vector itself, not at its elements, so it stays right when AddString makes the
    // vector grow.
    raw->strings_ = &document_->strings_;
    document_->owned_.push_back(std::move(object));
    document_->all_.push_back(raw);
    if (parent) {
        XChild child;
        child.object = raw;
        parent->children_.push_back(std::move(child));
    } else {
        document_->topLevel_.push_back(raw);
    }
    size_ = 0;
    return raw;
}

std::byte* XDataBuilder::Grow(std::size_t n)
{
    // Sizes count 32-bit words, and size_ never exceeds capacity_, so the subtraction cannot wrap.
    // The first request for 3 words allocates 64; one more word after 64 are used allocates 128. A
    // failed realloc leaves the old block and the size as they were. Growth may move the block, so
    // earlier returned pointers do not outlive the next call.
    if (n > capacity_ - size_) {
        std::size_t wanted = size_ + n;
        std::size_t next = std::max(wanted, capacity_ * 2 < 64 ? std::size_t{64} : capacity_ * 2);
        void* p = std::realloc(buffer_, next * 4);
        if (!p) return nullptr;
        buffer_ = static_cast<std::byte*>(p);
        capacity_ = next;
    }
    std::byte* at = buffer_ + size_ * 4;
    size_ += n;
    return at;
}

std::uint32_t XDataBuilder::WordAt(std::size_t index) const
{
    return index < size_ ? xlayout::LoadWord(buffer_, index) : 0;
}

std::uint32_t XDataBuilder::AddString(std::string&& s)
{
    document_->strings_.push_back(std::move(s));
    return static_cast<std::uint32_t>(document_->strings_.size() - 1);
}

bool XDataBuilder::FinishData(XDataObject* object)
{
    std::byte* words = nullptr;
    if (size_ > 0) {
        // The buffer goes to the object as it is, shrunk; the next object starts a new one.
        void* p = std::realloc(buffer_, size_ * 4);
        // When shrinking fails, the old block is still valid and is handed over at its larger
        // size.
        words = static_cast<std::byte*>(p ? p : buffer_);
        buffer_ = nullptr;
        capacity_ = 0;
    }
    object->words_.reset(words);
    object->wordCount_ = size_;
    std::size_t n = object->template_->members.size();
    object->memberOffsets_.assign(n + 1, 0);
    std::vector<std::size_t> counts(n + 1, 0);
    bool ok = xlayout::MemberLayout(*object->template_, words, size_, object->memberOffsets_.data(), counts.data());
    object->memberCounts_.assign(counts.begin(), counts.end());
    size_ = 0;
    // Values left over after the last member count as a failure too, not only values that run out.
    return ok && object->memberOffsets_[n] == object->wordCount_;
}

void XDataBuilder::AddReference(XDataObject* parent, std::string_view name, const XGuid& guid)
{
    XChild child;
    child.reference = true;
    child.referenceName = name;
    child.referenceGuid = guid;
    parent->children_.push_back(std::move(child));
}

void XDataBuilder::ResolveReferences()
{
    std::unordered_map<std::string_view, const XDataObject*> byName;
    std::map<XGuid, const XDataObject*> byGuid;
    for (const XDataObject* o : document_->all_) {
        if (!o->Name().empty()) byName.emplace(o->Name(), o);
        if (!o->Guid().IsZero()) byGuid.emplace(o->Guid(), o);
    }
    for (const auto& owned : document_->owned_) {
        for (XChild& c : owned->children_) {
            if (!c.reference) continue;
            auto it = byName.find(c.referenceName);
            if (it != byName.end())
                c.object = it->second;
            else if (auto g = byGuid.find(c.referenceGuid); g != byGuid.end())
                c.object = g->second;
        }
    }
}

} // namespace platform
