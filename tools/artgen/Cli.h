#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace artgen {

// The command line: artgen --manifest FILE --out DIR. Returns the exit status: 0 done, 1 a bad
// manifest or a failed write (one line on err saying what and where), 2 a usage error.
int runArtgen(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace artgen
