// The option panel's switches and the language: each stores its setting at once and applies it.
#include "engine/audio/Audio.h"
#include "engine/io/Settings.h"
#include "engine/menus/MenuItem.h"
#include "engine/text/Label.h"
#include "model/data/DataManager.h"
#include "model/data/TextIds.h"
#include "popups/PopupLayer.h"
#include "scene/BattleScene.h"
#include "scene/furniture/ScreenParts.h"
#include "scene/options/OptionLayer.h"

namespace {
// The entries match rowCaptions by index: music, sound, low effect, language. changeLocalString
// walks both arrays with one counter, so a row moved in one must move in the other;
// rowCaptions[2], for example, takes text 10081.
constexpr std::array<int, 4> kRowCaptionTexts = {12007, 12008, 10081, 12009};
// Same pairing with buttonCaptions, from the way back to the title at 0 to close at 4, which takes
// text 10034.
constexpr std::array<int, 5> kButtonCaptionTexts = {12012, 12013, 12014, 12015, 10034};

// The cast gives null for a null sender or for one that is no menu item, and then nothing is
// changed.
void disable(engine::Ref* sender) {
  if (auto* pressed = dynamic_cast<engine::MenuItem*>(sender)) pressed->setEnabled(false);
}
}  // namespace

void OptionLayer::changeBGMCallback(engine::Ref*) {
  playClick();
  dataManager->bgmOn = !dataManager->bgmOn;
  // The track keeps playing, silent, so that switching back on resumes it where it is.
  engine::Audio::instance().setBackgroundMusicVolume(dataManager->bgmOn ? dataManager->bgmVolume : 0.f);
  engine::Settings::instance().setBool(DataManager::KEY_BGM_ON, dataManager->bgmOn);
}

// The flag flips before the click is asked for, so playClick already runs under the new setting.
void OptionLayer::changeSECallback(engine::Ref*) {
  dataManager->seOn = !dataManager->seOn;
  engine::Settings::instance().setBool(DataManager::KEY_SE_ON, dataManager->seOn);
  playClick();
}

void OptionLayer::changeEffectCallback(engine::Ref*) {
  dataManager->isLowEffect = !dataManager->isLowEffect;
  // The particle budget is derived from the flag, 0 with low effects and 10 without. Both are
  // stored below, so they have to change together.
  dataManager->maxParticleCount = dataManager->isLowEffect ? kLowEffectParticles : kFullEffectParticles;
  auto& settings = engine::Settings::instance();
  settings.setBool(DataManager::KEY_IS_LOW_EFFECT, dataManager->isLowEffect);
  settings.setInt(DataManager::KEY_MAX_PARTICLE_COUNT, dataManager->maxParticleCount);
  playClick();
}

void OptionLayer::changeLangCallback(engine::Ref*) {
  playClick();
  removePop();
  // The slot is emptied first, so the picker replaces a dialog already held there. Both callbacks
  // hold a bare this, which means the dialog must not outlive the layer it is opened on.
  optionDialog.open(this, PopupLayer::showChangeLocal([this](engine::Ref* s) { pop_cancelCallback(s); },
                                                      [this](engine::Ref* s) { pop_changeLocalCallback(s); }));
  // The layer's origin is the screen's centre already.
  if (PopupLayer* dialog = optionDialog.get()) dialog->setPosition(0, 0);
}

void OptionLayer::pop_changeLocalCallback(engine::Ref* sender) {
  PopupLayer* dialog = optionDialog.get();
  if (!dialog) return;
  // The pressed button is switched off first, so a second press cannot apply the choice again
  // while the dialog goes away.
  disable(sender);
  playClick();
  // Read before removePop, since the dialog may be gone after it.
  const int picked = dialog->selectedValue;
  // Only the three languages of the text table: a mark outside them applies nothing.
  if (picked != dataManager->languageIndex && picked >= 0 && picked <= 2) {
    // The index has to change before the texts are read again: changeLocalString adds it to
    // kFirstLanguage to find the language's name, so a pick of 2 shows the text two ids after the
    // first.
    dataManager->languageIndex = picked;
    engine::Settings::instance().setInt(DataManager::KEY_LOCAL_STRING, picked);
    changeLocalString();
    if (ownerScene) ownerScene->changeLocalString();
  }
  // Reached for an unchanged or refused pick too, so confirming closes the dialog in each case.
  removePop();
}

// Each label is tested on its own, so a panel built without some of its captions still gets the
// others translated.
void OptionLayer::changeLocalString() {
  for (size_t i = 0; i < rowCaptions.size(); ++i) {
    if (rowCaptions[i]) rowCaptions[i]->setString(screen::text(kRowCaptionTexts[i]));
  }
  if (languageNameLabel) languageNameLabel->setString(screen::text(text_id::kFirstLanguage + dataManager->languageIndex));
  for (size_t i = 0; i < buttonCaptions.size(); ++i) {
    if (buttonCaptions[i]) buttonCaptions[i]->setString(screen::text(kButtonCaptionTexts[i]));
  }
  if (pauseCaption) pauseCaption->setString(screen::text(text_id::kPaused));
}
