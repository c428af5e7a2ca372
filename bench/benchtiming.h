#pragma once

// What every benchmark measures and prints: processor time (user + system, the steadier figure
// on a machine shared with other programs) beside wall-clock time, each the median of several
// runs, as one row of the table that ./bench.sh prints.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

// Processor time of the whole process so far (every thread, user and system), in milliseconds.
inline double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

inline double WallMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Sample {
    double cpuMs = 0;
    double wallMs = 0;
};

// Processor and wall milliseconds of one call.
template <typename F>
Sample Measure(F&& call) {
    const double cpu = ProcessCpuMs();
    const double wall = WallMs();
    call();
    return {ProcessCpuMs() - cpu, WallMs() - wall};
}

// The medians of the runs, each divided by `per` (pages, names...) when given.
struct Summary {
    double cpuMs = 0;
    double wallMs = 0;
    int runs = 0;
};

inline double Median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline Summary Summarise(const std::vector<Sample>& samples, double per = 1) {
    std::vector<double> cpu, wall;
    for (const Sample& s : samples) {
        cpu.push_back(s.cpuMs / per);
        wall.push_back(s.wallMs / per);
    }
    return {Median(cpu), Median(wall), int(samples.size())};
}

template <typename F>
Summary MeasureRuns(int runs, F&& call, double per = 1) {
    std::vector<Sample> samples;
    for (int i = 0; i < runs; ++i)
        samples.push_back(Measure(call));
    return Summarise(samples, per);
}

// `text` followed by blanks up to `width` characters (UTF-8, so counted by character, not byte).
inline std::string Padded(const std::string& text, std::size_t width) {
    std::size_t chars = 0;
    for (unsigned char c : text)
        chars += (c & 0xC0) != 0x80;
    return text + std::string(chars < width ? width - chars : 0, ' ');
}

// One row of the table (Markdown, so that the README can show it as printed). `target` is the
// aim in processor milliseconds, or 0 for none.
inline void PrintRow(const char* what, const char* unit, const Summary& s, double target = 0) {
    char aim[48] = "";
    if (target > 0)
        std::snprintf(aim, sizeof aim, "≤ %g %s", target, s.cpuMs <= target ? "✓" : "✗");
    std::printf("| %s | %s | %9.3f | %9.3f | %4d | %s |\n", Padded(what, 52).c_str(),
                Padded(unit, 10).c_str(), s.cpuMs, s.wallMs, s.runs, Padded(aim, 8).c_str());
    std::fflush(stdout);
}

// A program run as a child process: its processor time (user + system, from the kernel's account
// of the child) and wall time from start to exit, and what it printed on standard output.
struct ChildRun {
    Sample time;
    int exitStatus = -1;
    std::string output;
};

inline ChildRun RunChild(const std::vector<std::string>& args,
                         const std::vector<std::string>& extraEnvironment = {}) {
    std::vector<std::string> env = extraEnvironment;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    std::vector<char*> argv, envp;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    int pipeFds[2];
    ChildRun run;
    if (pipe(pipeFds) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const double wall = WallMs();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return run;
    }
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, std::size_t(n));
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.time.wallMs = WallMs() - wall;
    run.time.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                     (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace bench
