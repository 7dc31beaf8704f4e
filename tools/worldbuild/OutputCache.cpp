/*
 * Decides whether a built world can be reused, and moves finished builds between staging, the
 * output directory and a per-user cache. Each location carries a manifest of its files and a key
 * file, and the key is the mark of completeness: it is removed before anything changes and written
 * after everything else. ReplaceOutput serves both restoring and publishing. Cache upkeep is best
 * effort and does not make a publish fail.
 */
#include "OutputCache.h"

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace {

constexpr const char* kKeyFile = ".worldbuild-key";
constexpr const char* kManifestFile = ".worldbuild-files";
// Older worlds are dropped from the user cache beyond this many.
constexpr std::size_t kKeptEntries = 4;

// Reads the first line only, without its newline. A missing file gives an empty string, which does
// not match a real key.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    return text;
}

bool WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// Lists regular files relative to `root`, leaving out the two record files, which are written
// separately. Directory order is unspecified, so sorting makes the manifest repeatable.
std::vector<std::string> FilesUnder(const fs::path& root)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file()) {
            std::string name = fs::relative(it->path(), root).generic_string();
            if (name != kKeyFile && name != kManifestFile) names.push_back(name);
        }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

OutputCache::OutputCache(fs::path outDir, std::string key)
    : outDir_(std::move(outDir)),
      key_(std::move(key))
{}

fs::path OutputCache::UserCacheRoot()
{
    // A relative XDG_CACHE_HOME is ignored and HOME is tried instead.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') return fs::path(xdg) / "korvath";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".cache" / "korvath";
    return {};
}

fs::path OutputCache::UserCacheEntry() const
{
    fs::path root = UserCacheRoot();
    return root.empty() ? root : root / key_;
}

std::vector<std::string> OutputCache::ReadManifest(const fs::path& dir) const
{
    std::vector<std::string> names;
    std::ifstream in(dir / kManifestFile);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) names.push_back(line);
    return names;
}

// Checks the key and that each listed file exists, but not the contents. An empty or missing
// manifest counts as not current.
bool OutputCache::IsCurrent() const
{
    if (ReadText(outDir_ / kKeyFile) != key_) return false;
    std::vector<std::string> names = ReadManifest(outDir_);
    std::error_code ec;
    return !names.empty() && std::all_of(names.begin(), names.end(),
                                         [&](const std::string& n) { return fs::is_regular_file(outDir_ / n, ec); });
}

bool OutputCache::ReplaceOutput(const fs::path& from, bool move, std::string* error)
{
    std::error_code ec;
    fs::create_directories(outDir_, ec);
    // The key goes first, so an interrupted copy is never taken for a finished one.
    fs::remove(outDir_ / kKeyFile, ec);
    // Deletes by the old manifest rather than clearing the directory; that is what spares files
    // the build did not make.
    for (const std::string& old : ReadManifest(outDir_))
        fs::remove(outDir_ / old, ec);
    std::vector<std::string> names = FilesUnder(from);
    std::string manifest;
    for (const std::string& name : names) {
        fs::path target = outDir_ / name;
        fs::create_directories(target.parent_path(), ec);
        // A failure to create the directory is not reported here; the rename or copy that follows
        // will fail and name the target.
        ec.clear();
        // A rename cannot cross file systems, so when it fails the file is copied instead.
        if (move) fs::rename(from / name, target, ec);
        if (!move || ec) {
            ec.clear();
            fs::copy_file(from / name, target, fs::copy_options::overwrite_existing, ec);
        }
        if (ec) {
            *error = target.string() + ": " + ec.message();
            return false;
        }
        manifest += name + "\n";
    }
    // The manifest is written first and `||` stops at a failure, so a key is not written without
    // its manifest.
    if (!WriteText(outDir_ / kManifestFile, manifest) || !WriteText(outDir_ / kKeyFile, key_ + "\n")) {
        *error = outDir_.string() + ": cannot write the build's record";
        return false;
    }
    return true;
}

bool OutputCache::RestoreFromUserCache(std::string* error)
{
    fs::path entry = UserCacheEntry();
    std::error_code ec;
    // A plain miss returns false without setting `error`; only a failed copy fills it in.
    if (entry.empty() || ReadText(entry / kKeyFile) != key_) return false;
    if (!ReplaceOutput(entry, false, error)) return false;
    // Marks the entry as recently used, since TrimUserCache drops the oldest by this time.
    fs::last_write_time(entry, fs::file_time_type::clock::now(), ec);
    return true;
}

bool OutputCache::Publish(const fs::path& staging, std::string* error)
{
    if (!ReplaceOutput(staging, true, error)) return false;
    StoreInUserCache();
    return true;
}

void OutputCache::StoreInUserCache()
{
    fs::path root = UserCacheRoot();
    if (root.empty()) return;
    std::error_code ec;
    fs::path entry = root / key_;
    // The process id keeps two builds running at once from filling the same directory.
    fs::path partial = root / (key_ + ".partial-" + std::to_string(::getpid()));
    fs::remove_all(partial, ec);
    fs::create_directories(partial, ec);
    if (ec) return; // a read-only home only costs the next clone a rebuild
    bool copied = true;
    for (const std::string& name : ReadManifest(outDir_)) {
        fs::create_directories((partial / name).parent_path(), ec);
        // After the first failure the remaining files are not copied.
        copied = copied && fs::copy_file(outDir_ / name, partial / name, ec) && !ec;
    }
    fs::copy_file(outDir_ / kManifestFile, partial / kManifestFile, ec);
    copied = copied && !ec && WriteText(partial / kKeyFile, key_ + "\n");
    if (copied) {
        // A directory cannot be renamed onto one that has contents, so the old entry goes first.
        // The rename then makes the new entry appear whole under its final name.
        fs::remove_all(entry, ec);
        fs::rename(partial, entry, ec);
    }
    if (!copied || ec) fs::remove_all(partial, ec);
    TrimUserCache(root);
}

void OutputCache::TrimUserCache(const fs::path& root) const
{
    std::vector<std::pair<fs::file_time_type, fs::path>> entries;
    std::error_code ec;
    // Only directories with a key file count, so a partial copy still being filled is neither
    // counted nor removed.
    for (auto it = fs::directory_iterator(root, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->is_directory() && fs::exists(it->path() / kKeyFile))
            entries.emplace_back(fs::last_write_time(it->path(), ec), it->path());
    // Newest first: with six entries, those at index 4 and 5 are removed.
    std::sort(entries.begin(), entries.end(), [](auto& l, auto& r) { return l.first > r.first; });
    for (std::size_t i = kKeptEntries; i < entries.size(); ++i)
        fs::remove_all(entries[i].second, ec);
}
