/*
 * Supplies a JSON manifest as a compile-time string, which readManifest turns into a plan and
 * generate draws into a folder, so a test needs no manifest file on disk.
 */
#pragma once
// A manifest with every family and shape once, small enough to draw in a moment.
namespace artgen::testing {

// Tests look up names and sizes from this text, such as unit_soldier_idl_09.png at 80 wide and
// ui/logo.png at 120 x 60, so an edit here must be matched there. Frame numbers run on from eight
// per block: idl in blocks 1 and 3 gives 09 to 16 and 25 to 32. The raw literal leaves \n as two
// characters, which JSON then reads as a line break in the caption.
constexpr const char* kManifest = R"({
  "font": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
  "sheetWidth": 256,
  "pageHeight": 256,
  "unitStates": {"idl": {"blocks": [1, 3], "frames": 8}, "dmg": {"blocks": [0, 4], "frames": 3}},
  "unitKinds": {"hero": ["idl", "dmg"]},
  "units": [{"class": 1, "key": "soldier", "kind": "hero", "fill": "#e6a467"},
            {"class": 2, "key": "archer", "kind": "hero", "fill": "#7f67e6"}],
  "unitSheets": {"plist": "unit/unit_{key}.plist", "frameName": "unit_{key}_{tag}_{nn}.png", "size": [80, 80],
                 "look": {"shape": "figure", "fill": "unit", "caption": "{key}\n{tag} {nn}"}},
  "sheets": [{"plist": "ui/mixed.plist", "frames": [
    {"name": "face_{key}.png", "forEachUnit": true, "size": [64, 64], "look": {"shape": "roundRect", "fill": "unit", "outline": "#202020", "caption": "{key}"}},
    {"name": "cube_{nn}.png", "numbers": [1, 3], "size": [48, 40], "look": {"shape": "circle", "fill": "#3070e0", "caption": "{nn}"}},
    {"name": "bar.png", "size": [20, 4], "look": {"shape": "rect", "fill": "#3fd35a"}},
    {"name": "ring.png", "size": [30, 30], "look": {"shape": "roundRect", "fill": "#00000000", "outline": "#ffe040"}},
    {"name": "label.png", "size": [50, 20], "look": {"shape": "none", "caption": "text"}},
    {"button": "btn_ok", "states": ["n", "s", "d"], "size": [60, 28], "look": {"shape": "roundRect", "fill": "#4080c0", "outline": "#102030", "caption": "OK"}},
    {"name": "pose.png", "size": [40, 60], "look": {"shape": "figure", "fill": "#808080", "pose": "mov"}}]}],
  "images": [{"path": "ui/logo.png", "size": [120, 60], "look": {"shape": "roundRect", "fill": "#f4f0e6", "caption": "Logo"}}],
  "cellSheets": [{"path": "effect/boom.png", "cell": 32, "perRow": 4, "cells": 6, "look": {"shape": "circle", "fill": "#ff8030c0", "caption": "{n}"}}]
})";

}  // namespace artgen::testing
