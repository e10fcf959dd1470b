#pragma once
// How every program of ours answers its command line when it cannot run as asked: --help (or -h) prints the
// usage on stdout and ends well; an argument it does not know prints what was wrong and the usage on stderr and
// ends with status 2, before the program touches any file.

#include <cstdio>
#include <string_view>

namespace ProgramUsage {

inline bool IsHelp(std::string_view argument) { return argument == "--help" || argument == "-h"; }

// True when any argument asks for help.
inline bool AsksForHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (IsHelp(argv[i])) return true;
    return false;
}

inline int Help(const char* usage) {
    std::fputs(usage, stdout);
    return 0;
}

inline int Refuse(const char* program, std::string_view problem, const char* usage) {
    std::fprintf(stderr, "%s: %.*s\n", program, static_cast<int>(problem.size()), problem.data());
    std::fputs(usage, stderr);
    return 2;
}

}  // namespace ProgramUsage
