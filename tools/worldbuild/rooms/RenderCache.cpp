/*
 * Keeps rendered pictures as PNG files in one directory, each under a name computed from what
 * produced it. A caller makes a key, tries Fetch with it, and after a miss renders and gives the
 * file to Store under the same key; each Store that succeeds in copying ends by trimming the
 * directory. The files' write times are the only record of use: Fetch renews them and Trim sorts
 * by them.
 */
#include "rooms/RenderCache.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "ImageFiles.h"
#include "SourceDigest.h"
#include "interface/InterfaceArt.h"

namespace fs = std::filesystem;

namespace {

// Goes into the digest first, so changing this text makes all pictures kept before miss.
constexpr const char* kFormat = "render-cache 1";

std::string FileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

RenderCache::RenderCache(fs::path root, std::string rendererVersion)
    : root_(std::move(root)),
      rendererVersion_(std::move(rendererVersion))
{}

std::string RenderCache::Key(const std::vector<std::string>& args, const std::string& scene) const
{
    SourceDigest digest;
    digest.Add(kFormat);
    digest.Add(rendererVersion_);
    for (const std::string& arg : args) {
        digest.Add(arg);
        // The zero byte ends each argument: without it {"ab", "c"} and {"a", "bc"} would give the
        // same digest.
        digest.Add(std::string_view("\0", 1));
    }
    digest.Add(scene);
    // The only file a scene reads besides itself.
    if (scene.find(kTextFacePath) != std::string::npos) digest.Add(FileBytes(kTextFacePath));
    return digest.Hex();
}

fs::path RenderCache::PathOf(const std::string& key) const
{
    return root_ / (key + ".png");
}

bool RenderCache::Fetch(const std::string& key, Canvas* image) const
{
    if (root_.empty()) return false;
    const fs::path path = PathOf(key);
    std::error_code ec;
    if (!fs::exists(path, ec)) return false;
    std::string error;
    if (!ReadPng(path.string(), image, &error)) return false;
    // Reading leaves the write time alone, so it is set here; otherwise Trim would drop pictures
    // by age instead of by last use.
    fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
    return true;
}

void RenderCache::Store(const std::string& key, const fs::path& picture) const
{
    if (root_.empty()) return;
    std::error_code ec;
    fs::create_directories(root_, ec);
    // Copied beside its final name and renamed, so a reader never sees half a picture.
    // Named for the thread too: two cameras of one build may store the same picture at once.
    const fs::path temporary = root_ / (key + ".tmp-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id())));
    if (!fs::copy_file(picture, temporary, fs::copy_options::overwrite_existing, ec)) return;
    fs::rename(temporary, PathOf(key), ec);
    if (ec) fs::remove(temporary, ec);
    Trim();
}

void RenderCache::Trim() const
{
    std::vector<std::pair<fs::file_time_type, fs::path>> pictures;
    std::error_code ec;
    for (auto it = fs::directory_iterator(root_, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".png") pictures.emplace_back(fs::last_write_time(it->path(), ec), it->path());
    if (pictures.size() <= kKeptPictures) return;
    // Newest first, so the ones past the limit are the longest unused: of 1502 pictures, those at
    // 1500 and 1501 go.
    std::sort(pictures.begin(), pictures.end(), [](auto& l, auto& r) { return l.first > r.first; });
    for (std::size_t i = kKeptPictures; i < pictures.size(); ++i)
        fs::remove(pictures[i].second, ec);
}
