// isopaint: paint isometric pixel-art pictures by number.
#include "app/GameApp.h"
#include "engine/core/Application.h"

#include <cstdio>

int main(int argc, char** argv)
{
    // The range starts past argv[0], so the parser sees only real arguments; the program name
    // reaches GameApp separately.
    std::vector<std::string> args(argv + 1, argv + argc);
    LaunchOptions options;
    std::string error;
    // A failed parse ends the run before help or version is considered, with the usage on stderr
    // and a distinct exit code.
    if (!LaunchOptionsParser::Parse(args, options, error))
    {
        std::fprintf(stderr, "isopaint: %s\n%s", error.c_str(), LaunchOptionsParser::Usage().c_str());
        return GameApp::kExitBadFlag;
    }
    if (options.showHelp)
    {
        std::printf("%s", LaunchOptionsParser::Usage().c_str());
        return 0;
    }
    if (options.showVersion)
    {
        std::printf("isopaint %s\n", Application::version().c_str());
        return 0;
    }
    return GameApp(std::move(options), argv[0]).Run();
}
