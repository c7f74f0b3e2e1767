/*
 * Picks an SDL blend mode for a pair of blend factors. A probe at construction settles whether
 * custom modes work, and resolve relies on that answer: exact presets first, composed modes where
 * the renderer takes them, otherwise a table of near matches and a last choice by destination
 * factor.
 */
#include "engine/sdl/SdlBlend.h"

#include <iterator>

namespace engine {

namespace {

// Looked up by BlendFactor's numeric value; the assertion below checks the length, not the order.
constexpr SDL_BlendFactor kFactors[] = {
    SDL_BLENDFACTOR_ZERO,      SDL_BLENDFACTOR_ONE,       SDL_BLENDFACTOR_SRC_ALPHA,
    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDFACTOR_DST_ALPHA, SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA,
    SDL_BLENDFACTOR_SRC_COLOR, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR, SDL_BLENDFACTOR_DST_COLOR,
    SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR,
};
static_assert(std::size(kFactors) == static_cast<size_t>(BlendFactor::OneMinusDstColor) + 1,
              "one SDL factor per BlendFactor, in its order");

SDL_BlendFactor sdlFactor(BlendFactor f) { return kFactors[static_cast<size_t>(f)]; }

SDL_BlendMode compose(SDL_BlendFactor src, SDL_BlendFactor dst) {
  return SDL_ComposeCustomBlendMode(src, dst, SDL_BLENDOPERATION_ADD, src, dst, SDL_BLENDOPERATION_ADD);
}

struct StandIn {
  BlendFunc blend;
  SdlBlend drawn;
};

// Pairs that SDL's presets draw exactly (the first two) or come closest to, for renderers that take
// no custom modes. (one minus destination alpha, source alpha) over an opaque target keeps
// destination x source alpha; "mod" (destination x source colour) is the nearest preset.
constexpr StandIn kStandIns[] = {
    {BlendFunc::NORMAL, {SDL_BLENDMODE_BLEND, false}},
    {BlendFunc::ADDITIVE, {SDL_BLENDMODE_ADD, false}},
    {{BlendFactor::One, BlendFactor::OneMinusSrcAlpha}, {SDL_BLENDMODE_BLEND, false}},
    {{BlendFactor::One, BlendFactor::One}, {SDL_BLENDMODE_ADD, false}},
    {{BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha}, {SDL_BLENDMODE_BLEND, true}},
    {{BlendFactor::OneMinusDstAlpha, BlendFactor::SrcAlpha}, {SDL_BLENDMODE_MOD, false}},
    {{BlendFactor::DstColor, BlendFactor::Zero}, {SDL_BLENDMODE_MOD, false}},
    {{BlendFactor::DstColor, BlendFactor::OneMinusSrcAlpha}, {SDL_BLENDMODE_MUL, false}},
};
// resolve uses these first rows even when custom modes work, so the two exact pairs must stay at
// the top.
constexpr int kExactPresets = 2;

}  // namespace

SdlBlendModes::SdlBlendModes(SDL_Renderer* renderer, bool allowCustom) {
  if (!allowCustom || !renderer) return;
  SDL_Texture* probe = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
  if (!probe) return;
  // Both must be accepted, as a renderer may take one set of factors and refuse another; the
  // second reads destination alpha.
  custom_ = SDL_SetTextureBlendMode(probe, premultipliedOver()) == 0 &&
            SDL_SetTextureBlendMode(probe, compose(SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA, SDL_BLENDFACTOR_SRC_ALPHA)) == 0;
  SDL_DestroyTexture(probe);
}

SdlBlend SdlBlendModes::resolve(const BlendFunc& blend) const {
  for (int i = 0; i < kExactPresets; ++i) {
    if (kStandIns[i].blend == blend) return kStandIns[i].drawn;
  }
  if (custom_) return {compose(sdlFactor(blend.src), sdlFactor(blend.dst)), false};
  for (const StandIn& s : kStandIns) {
    if (s.blend == blend) return s.drawn;
  }
  // For pairs outside the table: (destination alpha, one) adds, while (zero, source alpha) falls
  // to the normal blend.
  return {blend.dst == BlendFactor::One ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND, false};
}

SDL_BlendMode SdlBlendModes::premultipliedOver() {
  return compose(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
}

SDL_BlendMode SdlBlendModes::scaleBySourceAlpha(bool inverted) {
  return compose(SDL_BLENDFACTOR_ZERO, inverted ? SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA : SDL_BLENDFACTOR_SRC_ALPHA);
}

}  // namespace engine
