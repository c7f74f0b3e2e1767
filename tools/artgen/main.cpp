/*
 * Passes the arguments after the program name to runArgtgen.
 */
#include <iostream>
#include <string>
#include <vector>

#include "artgen/Cli.h"

int main(int argc, char** argv) { return artgen::runArtgen(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr); }
