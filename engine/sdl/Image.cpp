/*
 * Converts between Image, which holds tightly packed RGBA bytes, and picture files. Saving encodes
 * the PNG into a MemorySink through SDL stream callbacks and only then hands the finished bytes to
 * the atomic writer, so a failed encoding never touches the file. Loading goes through an SDL
 * surface and gives an empty image on failure.
 */
#include "engine/sdl/Image.h"

#include <SDL2/SDL_image.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/io/Files.h"

namespace engine {

namespace {

// An SDL stream that collects what is written to it, so that the encoded file can be written whole
// by the atomic file writer.
struct MemorySink {
  std::vector<char> bytes;
  size_t position = 0;
};

MemorySink& sinkOf(SDL_RWops* rw) { return *static_cast<MemorySink*>(rw->hidden.unknown.data1); }

Sint64 SDLCALL sinkSize(SDL_RWops* rw) { return static_cast<Sint64>(sinkOf(rw).bytes.size()); }

Sint64 SDLCALL sinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  MemorySink& sink = sinkOf(rw);
  const Sint64 base = whence == RW_SEEK_SET ? 0
                      : whence == RW_SEEK_CUR ? static_cast<Sint64>(sink.position)
                                              : static_cast<Sint64>(sink.bytes.size());
  // A seek before the start fails and leaves the position alone; one past the end is allowed, and
  // the next write fills the gap with zeros.
  if (base + offset < 0) return -1;
  sink.position = static_cast<size_t>(base + offset);
  return static_cast<Sint64>(sink.position);
}

size_t SDLCALL sinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t SDLCALL sinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  MemorySink& sink = sinkOf(rw);
  const size_t n = size * count;
  // Grows only when the write passes the end: 10 bytes at position 4 of an 8-byte sink make it 14
  // bytes long, with the first 4 kept.
  if (sink.position + n > sink.bytes.size()) sink.bytes.resize(sink.position + n);
  std::memcpy(sink.bytes.data() + sink.position, data, n);
  sink.position += n;
  return count;
}

int SDLCALL sinkClose(SDL_RWops*) { return 0; }

// The PNG file of an image, encoded in memory; empty when SDL_image refuses.
std::vector<char> encodePng(const Image& image) {
  // The surface borrows the image's pixels without copying them, so the image must outlive it.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                      image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return {};
  MemorySink sink;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    SDL_FreeSurface(s);
    return {};
  }
  rw->size = sinkSize;
  rw->seek = sinkSeek;
  rw->read = sinkRead;
  rw->write = sinkWrite;
  rw->close = sinkClose;
  rw->hidden.unknown.data1 = &sink;
  // The 0 leaves the stream open, so it is freed here. SDL_FreeRW releases only the stream's
  // structure; the bytes stay in sink.
  const bool ok = IMG_SavePNG_RW(s, rw, 0) == 0;
  SDL_FreeRW(rw);
  SDL_FreeSurface(s);
  if (!ok) return {};
  return std::move(sink.bytes);
}

}  // namespace

bool savePng(const Image& image, const std::string& path, std::string* whyNot) {
  auto refuse = [whyNot](std::string reason) {
    if (whyNot) *whyNot = std::move(reason);
    return false;
  };
  if (image.empty()) return refuse("there is no picture");
  // A device, pipe or directory at the path is not replaced by a picture.
  std::error_code ec;
  // The error code overload does not throw. A path where nothing exists yet passes the check, and
  // a link is judged by what it points to.
  const auto status = std::filesystem::status(path, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    return refuse("not a regular file");
  }
  const std::vector<char> png = encodePng(image);
  if (png.empty()) return refuse(std::string("cannot encode the picture: ") + SDL_GetError());
  if (!Files::writeFileAtomically(path, png.data(), png.size())) return refuse(std::strerror(errno));
  return true;
}

Image loadPng(const std::string& path) {
  Image image;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return image;
  // Whatever pixel layout the file had, the bytes become red, green, blue, alpha in that order.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) return image;
  image.width = s->w;
  image.height = s->h;
  image.rgba.resize(static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * 4);
  // Copied row by row because a surface's rows may be padded: at width 3 a row has 12 bytes of
  // pixels, but the next one starts pitch bytes on.
  for (int y = 0; y < s->h; ++y) {
    std::memcpy(image.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(s->w) * 4,
                static_cast<const uint8_t*>(s->pixels) + y * s->pitch, static_cast<size_t>(s->w) * 4);
  }
  SDL_FreeSurface(s);
  return image;
}

}  // namespace engine
