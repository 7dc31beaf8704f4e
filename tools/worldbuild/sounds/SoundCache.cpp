/*
 * Keeps rendered bytes as one file per key in a directory and calls the renderer only on a miss. A
 * hit refreshes the entry's modification time, which Trim sorts by, so the entries dropped are
 * those not asked for lately. Trouble with storing an entry does not turn a good rendering into a
 * failure.
 */
#include "sounds/SoundCache.h"

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>

#include "OutputCache.h"

namespace fs = std::filesystem;

namespace {

// An empty file counts as unreadable, so Fetch renders the sound again instead of returning no
// bytes.
bool ReadAll(const fs::path& path, std::vector<std::uint8_t>* bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !bytes->empty();
}

} // namespace

SoundCache::SoundCache(fs::path root)
    : root_(std::move(root))
{}

fs::path SoundCache::UserDefault()
{
    fs::path root = OutputCache::UserCacheRoot();
    return root.empty() ? root : root / "sounds";
}

bool SoundCache::Fetch(const std::string& key, const Make& make, std::vector<std::uint8_t>* bytes, std::string* error,
                       bool* cached) const
{
    const fs::path entry = root_.empty() ? fs::path() : root_ / key;
    std::error_code ec;
    if (!entry.empty() && ReadAll(entry, bytes)) {
        // Marks the entry as just used for Trim; an error here is ignored, as the bytes are
        // already read.
        fs::last_write_time(entry, fs::file_time_type::clock::now(), ec);
        if (cached) *cached = true;
        return true;
    }
    if (cached) *cached = false;
    if (!make(bytes, error)) return false;
    if (entry.empty()) return true;
    // Renamed into place only when whole: a parallel build never reads half an entry.
    static std::atomic<int> serial{0};
    fs::create_directories(root_, ec);
    // Process id and counter keep the partial names of parallel processes and threads apart. The
    // partial lies beside the entry, so the rename stays within one directory.
    fs::path partial = root_ / (key + ".partial-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        if (!out) {
            out.close();
            fs::remove(partial, ec);
            return true; // a read-only cache only costs the next build a rendering
        }
    }
    fs::rename(partial, entry, ec);
    if (ec) fs::remove(partial, ec);
    return true;
}

void SoundCache::Trim(std::size_t keep) const
{
    if (root_.empty()) return;
    std::vector<std::pair<fs::file_time_type, fs::path>> entries;
    std::error_code ec;
    // Partials are passed over, since another process may still be writing them.
    for (auto it = fs::directory_iterator(root_, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().filename().string().find(".partial-") == std::string::npos)
            entries.emplace_back(fs::last_write_time(it->path(), ec), it->path());
    // Newest first: with `keep` at 120 and 130 entries, the ten oldest are removed.
    std::sort(entries.begin(), entries.end(), [](auto& l, auto& r) { return l.first > r.first; });
    for (std::size_t i = keep; i < entries.size(); ++i)
        fs::remove(entries[i].second, ec);
}
