// norv command line: runs the plug-in's jobs on a host project without windows.
#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{"norv: improvement measure sets of a host building project"};
    app.require_subcommand(1);
    std::string salida = ".";
    auto* ejemplo = app.add_subcommand("ejemplo", "Runs the main job on the shipped sample project");
    ejemplo->add_option("--salida", salida, "Folder for the outputs");
    CLI11_PARSE(app, argc, argv);
    std::cout << "norv: nothing to do yet\n";
    return 0;
}
