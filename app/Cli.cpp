#include "app/Cli.h"

#include <cstdio>

#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"

namespace lf {

namespace {
int RunGame(const CommandLine& cl) {
    EngineConfig config;
    config.headless = cl.headless;
    config.fixedFrameTime = cl.frameTime;
    if (cl.seed) config.seed = *cl.seed;
    Engine engine(config);
    if (cl.quitAfter <= 0 && cl.headless && cl.screenshot.empty()) {
        Log::Info("headless run without --quit-after: running until interrupted");
    }
    while (!engine.quitRequested()) {
        engine.Step(engine.FrameTime());
        if (cl.quitAfter > 0 && Time::time() >= cl.quitAfter) engine.Quit(0);
    }
    return 0;
}
}  // namespace

int RunCli(const std::vector<std::string>& args) {
    std::string error;
    auto cl = CommandLine::Parse(args, error);
    if (!cl) {
        std::fprintf(stderr, "lanternfall: %s\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (cl->help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    if (!cl->words.empty()) {
        std::fprintf(stderr, "lanternfall: unknown command '%s'\n%s", cl->words[0].c_str(), CommandLine::Usage());
        return 2;
    }
    return RunGame(*cl);
}

}  // namespace lf
