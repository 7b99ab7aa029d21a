// The floor the game is measured against: a bare SDL2 program that opens a
// window and a renderer the way the game does and presents cleared frames.
//
//   bare_window [--window WxH] [--renderer auto|accelerated|software] [--frames N] [--run S]
//
// With LANTERNFALL_FIRST_FRAME_FD set it writes one byte to that descriptor
// after its first present (what bench_window times). --frames N prints the
// mean and p99 of N frames (CPU of all threads and wall time, ms).
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <unistd.h>

namespace {
double Now(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void Summarise(const char* what, std::vector<double> ms) {
    if (ms.empty()) return;
    double sum = 0;
    for (double v : ms) sum += v;
    std::sort(ms.begin(), ms.end());
    double p99 = ms[std::min(ms.size() - 1, static_cast<size_t>(static_cast<double>(ms.size()) * 0.99))];
    std::printf("%s mean %.3f ms p99 %.3f ms\n", what, sum / static_cast<double>(ms.size()), p99);
}
}  // namespace

int main(int argc, char** argv) {
    int w = 540, h = 960, frames = 0;
    double runFor = 0;
    std::string renderer = "accelerated";
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--window") std::sscanf(argv[i + 1], "%dx%d", &w, &h);
        else if (a == "--frames") frames = std::atoi(argv[i + 1]);
        else if (a == "--run") runFor = std::atof(argv[i + 1]);
        else if (a == "--renderer") renderer = argv[i + 1];
    }
    if (renderer == "software") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!window) return 1;
    Uint32 flags = renderer == "software" ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
    if (!r) return 1;
    int fd = -1;
    if (const char* s = std::getenv("LANTERNFALL_FIRST_FRAME_FD")) fd = std::atoi(s);

    std::vector<double> cpu, wall;
    const double start = Now(CLOCK_MONOTONIC);
    for (int n = 0;; ++n) {
        SDL_Event e;
        bool quit = false;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
        if (quit) break;
        double c0 = Now(CLOCK_PROCESS_CPUTIME_ID), w0 = Now(CLOCK_MONOTONIC);
        SDL_SetRenderDrawColor(r, 30, 60, 90, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
        if (n == 0 && fd >= 0) {
            char b = 1;
            if (write(fd, &b, 1) != 1) return 1;
            close(fd);
            fd = -1;
        }
        if (frames > 0) {
            cpu.push_back((Now(CLOCK_PROCESS_CPUTIME_ID) - c0) * 1000);
            wall.push_back((Now(CLOCK_MONOTONIC) - w0) * 1000);
            if (static_cast<int>(cpu.size()) >= frames) break;
        } else if (runFor > 0 && Now(CLOCK_MONOTONIC) - start >= runFor) {
            break;
        } else if (runFor <= 0 && fd < 0 && frames <= 0 && std::getenv("LANTERNFALL_FIRST_FRAME_FD") == nullptr) {
            break;
        }
        // Paced like the game: at most 60 frames a second whatever vsync does.
        double spent = Now(CLOCK_MONOTONIC) - w0;
        if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
    }
    Summarise("bare frame cpu", cpu);
    Summarise("bare frame wall", wall);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
