// Whole-program figures of the windowed game next to a bare SDL2 program
// (bench/bare/bare_window.cpp), launched alternately in the same run:
//   start to first presented frame, idle CPU on a still screen over 20 s,
//   and peak memory (resident set) over 60 s of windowed play.
// Needs a display (xvfb-run -s "-screen 0 1080x1920x24"); run it on two cores
// with taskset -c 0,1. Extra arguments for both programs: LF_BENCH_ARGS
// (e.g. "--renderer software"); LF_BENCH_GAME another game binary.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
using Clock = std::chrono::steady_clock;

std::vector<std::string> Split(const char* s) {
    std::vector<std::string> out;
    if (!s) return out;
    std::istringstream in(s);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Starts `bin` with `args`; when `fdOut` is given the child gets a pipe in
// LANTERNFALL_FIRST_FRAME_FD and `*fdOut` is its read end.
pid_t Launch(bool game, std::vector<std::string> args, int* fdOut) {
    for (auto& a : Split(std::getenv("LF_BENCH_ARGS"))) args.push_back(a);
    int fds[2] = {-1, -1};
    if (fdOut && pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        if (fdOut) {
            close(fds[0]);
            setenv("LANTERNFALL_FIRST_FRAME_FD", std::to_string(fds[1]).c_str(), 1);
        }
        // LF_BENCH_GAME names another build of the game (an older one, to compare).
        const char* other = std::getenv(game ? "LF_BENCH_GAME" : "LF_BENCH_BARE");
        std::string bin = other ? other : game ? LF_GAME_BIN : LF_BARE_BIN;
        std::vector<char*> argv{bin.data()};
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(bin.c_str(), argv.data());
        _exit(127);
    }
    if (fdOut) {
        close(fds[1]);
        *fdOut = fds[0];
    }
    return pid;
}

std::vector<std::string> GameArgs(const std::string& dataDir) {
    return {"--window", "540x960", "--data-dir", dataDir};
}

std::string TempDataDir() {
    char tmpl[] = "/tmp/lf-bench-XXXXXX";
    const char* d = mkdtemp(tmpl);
    return d ? d : "/tmp";
}

double CpuSeconds(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string s((std::istreambuf_iterator<char>(f)), {});
    auto close = s.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream in(s.substr(close + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && in >> field; ++i) {
        if (i == 14) utime = std::stod(field);
        if (i == 15) stime = std::stod(field);
    }
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void Stop(pid_t pid, rusage* usage = nullptr) {
    kill(pid, SIGTERM);
    int status = 0;
    rusage u{};
    wait4(pid, &status, 0, &u);
    if (usage) *usage = u;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Wall milliseconds from fork to the child's first presented frame, with `dir` as the game's
// data folder; `bareRenderer` is the bare program's renderer choice.
double StartToFirstFrame(bool game, const std::string& dir, const std::string& bareRenderer = "accelerated") {
    int fd = -1;
    auto t0 = Clock::now();
    pid_t pid = Launch(game, game ? GameArgs(dir) : std::vector<std::string>{"--window", "540x960", "--renderer", bareRenderer},
                       &fd);
    char b = 0;
    ssize_t n = read(fd, &b, 1);
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    close(fd);
    Stop(pid);
    return n == 1 ? ms : -1;
}
// game_ms: a start after the first (the data folder keeps what the first one rasterised), as a
// player starts the game; first_start_ms: a new install's start, nothing kept. The floors:
// bare_ms, the bare program on SDL's accelerated renderer (OpenGL, llvmpipe on a machine without
// a GPU), and bare_sw_ms on SDL's software renderer with the framebuffer unaccelerated, the one
// the game itself takes where OpenGL rasterises on the CPU (the like-for-like floor there).
// `ratio` is game_ms over bare_ms, `ratio_sw` game_ms over bare_sw_ms.
void BM_StartToFirstFrame(benchmark::State& state) {
    std::vector<double> game, first, bare, bareSw;
    const std::string kept = TempDataDir();
    StartToFirstFrame(true, kept);
    for (auto _ : state) {
        game.push_back(StartToFirstFrame(true, kept));
        const std::string fresh = TempDataDir();
        first.push_back(StartToFirstFrame(true, fresh));
        std::system(("rm -rf " + fresh).c_str());
        bare.push_back(StartToFirstFrame(false, {}));
        bareSw.push_back(StartToFirstFrame(false, {}, "software"));
    }
    std::system(("rm -rf " + kept).c_str());
    double g = Median(game), b = Median(bare), bs = Median(bareSw);
    state.counters["game_ms"] = g;
    state.counters["first_start_ms"] = Median(first);
    state.counters["bare_ms"] = b;
    state.counters["bare_sw_ms"] = bs;
    state.counters["ratio"] = b > 0 ? g / b : 0;
    state.counters["ratio_sw"] = bs > 0 ? g / bs : 0;
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(15)->Unit(benchmark::kMillisecond);

// Per cent of one core used over 20 s on level 1 at rest (after 8 s of start-up and its opening
// pans; a new install would show the loading bar and the intro instead).
double IdleCpu(bool game) {
    std::string dir = TempDataDir();
    std::vector<std::string> args = GameArgs(dir);
    args.insert(args.end(), {"--scene", "GameScene"});
    pid_t pid = Launch(game, game ? args : std::vector<std::string>{"--window", "540x960", "--run", "60"}, nullptr);
    std::this_thread::sleep_for(std::chrono::seconds(8));
    double c0 = CpuSeconds(pid);
    auto t0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(20));
    double c1 = CpuSeconds(pid);
    double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    Stop(pid);
    std::system(("rm -rf " + dir).c_str());
    return 100.0 * (c1 - c0) / wall;
}

void BM_IdleCpu(benchmark::State& state) {
    double g = 0, b = 0;
    for (auto _ : state) {
        g = IdleCpu(true);
        b = IdleCpu(false);
    }
    state.counters["game_pct"] = g;
    state.counters["bare_pct"] = b;
    state.counters["ratio"] = b > 0 ? g / b : 0;
}
BENCHMARK(BM_IdleCpu)->Iterations(1)->Unit(benchmark::kSecond);

// Peak resident set (MB) of 60 s in the window: the game starts, pans, and stays on level 1.
double PeakMemory(bool game) {
    std::string dir = TempDataDir();
    std::vector<std::string> args = game ? GameArgs(dir) : std::vector<std::string>{"--window", "540x960"};
    args.push_back(game ? "--quit-after" : "--run");
    args.push_back("60");
    pid_t pid = Launch(game, args, nullptr);
    int status = 0;
    rusage u{};
    wait4(pid, &status, 0, &u);
    std::system(("rm -rf " + dir).c_str());
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

void BM_PeakMemory(benchmark::State& state) {
    double g = 0, b = 0;
    for (auto _ : state) {
        g = PeakMemory(true);
        b = PeakMemory(false);
    }
    state.counters["game_MB"] = g;
    state.counters["bare_MB"] = b;
    state.counters["ratio"] = b > 0 ? g / b : 0;
}
BENCHMARK(BM_PeakMemory)->Iterations(1)->Unit(benchmark::kSecond);
}  // namespace

BENCHMARK_MAIN();
