// The lurno executable: reads the command line and hands over to App.
#include <iostream>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/QuitSignal.h"

int main(int argc, char** argv) {
    const lurno::CommandLineResult parsed =
        lurno::CommandLine::Parse(argc, argv, std::cout, std::cerr);
    if (!parsed.options) {
        return parsed.exitCode;
    }
    lurno::QuitSignal::Install();
    return lurno::App::Run(*parsed.options, std::cout, std::cerr);
}
