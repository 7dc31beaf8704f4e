/*
 * Renders one scene text to a picture by running the external povray program, with a cache in
 * front of it. Render writes the scene into the work directory, builds the arguments, and asks the
 * cache under a key made from both. On a miss it starts the program through Run, then checks the
 * exit status, the output file and its size before the picture is stored and handed back. Run is
 * the one place that starts processes, and the version and availability checks go through it too.
 */
#include "rooms/PovRenderer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <vector>

#include "ImageFiles.h"
#include "OutputCache.h"
#include "rooms/CameraProjection.h"

// posix_spawnp takes the child's environment explicitly, and POSIX leaves it to the program to
// declare this variable.
extern char** environ;

namespace {

// Runs a program found on PATH with the arguments as given (no shell), its output into a log
// file. Returns the exit status, or -1 when it could not be started.
int Run(const std::vector<std::string>& args, const std::filesystem::path& cwd, const std::filesystem::path& log)
{
    // The pointers refer into the strings of args, which therefore must stay unchanged until the
    // spawn call has returned.
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the child in the order they are added. The log is opened before the
    // change of directory, so a relative log path is resolved against the caller's directory, not
    // against cwd. Standard error is duplicated from descriptor 1 after that has become the log,
    // so both streams end up there.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself instead of setting errno.
    if (spawned != 0) return -1;
    int status = 0;
    // A signal handled by this process can interrupt the wait, which is then simply taken up
    // again; giving up there would leave the child unreaped.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    // A child killed by a signal is reported the way a shell does it: signal 9 gives 137. The
    // result is then not negative, so -1 keeps its one meaning for the callers.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string LastLines(const std::filesystem::path& log, int count)
{
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    std::string out;
    // With ten non-empty lines and a count of 6 the loop starts at index 4. With fewer lines than
    // asked for it starts at 0, since the unsigned subtraction would wrap around.
    for (std::size_t i = lines.size() > static_cast<std::size_t>(count) ? lines.size() - count : 0; i < lines.size();
         ++i)
        out += "\n    " + lines[i];
    return out;
}

} // namespace

// Version() starts a process, so it is asked for only when the cache is wanted. The cache root
// stays empty when caching is off or the user has no cache directory.
PovRenderer::PovRenderer(std::filesystem::path workDir, Quality quality, bool useCache)
    : workDir_(std::move(workDir)),
      quality_(quality),
      cache_(useCache && !OutputCache::UserCacheRoot().empty() ? OutputCache::UserCacheRoot() / "renders"
                                                               : std::filesystem::path(),
             useCache ? Version() : std::string())
{}

const std::string& PovRenderer::Version()
{
    // A local static is initialised once even when several threads arrive together, so concurrent
    // renderers share one run of the program.
    static const std::string version = [] {
        // The process id in the name keeps two builders running at once from writing to the same
        // file.
        std::filesystem::path log =
            std::filesystem::temp_directory_path() / ("worldbuild-povray-" + std::to_string(::getpid()) + ".version");
        Run({"povray", "--version"}, std::filesystem::temp_directory_path(), log);
        std::ifstream in(log);
        std::string text, line;
        while (std::getline(in, line))
            text += line + "\n";
        std::error_code ec;
        std::filesystem::remove(log, ec);
        return text;
    }();
    return version;
}

bool PovRenderer::Available(std::string* error)
{
    std::filesystem::path log =
        std::filesystem::temp_directory_path() / ("worldbuild-povray-" + std::to_string(::getpid()) + ".log");
    int status = Run({"povray", "--version"}, std::filesystem::temp_directory_path(), log);
    std::error_code ec;
    std::filesystem::remove(log, ec);
    // Only a failed start counts as missing; an exit status other than zero still shows that the
    // program was found.
    if (status < 0) {
        *error =
            "POV-Ray (the program \"povray\") is not installed or not on PATH; it renders the rooms' "
            "backgrounds. Install it with scripts/install-deps.sh (Debian package povray).";
        return false;
    }
    return true;
}

bool PovRenderer::Render(const std::string& scene, const std::string& name, Kind kind, Canvas* image,
                         std::string* error) const
{
    std::error_code ec;
    std::filesystem::create_directories(workDir_, ec);
    std::string pov = name + ".pov", png = name + ".png", log = name + ".log";
    {
        // Leaving the block closes the stream and flushes it before another process opens the
        // file.
        std::ofstream out(workDir_ / pov, std::ios::trunc);
        out << scene;
        if (!out) {
            *error = (workDir_ / pov).string() + ": cannot write the scene";
            return false;
        }
    }
    std::vector<std::string> args = Arguments(pov, png, kind);
    // The key is taken before the thread option is added below; moving this line down would make
    // that option part of it.
    const std::string key = cache_.Key(args, scene);
    // A cached picture of another size is treated as a miss and rendered afresh.
    if (cache_.Fetch(key, image) && image->Width() == CameraProjection::kWidth &&
        image->Height() == CameraProjection::kHeight)
        return true;
    // A picture left by an earlier run would otherwise pass the existence test below and be taken
    // for this run's result.
    std::filesystem::remove(workDir_ / png, ec);
    // One thread: POV-Ray's threads take the picture's blocks as they come free, and what each
    // thread keeps from block to block (the last object that shadowed a light, radiosity
    // samples) then changes a few pixels from run to run. The builder renders several
    // cameras side by side instead.
    args.push_back("+WT1");
    int status = Run(args, workDir_, workDir_ / log);
    if (status < 0) {
        *error = "cannot start POV-Ray (\"povray\"); install it with scripts/install-deps.sh";
        return false;
    }
    if (status != 0 || !std::filesystem::exists(workDir_ / png)) {
        *error = "POV-Ray failed on " + name + " (exit status " + std::to_string(status) +
                 "):" + LastLines(workDir_ / log, 6);
        return false;
    }
    if (!ReadPng((workDir_ / png).string(), image, error)) return false;
    if (image->Width() != CameraProjection::kWidth || image->Height() != CameraProjection::kHeight) {
        *error = name + ": POV-Ray made a picture of the wrong size";
        return false;
    }
    // Stored last, so that a picture which could not be read or has the wrong size does not reach
    // the cache.
    cache_.Store(key, workDir_ / png);
    return true;
}

std::vector<std::string> PovRenderer::Arguments(const std::string& pov, const std::string& png, Kind kind) const
{
    // The thread count changes how long a render takes, not what it makes: it stays out of the key.
    std::vector<std::string> args = {"povray",
                                     "-D",
                                     "-V",
                                     "+I" + pov,
                                     "+O" + png,
                                     "+FN8",
                                     "+W" + std::to_string(CameraProjection::kWidth),
                                     "+H" + std::to_string(CameraProjection::kHeight),
                                     "-J"};
    // A mask's colours come from emission alone, so it can do without shadows and reflections,
    // which start at higher levels. Radiosity needs level 9, and PovScene writes its settings just
    // for the final quality.
    if (kind == Kind::Mask)
        args.push_back("+Q2");
    else
        args.push_back(quality_ == Quality::Final ? "+Q9" : "+Q8");
    // This holds for masks as well: in final quality their edges are smoothed and hold greys, in a
    // draft they are hard.
    if (quality_ == Quality::Final)
        args.insert(args.end(), {"+A0.2", "+AM2", "+R2"});
    else
        args.push_back("-A");
    return args;
}
