/*
 * Turns a plan into files on disk: sheet pages and single images are drawn on in-memory surfaces
 * and saved as PNG, and each sheet also gets a plist. Every path written goes into one set, which
 * is compared with the index left by the previous run so that files dropped from the plan are
 * deleted. The new index is written last, so an exception before that leaves the old one in place.
 */
#include "artgen/Generator.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <stdexcept>

#include "artgen/Painter.h"
#include "artgen/PngFile.h"
#include "artgen/PlistWriter.h"

namespace artgen {

namespace fs = std::filesystem;

namespace {

constexpr const char* kIndexName = ".artgen-files";

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// SDL_ttf is reference counted, so nesting with other users is harmless.
class TtfSession {
 public:
  TtfSession() {
    // When this throws the destructor does not run, so a failed TTF_Init is not paired with a
    // TTF_Quit.
    if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start the font renderer: ") + TTF_GetError());
  }
  ~TtfSession() { TTF_Quit(); }
  TtfSession(const TtfSession&) = delete;
  TtfSession& operator=(const TtfSession&) = delete;
};

void makeParent(const fs::path& file) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) throw std::runtime_error("cannot create " + file.parent_path().string() + ": " + ec.message());
}

// Draws the canvas on a software surface (no window, no video subsystem) and saves it as PNG.
void writeCanvas(Painter& painter, const Canvas& canvas, const fs::path& file) {
  std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(SDL_CreateRGBSurfaceWithFormat(0, canvas.width, canvas.height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) throw std::runtime_error("cannot make a " + std::to_string(canvas.width) + "x" + std::to_string(canvas.height) + " surface: " + SDL_GetError());
  {
    // The renderer draws into the surface's pixels without owning them, so this scope ends it
    // before the surface is read and saved.
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) throw std::runtime_error(std::string("cannot make a software renderer: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
    for (const auto& tile : canvas.tiles) painter.paint(renderer.get(), tile);
    SDL_RenderFlush(renderer.get());
  }
  makeParent(file);
  std::string error;
  if (!writePng(file.string(), surface.get(), &error)) throw std::runtime_error("cannot write " + file.string() + ": " + error);
}

void writeText(const fs::path& file, const std::string& text) {
  makeParent(file);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing first pushes out buffered bytes, so the check below also catches a failure at that
  // last step.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

// Filters index lines, since generate deletes what they name: "ui/a.png" passes, while
// "ui/../a.png", "/a.png" and an empty line do not.
bool isPlainRelative(const std::string& path) {
  if (path.empty() || path.front() == '/') return false;
  for (const auto& part : fs::path(path)) {
    if (part == ".." || part == ".") return false;
  }
  return true;
}

// A missing index, as on a first run, gives an empty set and so nothing to remove.
std::set<std::string> readIndex(const fs::path& file) {
  std::set<std::string> paths;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (isPlainRelative(line)) paths.insert(line);
  }
  return paths;
}

}  // namespace

GenerateStats generate(const Plan& plan, const std::string& outDir) {
  const fs::path out(outDir);
  // Declared before the painter, so TTF_Quit runs only after the painter is destroyed.
  TtfSession ttf;
  Painter painter(plan.fontPath);
  GenerateStats stats;
  std::set<std::string> written;

  for (const auto& sheet : plan.sheets) {
    for (const Canvas& page : sheet.pages) {
      writeCanvas(painter, page, out / page.path);
      written.insert(page.path);
    }
    writeText(out / sheet.plistPath, plistText(sheet));
    written.insert(sheet.plistPath);
    ++stats.sheets;
    stats.frames += sheet.frameNames.size();
  }
  for (const auto& image : plan.images) {
    writeCanvas(painter, image, out / image.path);
    written.insert(image.path);
    ++stats.images;
  }

  for (const auto& old : readIndex(out / kIndexName)) {
    if (!written.count(old)) {
      std::error_code ec;
      fs::remove(out / old, ec);
    }
  }
  std::string index;
  // The set is sorted and free of duplicates, so the index does not depend on the plan's order.
  for (const auto& path : written) index += path + "\n";
  writeText(out / kIndexName, index);
  return stats;
}

}  // namespace artgen
