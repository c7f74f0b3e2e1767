/*
 * Hands the arguments after the program name to runSoundgen and returns its result as the exit
 * code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "soundgen/Generator.h"

int main(int argc, char** argv) {
  return soundgen::runSoundgen(std::vector<std::string>(argv + 1, argv + argc), std::cerr);
}
