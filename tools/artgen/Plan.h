#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// What the generator draws, fully expanded from the manifest: every canvas with its tiles in place.
namespace artgen {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Rgba&) const = default;
};

// Figure: a whole unit standing in its pose; Portrait: the same unit from the waist up, facing out.
// Helmet to Padlock are equipment pictures, their form picked by the look's seed (the picture number).
enum class Shape { None, Rect, RoundRect, Circle, Figure, Portrait, Coin, Gem, Orb, Tower, Airship, Helmet, Armour, WeaponIcon, Trinket, Bag, Padlock };

// How a figure is built: a person, a four-legged beast, a low many-legged crawler, a round blob,
// a machine on wheels; `winged` adds wings to any of them.
enum class Build { Humanoid, Beast, Crawler, Blob, Machine };
enum class Weapon { None, Sword, Bow, Staff, Gun, Dagger, Shield, Axe };

// A unit figure's pose: the state or skill tag and the frame number of the direction blocks
// (1-8 block 0 facing down, 9-16 down-left, 17-24 left, 25-32 up-left, 33-40 up).
struct Pose {
  std::string tag;
  int number = 9;
  Build build = Build::Humanoid;
  bool winged = false;
  Weapon weapon = Weapon::None;
};

// A surface drawn over a shape's fill: none, or speckles and faint seams of a ground or stone.
enum class Texture { None, Ground, Stone, Foliage };

struct Look {
  Shape shape = Shape::Rect;
  Rgba fill{200, 200, 200, 255};
  bool hasOutline = false;
  Rgba outline;
  std::string caption;  // may hold '\n'
  bool hasCaptionColor = false;
  Rgba captionColor;
  Pose pose;          // Figure and Portrait only
  float extent = 1;   // share of the tile the shape covers (cell sheets grow their shape cell by cell)
  float widthShare = 1;  // of the shape's width: a turning coin or cube narrows frame by frame
  Texture texture = Texture::None;
  int seed = 0;       // varies a texture between frames of one entry
  // Smaller looks drawn over this one, each in its rectangle of the tile (pixels, y down).
  struct Part;
  std::vector<Part> parts;
};

struct Look::Part {
  int x = 0, y = 0, w = 0, h = 0;
  Look look;
};

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Rect&) const = default;
};

struct Tile {
  Rect rect;
  Look look;
};

// One PNG file: its size and what is drawn where.
struct Canvas {
  std::string path;  // relative to the output folder
  int width = 0, height = 0;
  std::vector<Tile> tiles;
};

// Where a frame lies in the larger picture it was cut from: the picture's size and the frame's
// lower-left corner in it (y up). A frame cut from nothing is its own picture.
struct Placement {
  bool cut = false;
  int sourceW = 0, sourceH = 0;
  int x = 0, y = 0;
};

// A sprite sheet: its images (pages) and, in frame order, the frame names of the plist and where
// each frame lies in its picture. The frames fill the pages in order: page 0's tiles come first.
// A sheet too tall for one page comes as several, so that a screen loads only the pages of the
// frames it shows.
struct Sheet {
  std::string plistPath;
  std::vector<std::string> pageFileNames;  // as the plist names them: files in the plist's folder
  std::vector<Canvas> pages;
  std::vector<std::string> frameNames;
  std::vector<Placement> placements;

  // The page of frame i and its tile there.
  std::pair<size_t, const Tile*> frameTile(size_t i) const {
    size_t page = 0;
    while (page < pages.size() && i >= pages[page].tiles.size()) i -= pages[page++].tiles.size();
    return {page, page < pages.size() ? &pages[page].tiles[i] : nullptr};
  }
};

struct Plan {
  std::string fontPath;
  std::vector<Sheet> sheets;
  std::vector<Canvas> images;
};

}  // namespace artgen
