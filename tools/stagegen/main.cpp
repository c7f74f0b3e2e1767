// stagegen <file>: writes the stage table to <file> (normally assets/data/stageData.json).
#include <cstdio>

#include "engine/io/Files.h"
#include "stagegen/StageTable.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: stagegen <stageData.json>\n");
    return 2;
  }
  const std::string text = stagegen::writeStageTable(stagegen::buildStageTable());
  if (!engine::Files::writeFileAtomically(argv[1], text)) {
    std::fprintf(stderr, "stagegen: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
