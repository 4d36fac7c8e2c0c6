// A test program that takes START_SECONDS to start, as a fresh binary on a
// slow build machine may: only then does it list its one test or run it.
#include <chrono>
#include <cstring>
#include <iostream>
#include <thread>

int main(int argc, char** argv)
{
    std::this_thread::sleep_for(std::chrono::seconds(START_SECONDS));
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) {
            std::cout << "SlowStart.\n  ListedInTheEnd\n";
            return 0;
        }
    }
    return 0;
}
