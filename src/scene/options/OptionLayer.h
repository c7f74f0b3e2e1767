#pragma once
// The option panel: a side layer of the main screen, in every mode, whose panel slides in from the
// right with the user's settings (music, sound effects, low effects, language), the way back to the
// title, the support mail and the two store links. The same layer owns the pause of a stage
// battle: the main screen's pause switch and the back key go through it.
//
// Every switch stores its setting at once (the settings store writes itself at the end of the
// frame). The panel keeps one dialog slot of its own for the language picker and the back-to-title
// question; its dialogs stand on the layer at depth 1000.
#include <array>

#include "engine/scene/Layer.h"
#include "popups/PopupSlot.h"

class BattleScene;
class DataManager;
class UserData;

namespace engine {
class Label;
class MenuItem;
class MenuItemSprite;
class MenuItemToggle;
class Ref;
class Sprite;
}  // namespace engine

class OptionLayer : public engine::Layer {
 public:
  static constexpr const char* kVersion = "1.32";
  // The panel's switches and buttons (the panel picture is the battle screen sheet's).
  static constexpr const char* kPanelSheet = "ui/optionPanel.plist";
  static constexpr const char* kClickSound = "sound/se_click1.wav";
  static constexpr const char* kIntroMusic = "sound/bgm_intro.mp3";
  // The panel waits this far right of the screen's centre.
  static constexpr float kParkedOffset = 1000.f;
  static constexpr float kBlockerParkedY = 2000.f;
  static constexpr int kDialogDepth = 1000;
  // Particle budget with and without low effects.
  static constexpr int kLowEffectParticles = 0;
  static constexpr int kFullEffectParticles = 10;

  ~OptionLayer() override;
  using engine::Layer::init;
  bool init() override;

  // --- the panel ---
  // Slides the panel in (refused while paused) or out.
  void showOptionPop(bool show);
  // The main screen's option button: toggles the panel.
  void showOptionPopCallback(engine::Ref* sender);
  // The panel's close button.
  void hiddenOptionPop(engine::Ref* sender);

  // --- the pause ---
  // The pause switch: pauses or resumes, with the click.
  void pauseCallback(engine::Ref* sender);
  // Pauses or resumes: the director, the shared flag, the caption and the main screen's switch.
  void setPaused(bool paused);

  // --- the switches ---
  void changeBGMCallback(engine::Ref* sender);
  void changeSECallback(engine::Ref* sender);
  void changeEffectCallback(engine::Ref* sender);

  // --- the language ---
  void changeLangCallback(engine::Ref* sender);
  void pop_changeLocalCallback(engine::Ref* sender);
  // Reads the panel's texts again in the current language.
  void changeLocalString();

  // --- the way back to the title ---
  void toTitleCallback(engine::Ref* sender);
  // Leaves for the title screen (also the confirm of the main screen's back-key question).
  void pop_goToTitleCallback(engine::Ref* sender);
  void pop_cancelCallback(engine::Ref* sender);
  // Closes the panel's dialog when it holds one.
  void removePop();

  // --- outside ---
  void mailCallback(engine::Ref* sender);
  void reviewCallback(engine::Ref* sender);
  void moreCallback(engine::Ref* sender);

  void blankCallBack(engine::Ref* sender);

  BattleScene* ownerScene = nullptr;
  bool isPanelOpen = false;
  bool isPaused = false;
  engine::Sprite* optionPanel = nullptr;
  PopupSlot optionDialog{kDialogDepth};
  engine::MenuItemSprite* panelBlocker = nullptr;
  engine::Label* pauseCaption = nullptr;
  engine::Sprite* pauseDimmer = nullptr;
  engine::MenuItemToggle* musicToggle = nullptr;
  engine::MenuItemToggle* soundToggle = nullptr;
  engine::MenuItemToggle* lowEffectToggle = nullptr;
  engine::MenuItemSprite* languageButton = nullptr;
  engine::Label* languageNameLabel = nullptr;
  // Music, sound, low effect and language, in that order.
  std::array<engine::Label*, 4> rowCaptions{};
  // Back to title, mail, review, more games and close, in that order.
  std::array<engine::Label*, 5> buttonCaptions{};
  std::array<engine::MenuItemSprite*, 5> buttons{};

 private:
  void buildPanelTexts();
  void buildPanelMenu();
  void buildPauseCaption();
  void playClick() const;
  void slideOut();

  DataManager* dataManager = nullptr;
  UserData* userData = nullptr;
};
