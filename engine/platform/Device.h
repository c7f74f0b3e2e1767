#pragma once
#include <functional>
#include <string>

namespace engine {

enum class LanguageType { ENGLISH, KOREAN, JAPANESE };

// What the game asks of the device it runs on.
class Device {
 public:
  // Recorded; a window backend may keep the display awake while it is set.
  static void setKeepScreenOn(bool on);
  static bool isKeepScreenOn();

  // From the locale: the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty; "ko..." is
  // Korean, "ja..." Japanese, anything else (or nothing) English.
  static LanguageType getLanguage();

  // Opens a web address (isWebUrl) in the desktop's browser; anything else is refused (false) before
  // anything runs. The address goes as one argument to "xdg-open", found on PATH and started
  // directly, never through a shell. True when the opener was started; it runs on its own.
  static bool openURL(const std::string& url);

  // Replaces what starts the opener for an accepted address (tests); null restores "xdg-open".
  using UrlOpener = std::function<bool(const std::string&)>;
  static void setUrlOpener(UrlOpener opener);
};

}  // namespace engine
