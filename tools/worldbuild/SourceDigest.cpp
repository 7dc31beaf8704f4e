/*
 * Folds texts and whole directory trees into two running 64-bit values, printed together by Hex.
 * AddTree passes each file's relative name and then its bytes to Add, so a rename changes the
 * digest too. The state carries over from call to call, so the order of calls is part of the
 * result.
 */
#include "SourceDigest.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

void SourceDigest::Add(std::string_view bytes)
{
    // The length first, so that ("ab", "c") and ("a", "bc") differ.
    std::uint64_t n = bytes.size();
    // Taken byte by byte from the low end, so the digest does not depend on the machine's byte
    // order.
    for (int i = 0; i < 8; ++i) {
        a_ = (a_ ^ (n >> (8 * i) & 0xFF)) * 0x100000001b3ull;
        b_ = (b_ ^ (n >> (8 * i) & 0xFF)) * 0x100000001b3ull;
    }
    for (unsigned char c : bytes) {
        a_ = (a_ ^ c) * 0x100000001b3ull;
        // The added constant and the shift below make this lane take a different course from `a_`.
        b_ = (b_ ^ static_cast<unsigned char>(c + 0x5B)) * 0x100000001b3ull;
        b_ ^= b_ >> 29;
    }
}

bool SourceDigest::AddTree(const std::filesystem::path& root, std::string* error)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        *error = root.string() + ": not a directory";
        return false;
    }
    std::vector<std::string> names;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file()) names.push_back(fs::relative(it->path(), root).generic_string());
    if (ec) {
        *error = root.string() + ": " + ec.message();
        return false;
    }
    // Directory listings come in no fixed order; sorting makes equal trees give equal digests.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        std::ifstream in(root / name, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that did not open has its fail bit set without end-of-file. Files added before it
        // stay in the digest.
        if (!in && !in.eof()) {
            *error = (root / name).string() + ": cannot read";
            return false;
        }
        Add(name);
        Add(bytes);
    }
    return true;
}

std::string SourceDigest::Hex() const
{
    // Two times 16 digits and the closing zero.
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(a_),
                  static_cast<unsigned long long>(b_));
    return text;
}
