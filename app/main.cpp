#include "engine/core/Log.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0)
        {
            std::printf("usage: herocity [--headless] [--frames N] [--screenshot FILE] [--data-dir DIR] "
                        "[--scene NAME] [--seed N] [--width W] [--height H] [--help]\n");
            return 0;
        }
    Log::Info("herocity starting");
    return 0;
}
