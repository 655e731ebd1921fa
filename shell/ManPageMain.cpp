// Writes the manual page ostrena(6) from the option table that --help prints.
#include <fstream>
#include <iostream>

#include "shell/CommandLine.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: ostrena_manpage VERSION OUTPUT\n";
        return 2;
    }
    std::ofstream out(argv[2], std::ios::trunc);
    out << shell::manualPage(argv[1]);
    if (!out.flush()) {
        std::cerr << "ostrena_manpage: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
