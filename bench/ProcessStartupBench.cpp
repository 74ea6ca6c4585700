// The start-up as a user meets it, whole process: from the launch of build/Quillane/Quillane on a
// copy of the portable folder (a full settings file with a bank format chosen, nothing to ask)
// until its main window has been painted once, beside a plain Qt Widgets window with 50 line
// edits of the same build. Both run alternately; the medians of wall time, processor time (user
// and system, steadier than the wall while other work loads the machine) and peak memory (maximum
// resident set of the child) and their ratios are reported.
//
// The program run is build/testhooks/Quillane, the same program with its test switches, which
// quits right after its first paint (and the paint steps that paint queues) when the environment
// variable QUILLANE_QUIT_AFTER_FIRST_PAINT is set; it then skips the closing save, so every run
// starts from the same settings file.
//
//   build/bench/bench_process_startup [runs]          (default 11)
//   QT_QPA_PLATFORM=offscreen build/bench/bench_process_startup
//   xvfb-run -a build/bench/bench_process_startup
//
// This runner links no Qt on purpose: a child's peak resident set counts the pages it shares with
// its parent until it execs, so the parent must stay small.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <thread>
#include <vector>

extern char **environ;

namespace fs = std::filesystem;

namespace {

struct Run {
    double seconds = 0;
    double cpuSeconds = 0; // user and system time of the child: steadier than the wall on a loaded machine
    double peakMiB = 0;
};

[[noreturn]] void fail(const std::string &what)
{
    std::fprintf(stderr, "bench_process_startup: %s\n", what.c_str());
    std::exit(1);
}

std::vector<std::string> childEnvironment(const fs::path &root)
{
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        const std::string v = *e;
        const char *own[] = {"HOME=", "XDG_", "TMPDIR=", "QUILLANE_QUIT_AFTER_FIRST_PAINT="};
        if (std::none_of(std::begin(own), std::end(own), [&v](const char *p) { return v.rfind(p, 0) == 0; }))
            env.push_back(v);
    }
    env.push_back("HOME=" + (root / "home").string());
    env.push_back("XDG_RUNTIME_DIR=" + (root / "runtime").string());
    env.push_back("XDG_CONFIG_HOME=" + (root / "home/.config").string());
    env.push_back("XDG_CACHE_HOME=" + (root / "home/.cache").string());
    env.push_back("XDG_DATA_HOME=" + (root / "home/.local/share").string());
    env.push_back("TMPDIR=" + root.string());
    env.push_back("QUILLANE_QUIT_AFTER_FIRST_PAINT=1");
    return env;
}

Run runOnce(const std::vector<std::string> &args, const std::vector<std::string> &env)
{
    std::vector<char *> argv, envp;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string &e : env)
        envp.push_back(const_cast<char *>(e.c_str()));
    envp.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        fail("cannot start " + args[0]);
    int status = 0;
    rusage usage{};
    // A run that does not end by itself is waiting on a question: the settings left one to ask.
    const auto deadline = start + std::chrono::seconds(30);
    for (;;) {
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid)
            break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            fail(args[0] + " did not quit after its first paint (a question left open?)");
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail(args[0] + " ended with status " + std::to_string(status));
    const double cpu =
        usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return {std::chrono::duration<double>(end - start).count(), cpu, usage.ru_maxrss / 1024.0};
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    const fs::path benchDir = fs::canonical("/proc/self/exe").parent_path();
    const fs::path portable = benchDir.parent_path() / "Quillane";
    const fs::path minimal = benchDir / "bench_minimal_window";
    const fs::path writer = benchDir / "bench_startup_settings";
    const fs::path switched = benchDir.parent_path() / "testhooks" / "Quillane";
    if (!fs::exists(switched))
        fail("no program at " + switched.string() + ": build the Quillane_testhooks target first");

    std::string pattern = (fs::temp_directory_path() / "quillane-startup-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        fail("cannot create a temporary folder");
    const fs::path root = pattern;
    const fs::path folder = root / "Quillane";
    fs::copy(portable, folder, fs::copy_options::recursive);
    fs::copy_file(switched, folder / "Quillane", fs::copy_options::overwrite_existing);
    fs::remove_all(folder / "Param");
    fs::create_directories(root / "home/Desktop");
    fs::create_directories(root / "runtime");
    chmod((root / "runtime").c_str(), 0700);

    const std::vector<std::string> env = childEnvironment(root);
    runOnce({writer.string(), folder.string()}, env);

    const std::vector<std::string> program = {(folder / "Quillane").string()};
    const std::vector<std::string> yardstick = {minimal.string()};
    // One unmeasured run of each fills the file cache.
    runOnce(program, env);
    runOnce(yardstick, env);

    std::vector<double> progTime, progCpu, progMem, minTime, minCpu, minMem;
    for (int i = 0; i < runs; ++i) {
        // The order alternates too, so neither always runs on a cache the other just warmed.
        for (int k = 0; k < 2; ++k) {
            const bool programTurn = (i + k) % 2 == 0;
            const Run r = runOnce(programTurn ? program : yardstick, env);
            (programTurn ? progTime : minTime).push_back(r.seconds);
            (programTurn ? progCpu : minCpu).push_back(r.cpuSeconds);
            (programTurn ? progMem : minMem).push_back(r.peakMiB);
        }
    }
    fs::remove_all(root);

    const char *platform = std::getenv("QT_QPA_PLATFORM");
    std::printf("platform: %s, %d runs each\n", platform && *platform ? platform : "(default)", runs);
    std::printf("%-24s %12s %12s %14s\n", "", "wall (s)", "cpu (s)", "peak (MiB)");
    std::printf("%-24s %12.3f %12.3f %14.1f\n", "plain window, 50 edits", median(minTime), median(minCpu),
                median(minMem));
    std::printf("%-24s %12.3f %12.3f %14.1f\n", "Quillane", median(progTime), median(progCpu), median(progMem));
    std::printf("%-24s %12.2f %12.2f %14.2f\n", "ratio", median(progTime) / median(minTime),
                median(progCpu) / median(minCpu), median(progMem) / median(minMem));
    return 0;
}
