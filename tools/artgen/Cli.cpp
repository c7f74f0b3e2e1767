/*
 * Turns the command line into one run of the generator: the arguments give two paths, loadManifest
 * makes the plan, and generate writes from it into the output directory. If loading throws,
 * generate is not called.
 */
#include "artgen/Cli.h"

#include <stdexcept>

#include "artgen/Generator.h"
#include "artgen/Manifest.h"
#include "artgen/ManifestError.h"

namespace artgen {

namespace {

constexpr const char* kUsage = "usage: artgen --manifest FILE --out DIR";

}  // namespace

int runArtgen(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string manifest, outDir;
  for (size_t i = 0; i < args.size(); ++i) {
    // An option in last place has no value and so ends up as an unexpected argument. A repeated
    // option keeps its last value.
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--manifest" && hasValue) {
      manifest = args[++i];
    } else if (args[i] == "--out" && hasValue) {
      outDir = args[++i];
    } else {
      err << "artgen: unexpected argument \"" << args[i] << "\"\n" << kUsage << "\n";
      return 2;
    }
  }
  if (manifest.empty() || outDir.empty()) {
    err << kUsage << "\n";
    return 2;
  }
  try {
    const Plan plan = loadManifest(manifest);
    const GenerateStats stats = generate(plan, outDir);
    out << "artgen: " << stats.sheets << " sheets (" << stats.frames << " frames) and " << stats.images << " images in " << outDir << "\n";
    return 0;
  } catch (const ManifestError& e) {
    // Both handlers fall through to the shared failure status below.
    err << "artgen: bad manifest: " << e.what() << "\n";
  } catch (const std::exception& e) {
    err << "artgen: " << e.what() << "\n";
  }
  return 1;
}

}  // namespace artgen
