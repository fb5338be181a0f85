// Prints trapwise.6 from the game's option table (the build writes it).
#include <iostream>

#include "game/app/CommandLine.h"

int main() {
    CommandLine::WriteManPage(std::cout);
    return std::cout.good() ? 0 : 1;
}
