/*
 * Encodes an SDL surface through libpng into the file at the given path. writePng checks the pixel
 * format, opens the file and holds the surface lock, while writeRows does the encoding and hands
 * back a static message on failure. A picture that could not be finished is removed again.
 */
#include "artgen/PngFile.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace artgen {

namespace {

// libpng reports errors by longjmp, so this part keeps to plain C objects.
bool writeRows(FILE* file, SDL_Surface* surface, const char** failure) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) {
    *failure = "libpng could not start";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  // A libpng error in a later call jumps back here with a nonzero value, so this one branch cleans
  // up for them all.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    *failure = "libpng failed while encoding";
    return false;
  }
  png_init_io(png, file);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_set_compression_level(png, 1);
  png_set_IHDR(png, info, static_cast<png_uint_32>(surface->w), static_cast<png_uint_32>(surface->h), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  auto* pixels = static_cast<png_bytep>(surface->pixels);
  // Rows are stepped by pitch, which may be more than w * 4 bytes.
  for (int y = 0; y < surface->h; ++y) png_write_row(png, pixels + static_cast<ptrdiff_t>(y) * surface->pitch);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool writePng(const std::string& path, SDL_Surface* surface, std::string* error) {
  if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    *error = "not an RGBA surface";
    return false;
  }
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    *error = "cannot open for writing";
    return false;
  }
  const char* failure = nullptr;
  SDL_LockSurface(surface);
  const bool encoded = writeRows(file, surface, &failure);
  SDL_UnlockSurface(surface);
  // fclose flushes what stdio still buffers, so a full disk may show only here.
  const bool closed = std::fclose(file) == 0;
  if (!encoded || !closed) {
    *error = encoded ? "write failed" : failure;
    std::remove(path.c_str());
    return false;
  }
  return true;
}

}  // namespace artgen
